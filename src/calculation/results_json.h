#pragma once

// The computed scenarios with their results per step and the issue list as
// JSON, as `ravelin-calc --json` writes them.

#include "calculation/scenario_driver.h"
#include "model/model.h"

#include <QByteArray>

namespace ravelin {

// The indented JSON document of a calculation's outcome: the rule set, whether
// the results are valid, per computed scenario the persons of every area and
// the passages of every connection per step, and the issues.
QByteArray results_json(const Model& model, const CalculationOutcome& outcome, int rekenmethode);

} // namespace ravelin
