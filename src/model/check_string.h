#pragma once

#include <QString>
#include <QStringView>

namespace ravelin {

// The check string of a text: a CRC-32 (reflected polynomial EDB88320, start
// value 0, no final inversion) over the low byte of every UTF-16 code unit,
// as eight lowercase hexadecimal digits.
QString check_string(QStringView text);

// The running text of a project file: every line read or written is appended,
// and whenever the text grows beyond 500 characters it is folded into its
// check string.
class RunningCheck {
public:
    void append(const QString& line);
    // The check string of the running text so far.
    QString value() const { return check_string(text_); }
    // Replaces the running text by its check string (the writer's check line).
    void fold() { text_ = value(); }

private:
    QString text_;
};

} // namespace ravelin
