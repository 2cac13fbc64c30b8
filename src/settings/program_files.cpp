/*
 * Looks for a file of the program in an ordered list of folders and returns the path of the first
 * match. Nothing is opened here.
 */
#include "program_files.h"

#include <QDir>
#include <QFileInfo>

namespace ravelin {

QStringList program_file_folders(const QString& programFolder)
{
    const QDir program(programFolder);
    // cleanPath resolves the ".." parts, so the result is a plain folder path.
    return {program.path(), QDir::cleanPath(program.filePath(QStringLiteral(RAVELIN_DATA_FROM_PROGRAM)))};
}

QString program_file(const QString& programFolder, const QString& name)
{
    const QStringList folders = program_file_folders(programFolder);
    for (const QString& folder : folders) {
        const QString file = QDir(folder).filePath(name);
        if (QFileInfo(file).isFile())
            return file;
    }
    // The path returned here names no existing regular file; callers cannot take a result as proof
    // that the file is there.
    return QDir(folders.front()).filePath(name);
}

QString help_file(const QString& programFolder)
{
    return program_file(programFolder, QStringLiteral("helpfileRavelin.pdf"));
}

} // namespace ravelin
