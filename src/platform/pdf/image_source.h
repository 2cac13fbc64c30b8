#pragma once

// A picture file made ready to be an image XObject. Complete JPEG files with
// one or three 8-bit components go in unchanged (/DCTDecode); every other
// picture that Qt can read (a JPEG cut short included) is decoded into 8-bit RGB, compressed with /FlateDecode,
// with its transparency as a separate grey soft mask. The kind is taken from
// the bytes, not from the file name: a ".jpg" may hold PNG data.

#include <QByteArray>
#include <QString>

#include <optional>

namespace ravelin::pdf {

struct ImageSource {
    enum class Filter { Dct, Flate };
    int width = 0;
    int height = 0;
    Filter filter = Filter::Flate;
    bool grey = false;
    QByteArray data;
    // Flate-compressed 8-bit alpha, empty when the picture is opaque.
    QByteArray soft_mask;
};

// Nothing when the file can not be read as a picture.
std::optional<ImageSource> load_image_file(const QString& path);

// zlib data for /FlateDecode.
QByteArray flate(const QByteArray& data);

} // namespace ravelin::pdf
