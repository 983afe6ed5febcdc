#pragma once
// How the process gives memory back to the system. Pictures are decoded and resampled through
// large temporary buffers at start-up and on a panorama change; without these, the allocator
// keeps those pages for good.
namespace platform {

// Large blocks (decoded pictures, surfaces) get pages of their own, returned when freed.
void KeepLargeBlocksApart();
// Returns the free pages the allocator still holds (after start-up, after a panorama change).
void ReturnFreeMemory();

}  // namespace platform
