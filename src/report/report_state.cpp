/*
 * Writes report numbers with the calculation's decimal separator, leaving the number of decimals
 * to the caller.
 */
#include "report_state.h"

#include "model/number_format.h"

namespace ravelin {

QString report_number(const ReportState& state, double value, int min_decimals, int max_decimals)
{
    return format_trimmed(value, min_decimals, max_decimals, state.calculation.decimaalteken);
}

} // namespace ravelin
