#pragma once
// Engine checks: the engine's preconditions, tested where game code calls in. A failed check
// prints "file:line: engine check failed: message" with the condition to stderr and aborts.
//
// On unless the build defines SB_ENGINE_CHECKS=0 (the release preset does, through the CMake
// option STUNTBIKE_ENGINE_CHECKS); the dev and asan presets keep them on. With checks off the
// condition is not evaluated at all.

#include <string_view>
#include <thread>

#ifndef SB_ENGINE_CHECKS
#define SB_ENGINE_CHECKS 1
#endif

namespace sb {

[[noreturn]] void engineCheckFailed(const char* file, int line, const char* condition, std::string_view message);

// The main thread: the one that created the latest world or last made one current. Every
// world, scene, object and preference call of game code belongs on it.
void recordMainThread();
bool onMainThread();

}  // namespace sb

#if SB_ENGINE_CHECKS
#define SB_EXPECT(cond, message) ((cond) ? static_cast<void>(0) : ::sb::engineCheckFailed(__FILE__, __LINE__, #cond, (message)))
#else
#define SB_EXPECT(cond, message) static_cast<void>(0)
#endif

// For the entry points of the world, its scenes and objects.
#define SB_EXPECT_MAIN_THREAD(what) SB_EXPECT(::sb::onMainThread(), what " is for the main thread only")
