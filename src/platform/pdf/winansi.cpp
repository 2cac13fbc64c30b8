#include "platform/pdf/winansi.h"

#include "model/codepage.h"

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
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes.append(kReplacement);
            ++i;
            continue;
        }
        const QByteArray code = encode_cp1252(QStringView(&c, 1));
        const auto byte = static_cast<unsigned char>(code.at(0));
        bytes.append(is_winansi_code(byte) ? code.at(0) : kReplacement);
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
