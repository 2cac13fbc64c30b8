#include "platform/pdf/image_source.h"

#include <QFile>
#include <QImage>

namespace ravelin::pdf {

namespace {

struct JpegFrame {
    int width = 0;
    int height = 0;
    int components = 0;
    int precision = 0;
    unsigned char marker = 0;
    // Where the frame header starts in the file.
    qsizetype offset = 0;
};

int big_endian_16(const QByteArray& bytes, qsizetype at)
{
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

bool is_start_of_frame(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments of a JPEG file up to its frame header.
std::optional<JpegFrame> jpeg_frame(const QByteArray& bytes)
{
    if (!bytes.startsWith("\xFF\xD8"))
        return std::nullopt;
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF)
            return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const int length = big_endian_16(bytes, at + 2);
        if (length < 2)
            return std::nullopt;
        if (is_start_of_frame(marker)) {
            if (at + 10 > bytes.size())
                return std::nullopt;
            return JpegFrame{big_endian_16(bytes, at + 7), big_endian_16(bytes, at + 5),
                             static_cast<unsigned char>(bytes[at + 9]), static_cast<unsigned char>(bytes[at + 4]),
                             marker, at};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

// Huffman-coded frames (baseline, extended, progressive), which every PDF
// reader decodes.
bool is_huffman_frame(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xC2;
}

// A file cut short (the usual damage) lacks the end-of-image marker after its
// frame; 0xFF 0xD9 can not occur inside the entropy-coded data.
bool ends_after(const QByteArray& bytes, qsizetype frame_offset)
{
    return bytes.lastIndexOf("\xFF\xD9") > frame_offset;
}

// JPEG data a PDF reader decodes as it is: 8 bits, grey or RGB, complete.
std::optional<ImageSource> pass_through_jpeg(const QByteArray& bytes)
{
    const std::optional<JpegFrame> frame = jpeg_frame(bytes);
    if (!frame || !is_huffman_frame(frame->marker) || frame->precision != 8 || frame->width <= 0 || frame->height <= 0)
        return std::nullopt;
    if ((frame->components != 1 && frame->components != 3) || !ends_after(bytes, frame->offset))
        return std::nullopt;
    ImageSource image;
    image.width = frame->width;
    image.height = frame->height;
    image.filter = ImageSource::Filter::Dct;
    image.grey = frame->components == 1;
    image.data = bytes;
    return image;
}

QByteArray alpha_channel(const QImage& image)
{
    const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    QByteArray bytes;
    bytes.reserve(qsizetype(alpha.width()) * alpha.height());
    for (int y = 0; y < alpha.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), alpha.width());
    return bytes;
}

std::optional<ImageSource> decoded_image(const QByteArray& bytes)
{
    QImage picture;
    if (!picture.loadFromData(bytes) || picture.isNull())
        return std::nullopt;
    ImageSource image;
    image.width = picture.width();
    image.height = picture.height();
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    image.data = flate(pixels);
    if (picture.hasAlphaChannel())
        image.soft_mask = flate(alpha_channel(picture));
    return image;
}

} // namespace

QByteArray flate(const QByteArray& data)
{
    // qCompress puts the uncompressed length (4 bytes) before the zlib data.
    return qCompress(data).mid(4);
}

std::optional<ImageSource> load_image_file(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (std::optional<ImageSource> jpeg = pass_through_jpeg(bytes))
        return jpeg;
    return decoded_image(bytes);
}

} // namespace ravelin::pdf
