#include "records.h"

namespace ravelin {

namespace {

// A fire scenario stores steps 0..12 (360 s); a longer run grows beyond.
constexpr std::size_t kFirstStepRoom = 13;

bool is_result_step(int k)
{
    return k >= 0 && k < kResultSteps;
}

} // namespace

void Vresult::store(int k, int heen, int terug)
{
    if (!is_result_step(k))
        return;
    set_step(passheen, k, heen);
    set_step(passterug, k, terug);
    lastcalc = k;
}

void Vresult::trim()
{
    trim_steps(passheen);
    trim_steps(passterug);
}

void Vresult::set_step(std::vector<int>& steps, int k, int value)
{
    if (steps.capacity() == 0)
        steps.reserve(kFirstStepRoom);
    const auto size = static_cast<std::size_t>(k) + 1;
    if (size == steps.size() + 1) {
        // The next step, as nearly every step is stored.
        steps.push_back(value);
        return;
    }
    steps.resize(size, 0);
    steps[size - 1] = value;
}

void Vresult::trim_steps(std::vector<int>& steps)
{
    // Growing step by step never leaves more than twice the steps kept;
    // only a longer run before a shorter one does.
    if (steps.capacity() > 2 * steps.size())
        steps.shrink_to_fit();
}

void Gresult::store(int k, int persons)
{
    if (!is_result_step(k))
        return;
    Vresult::set_step(personen, k, persons);
    lastcalc = k;
}

} // namespace ravelin
