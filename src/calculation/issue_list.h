#pragma once

#include "model/model.h"

#include <QStringList>

namespace ravelin {

// The lines of the issue list and the number of remarks among the issues.
struct IssueList {
    QStringList lines;
    int opmerkingen = 0;
};

// The rebuild of the issue list: sorts the issue table by time with the
// exchange sort (equal times may change places), counts the remarks and
// makes one line per issue with a text: a two-character number, the text
// and, for an issue that is no remark, its time and scenario.
IssueList rebuild_issue_list(Model& model);

} // namespace ravelin
