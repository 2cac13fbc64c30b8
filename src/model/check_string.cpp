/*
 * Computes check strings one byte at a time through a table built at compile time. Because
 * RunningCheck folds between lines, its value depends on how the text was split, so reader and
 * writer must append the same lines in the same order.
 */
#include "check_string.h"

#include <array>
#include <cstdint>

namespace ravelin {

namespace {

constexpr int kFoldLength = 500;

constexpr std::array<std::uint32_t, 256> make_table()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = make_table();

} // namespace

QString check_string(QStringView text)
{
    std::uint32_t value = 0;
    for (const QChar c : text) {
        const std::uint32_t b = c.unicode() & 0xFFu;
        value = kTable[(value ^ b) & 0xFFu] ^ (value >> 8);
    }
    // Padding keeps the length at eight; an empty text gives 00000000.
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
}

void RunningCheck::append(const QString& line)
{
    text_ += line;
    if (text_.size() > kFoldLength)
        fold();
}

} // namespace ravelin
