#pragma once

#include "model/model.h"

namespace ravelin {

// Appends an issue to the model's issue table.
void add_fout(Model& model, int o1, int o2, int o3, const QString& foutstr, int tijd = 0, int brandindex = 0);

// An issue whose text contains "Opm:" is a remark, not an error.
bool is_remark(const Tfout& fout);

} // namespace ravelin
