#pragma once

// The texts of the note annotations on the annotation page: the input data
// of every area, stair part and connection.

#include "model/model.h"
#include "report/figure_labels.h"

#include <QString>

namespace ravelin {

struct NoteText {
    QString titel;
    QString inhoud;
};

// `personen` < 0 when there are no results; `tijd` is the layer's time label.
NoteText area_note(const Tgebied& g, int personen, const QString& tijd, QChar decimaalteken);

NoteText connection_note(const Model& model, const TVerbinding& v, const ConnectionCounts& counts, const QString& tijd,
                         QChar decimaalteken);

} // namespace ravelin
