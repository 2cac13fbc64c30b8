/*
 * Appends issues to the model's table and tells remarks from errors by a case-sensitive search for
 * "Opm:" in the text.
 */
#include "issues.h"

namespace ravelin {

void add_fout(Model& model, int o1, int o2, int o3, const QString& foutstr, int tijd, int brandindex)
{
    Tfout fout;
    fout.o1 = o1;
    fout.o2 = o2;
    fout.o3 = o3;
    fout.foutstr = foutstr;
    fout.tijd = tijd;
    fout.brandindex = brandindex;
    model.fouten.add(fout);
}

bool is_remark(const Tfout& fout)
{
    return fout.foutstr.contains(QLatin1String("Opm:"));
}

} // namespace ravelin
