#pragma once
// Counts the calls of the global operator new while counting is on, for tests that prove a hot
// path allocates nothing. allocation_counter.cpp replaces operator new and delete: list it once
// in the sources of each test executable that counts, never in a shared library.

namespace testsupport {

// Sets the count to zero and starts counting.
void StartCountingAllocations();
// Stops counting; returns the allocations made since the start.
long StopCountingAllocations();

}  // namespace testsupport
