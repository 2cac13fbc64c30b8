/*
 * Counts allocations down through the replaced global operator new and, once the count is zero,
 * throws on each further one until it is set anew.
 */
#include "support/failing_allocator.h"

#include <cstdlib>
#include <new>

namespace test {

long allocations_left = -1;
bool allocation_failed = false;

} // namespace test

void* operator new(std::size_t size)
{
    if (test::allocations_left == 0) {
        test::allocation_failed = true;
        throw std::bad_alloc();
    }
    if (test::allocations_left > 0)
        --test::allocations_left;
    // malloc(0) may return null, which would pass for exhausted memory.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
