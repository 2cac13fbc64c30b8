#pragma once

#include "calculation/exchange_sort.h"
#include "model/collection.h"

#include <utility>
#include <vector>

namespace ravelin {

// Indices of the records that pass `keep`, sorted by name with the exchange
// sort (ordinal, case-sensitive).
template <class Record, class Keep>
std::vector<int> sorted_by_name(const Collection<Record>& records, Keep keep)
{
    std::vector<int> indices;
    for (int i = 1; i <= records.count(); ++i)
        if (keep(records[i]))
            indices.push_back(i);
    const auto at = [&](int position) -> const Record& { return records[indices[static_cast<std::size_t>(position)]]; };
    exchange_sort(
        0, static_cast<int>(indices.size()) - 1,
        [&](int i, int j) { return at(i).naam.compare(at(j).naam, Qt::CaseSensitive) > 0; },
        [&](int i, int j) { std::swap(indices[static_cast<std::size_t>(i)], indices[static_cast<std::size_t>(j)]); });
    return indices;
}

} // namespace ravelin
