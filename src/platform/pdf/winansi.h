#pragma once

// WinAnsiEncoding, the byte encoding of the text in our content streams.
// It is Windows-1252 without the control characters and the five codes that
// Windows-1252 leaves undefined.

#include <QByteArray>
#include <QChar>
#include <QStringView>

namespace ravelin::pdf {

// One byte per character; a character outside the encoding (a control
// character, a character of another script, a surrogate pair) becomes one
// "?", so the text degrades visibly and the file stays sound.
QByteArray to_winansi(QStringView text);

// The character of a byte, or QChar::Null for the codes that show nothing.
QChar winansi_char(unsigned char code);

} // namespace ravelin::pdf
