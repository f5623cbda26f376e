#pragma once
// Reading the level controller's scene lists by a stored index. The scene is meant to fill
// every list to its full size; an index past the end, or an empty slot, is a fault of the
// scene, named in the log, and the step that needed the entry is skipped.

#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "shared/Showing.h"

namespace game {

template <class T>
T* entry(const std::vector<sb::Ref<T>>& list, int index, std::string_view listName) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        sb::Log::error(fmt::format("{} has no entry {} (it holds {})", listName, index, list.size()));
        return nullptr;
    }
    T* found = list[static_cast<std::size_t>(index)].get();
    if (!found) sb::Log::error(fmt::format("{} entry {} is not set", listName, index));
    return found;
}

}  // namespace game
