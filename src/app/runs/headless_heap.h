#pragma once
// The memory allocator set up for a run without a window: a short process that builds a
// scene of thousands of objects at once and frees it at its exit.

namespace app {

// Call first thing, before the run allocates its scene. The heap then grows in large pieces,
// kept between frees, that the system may back with huge pages ("madvise" mode of its
// transparent huge pages): a few hundred page faults for the scene instead of thousands,
// which on a busy machine cost a run more than building the scene does. The memory a run
// uses is the same; its resident size rounds up to the larger pages. Nothing is changed
// under a sanitizer, whose allocator is its own.
void prepareHeadlessHeap();

}  // namespace app
