#include "scaling.h"

#include <cmath>
#include <vector>

namespace ravelin {

namespace {

constexpr int kMaxVisits = 100;

// The values before scaling, kept per thread so that scaling allocates
// nothing once the buffer has grown; scaling never runs inside itself.
std::vector<int>& values_before()
{
    thread_local std::vector<int> before;
    return before;
}

} // namespace

void schaal(std::span<int> values, int total)
{
    long long sum = 0;
    for (int w : values)
        sum += w;
    if (sum == 0) {
        for (int& w : values)
            w = 0;
        return;
    }
    if (sum <= total || values.empty())
        return;
    std::vector<int>& before = values_before();
    before.assign(values.begin(), values.end());
    const double factor = static_cast<double>(total) / static_cast<double>(sum) + 0.000000001;
    long long scaled = 0;
    for (int& w : values) {
        w = static_cast<int>(std::trunc(w * factor));
        scaled += w;
    }
    long long remainder = total - scaled;
    for (int visit = 0; visit < kMaxVisits && remainder > 0; ++visit) {
        const std::size_t i = static_cast<std::size_t>(visit) % values.size();
        if (values[i] + 1 <= before[i]) {
            ++values[i];
            --remainder;
        }
    }
}

} // namespace ravelin
