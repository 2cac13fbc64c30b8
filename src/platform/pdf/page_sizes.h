#pragma once

// Paper sizes by name, as SetPageSize takes them: "A4", "A4 Landscape",
// "A3 Landscape", "A0" … (ISO 216 A0 to A6, "Letter" and "Legal"; the
// comparison ignores case and surrounding blanks).

#include <QSizeF>
#include <QStringView>

#include <optional>

namespace ravelin::pdf {

// Width and height in millimetres; nothing for an unknown name.
std::optional<QSizeF> page_size_mm(QStringView name);

} // namespace ravelin::pdf
