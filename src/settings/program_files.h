#pragma once

#include <QString>
#include <QStringList>

namespace ravelin {

// The folders that hold the program's own files (the manual), seen from the
// folder of the running program: first that folder itself (the build tree,
// or everything in one folder), then the shared-data folder of an
// installation (bin/ of a prefix -> its share/ravelin).
QStringList program_file_folders(const QString& programFolder);

// The file `name` in the first of those folders that holds it; the one
// beside the program when none does.
QString program_file(const QString& programFolder, const QString& name);

// The manual "helpfileRavelin.pdf" that "Help" and F1 open.
QString help_file(const QString& programFolder);

} // namespace ravelin
