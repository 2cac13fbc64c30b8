#pragma once

// Memory that runs out on demand, for the tests of what fails when it does.
// A program that links failing_allocator.cpp replaces operator new for
// itself and for every library it loads, the engine and its plug-ins
// included (AddressSanitizer's own allocator does not allow this).

namespace test {

// Allocations before the next one fails; -1: none fails.
extern long allocations_left;
// Set when an allocation failed; the test clears it.
extern bool allocation_failed;

} // namespace test
