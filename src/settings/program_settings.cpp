/*
 * Reads the program's settings from an ini file into a plain struct, with a default for what the
 * file does not give.
 */
#include "program_settings.h"

#include "report/report_options.h"

#include <QSettings>

namespace ravelin {

ProgramSettings read_program_settings(const QString& path)
{
    const QSettings file(path, QSettings::IniFormat);
    ProgramSettings settings;
    // Trimming makes a value of only spaces count as empty.
    settings.instructievideo = file.value(QStringLiteral("instructievideo")).toString().trimmed();
    settings.eigenaarwachtwoord =
        file.value(QStringLiteral("rapport/eigenaarwachtwoord"), kStandaardEigenaarWachtwoord).toString();
    return settings;
}

} // namespace ravelin
