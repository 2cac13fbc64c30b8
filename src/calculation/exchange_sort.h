#pragma once

namespace ravelin {

// The exchange sort of the calculation and the issue list, whose order of
// equal elements is part of the result: for i from the first position to the
// second-last, for j from the last position down to i + 1, the two elements
// swap when the one at i is strictly greater than the one at j. `greater`
// compares two elements; `swap` exchanges the elements at two positions.
template <class Greater, class Swap>
void exchange_sort(int first, int last, Greater greater, Swap swap)
{
    for (int i = first; i < last; ++i)
        for (int j = last; j > i; --j)
            if (greater(i, j))
                swap(i, j);
}

} // namespace ravelin
