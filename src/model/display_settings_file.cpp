#include "display_settings_file.h"

#include "files/atomic_file.h"
#include "model/number_format.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

#include <array>
#include <variant>

namespace ravelin {

namespace {

const QString kFileHeader = QStringLiteral("bestandsversie : 2022");
const QString kFileMarker = QStringLiteral("bestandsversie");
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// The thinnest line width, for a field of 0 or less.
constexpr double kThinnestLineWidth = 0.1;

// One line of the file after its header: a switch, a line width or a font
// size; the kind of the setting decides how its line reads and writes.
using FileLine = std::variant<bool DisplaySettings::*, double DisplaySettings::*, int DisplaySettings::*>;

// The lines after the header in their order: the one place of that order.
const std::array<FileLine, 14> kFileLines = {
    &DisplaySettings::passages,        &DisplaySettings::personsPresent,
    &DisplaySettings::connectionNames, &DisplaySettings::areaNames,
    &DisplaySettings::stairNames,      &DisplaySettings::routeNames,
    &DisplaySettings::passagesPerStep, &DisplaySettings::connectionFontSize,
    &DisplaySettings::areaFontSize,    &DisplaySettings::floorPlansLocked,
    &DisplaySettings::textBackground,  &DisplaySettings::keepConnections,
    &DisplaySettings::connectionLineWidth, &DisplaySettings::areaLineWidth,
};

template <class... Kinds>
struct Overloaded : Kinds... {
    using Kinds::operator()...;
};
// clang 14 deduces no template arguments of an aggregate without this guide.
template <class... Kinds>
Overloaded(Kinds...) -> Overloaded<Kinds...>;

// The integer a field holds; 0 when it holds none.
int field_value(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

QString line_text(const DisplaySettings& settings, const FileLine& line)
{
    return std::visit(Overloaded{
                          [&](bool DisplaySettings::*on) { return settings.*on ? kTrue : kFalse; },
                          [&](double DisplaySettings::*width) { return line_width_field(settings.*width); },
                          [&](int DisplaySettings::*size) { return font_size_field(settings.*size); },
                      },
                      line);
}

void take_line(DisplaySettings& settings, const FileLine& line, const QString& text)
{
    const QString field = text.left(kSettingsFieldLength);
    std::visit(Overloaded{
                   [&](bool DisplaySettings::*on) { settings.*on = text.contains(kTrue); },
                   [&](double DisplaySettings::*width) { settings.*width = line_width_from_field(field); },
                   [&](int DisplaySettings::*size) { settings.*size = font_size_from_field(field); },
               },
               line);
}

// The settings after a header that contains "bestandsversie", as far as the
// file goes; nothing without such a header.
std::optional<DisplaySettings> settings_from(QIODevice& file)
{
    QTextStream stream(&file);
    if (stream.atEnd() || !stream.readLine().contains(kFileMarker))
        return std::nullopt;
    DisplaySettings settings;
    for (const FileLine& line : kFileLines) {
        if (stream.atEnd())
            break;
        take_line(settings, line, stream.readLine());
    }
    return settings;
}

} // namespace

QString application_data_folder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

double line_width_from_field(const QString& text)
{
    const double width = field_value(text) / 10.0;
    return width > 0 ? width : kThinnestLineWidth;
}

int font_size_from_field(const QString& text)
{
    const int size = field_value(text);
    return size > 0 ? size : 1;
}

QString line_width_field(double width)
{
    return format_fixed(width * 10, 0);
}

QString font_size_field(int size)
{
    return format_fixed(size, 0);
}

QString user_data_folder()
{
    return application_data_folder() + QStringLiteral("/norvik");
}

QString display_settings_path()
{
    return QDir(user_data_folder()).filePath(QLatin1String(kSettingsFileName));
}

DisplaySettings user_display_settings()
{
    return read_display_settings(display_settings_path()).value_or(DisplaySettings());
}

std::optional<DisplaySettings> read_display_settings(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    return settings_from(file);
}

WriteOutcome write_display_settings(const QString& path, const DisplaySettings& settings)
{
    QString text = kFileHeader + QLatin1Char('\n');
    for (const FileLine& line : kFileLines)
        text += line_text(settings, line) + QLatin1Char('\n');
    const QByteArray bytes = text.toUtf8();
    return write_file_atomically(path, bytes);
}

} // namespace ravelin
