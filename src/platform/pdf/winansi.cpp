/*
 * Converts text to WinAnsi bytes and single bytes back to characters on top of the Windows-1252
 * codec. Both directions use the same test for valid codes, so the encoder writes no byte that
 * winansi_char() would reject.
 */
#include "platform/pdf/winansi.h"

#include "text/windows_1252.h"

namespace ravelin::pdf {

namespace {

constexpr char kReplacement = '?';

bool is_winansi_code(unsigned char code)
{
    if (code < 0x20 || code == 0x7F)
        return false;
    switch (code) {
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D:
        return false;
    default:
        return true;
    }
}

} // namespace

QByteArray to_winansi(QStringView text)
{
    // encode_cp1252 gives one byte per UTF-16 unit, so bytes and units line up.
    const QByteArray units = encode_cp1252(text);
    QByteArray bytes;
    bytes.reserve(units.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A full pair gives one "?" and skips its second half. A lone surrogate goes through the
        // codec like any other unit.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes.append(kReplacement);
            ++i;
            continue;
        }
        const char byte = units[i];
        bytes.append(is_winansi_code(static_cast<unsigned char>(byte)) ? byte : kReplacement);
    }
    return bytes;
}

QChar winansi_char(unsigned char code)
{
    if (!is_winansi_code(code))
        return QChar::Null;
    const char byte = static_cast<char>(code);
    return decode_cp1252(QByteArrayView(&byte, 1)).at(0);
}

} // namespace ravelin::pdf
