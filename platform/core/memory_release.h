#pragma once
// How the process gives memory back to the system. Pictures are decoded and resampled through
// large temporary buffers at start-up and on a panorama change; without these, the allocator
// keeps those pages for good.
namespace platform {

// Large blocks (decoded pictures, surfaces) get pages of their own, returned when freed.
void KeepLargeBlocksApart();
// Returns the free pages the allocator still holds (after start-up, after a panorama change).
void ReturnFreeMemory();
// Lets go of the read-only pages of the loaded libraries and the program (code, symbol tables,
// constant data), most of which only starting up touched; the pages still in use come back from
// the file at their next use. Pages written since loading are never affected.
void ReturnStartUpPages();

}  // namespace platform
