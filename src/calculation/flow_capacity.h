#pragma once

#include "model/model.h"
#include "model/reporter.h"

#include <climits>
#include <cmath>

namespace ravelin {

// The factor by which a stair's width becomes persons per second, for a level
// difference d: 1.5 up to 1 m, 0.75 up to 4 m, then (8 - d) x 0.25 x 45/60
// but at least 0.034.
double stair_factor(double levelDifference);

// The stair factor of a connection; 0.75 when one of its area indices is
// negative or beyond the areas.
double stair_factor(const Model& model, const TVerbinding& v);

// The flow capacity of connection `index` in persons per second, direction
// "heen" or "terug": the first rule whose word occurs in the type text
// applies. A deleted connection has 0. A type that matches no rule gives 0
// and, when a reporter is given, its message box.
double flow_capacity(const Model& model, int index, bool heen, Reporter* reporter);

// Persons per step at a capacity in persons per second:
// trunc(tijdstap x perSecond + 0.00001), kept within the range of an int.
// Inline: every step asks it of every connection.
inline int persons_per_step(double perSecond, int tijdstap)
{
    const double persons = std::trunc(tijdstap * perSecond + 0.00001);
    if (!(persons > INT_MIN / 2))
        return INT_MIN / 2;
    if (persons > INT_MAX / 2)
        return INT_MAX / 2;
    return static_cast<int>(persons);
}

} // namespace ravelin
