#pragma once

#include "calculation/calc_context.h"

namespace ravelin {

// Whether a connection bridges more than 4 m (and less than 6 m) as a stair
// whose capacity the stair factor lowers: not an exit, no void.
bool bridges_more_than_4m(const TVerbinding& v);

// The remark on such a connection: its level difference ("0.00") and the
// reduction of its capacity ("0"), numbers with the given separator.
QString tall_stair_remark(const TVerbinding& v, QChar decimaalteken);

// The stair remark after a calculation: one remark issue (`tijd` 0, scenario
// 0) for every connection that bridges more than 4 m.
void add_stair_remarks(CalcContext& ctx);

} // namespace ravelin
