#pragma once

#include "collection.h"
#include "records.h"

namespace ravelin {

// The number n of an automatic name over the names of records 1..count, the
// new record already counted: n starts at count + 1 and grows while the
// decimal text of n followed by a blank ends any of the names.
int free_name_number(const QStringList& names);

// "G" + n for an area, "T" + n for a stair part, over all areas.
QString automatic_area_name(const Collection<Tgebied>& gebieden, const QString& soort);

// "v" + n, over all connections.
QString automatic_connection_name(const Collection<TVerbinding>& verbindingen);

// "teksten_" + the label's index.
QString automatic_label_name(int index);

} // namespace ravelin
