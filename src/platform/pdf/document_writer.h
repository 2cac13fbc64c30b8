#pragma once

// Turns a document being built into the bytes of a PDF file (through qpdf).

#include "platform/pdf/document_data.h"

#include <QByteArray>

#include <optional>

namespace ravelin::pdf {

// Resource names of the objects a content stream refers to.
QByteArray font_resource(int font_id);
QByteArray image_resource(int image_id);
QByteArray layer_resource(int group_id);
// The layer resource of a content stream's group; empty for no layer.
QByteArray stream_layer(int optional_group);

// Nothing when the file could not be made.
std::optional<QByteArray> write_document(const DocumentData& document);

} // namespace ravelin::pdf
