/*
 * Keeps a list of file names, newest first, and stores it as UTF-8 text with one name per line.
 * The limit is applied in add() only.
 */
#include "recent_files.h"

#include "files/atomic_file.h"

#include <QFile>
#include <QTextStream>

namespace ravelin {

void RecentFiles::add(const QString& file)
{
    if (file.isEmpty())
        return;
    for (int i = 0; i < files_.size(); ++i) {
        // The old spelling goes and the new one is kept: adding "A.txt" to a list with "a.txt"
        // leaves "A.txt".
        if (files_[i].compare(file, Qt::CaseInsensitive) == 0) {
            files_.removeAt(i);
            break;
        }
    }
    // This makes room for the new name: 24 stay, so prepending gives 25. It loops because a loaded
    // list may be longer.
    while (files_.size() >= kMaxEntries)
        files_.removeAt(kMaxEntries - 1);
    files_.prepend(file);
}

void RecentFiles::load(const QString& path)
{
    files_.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    while (!in.atEnd())
        files_ << in.readLine();
}

WriteOutcome RecentFiles::save(const QString& path) const
{
    QByteArray bytes;
    for (const QString& name : files_)
        bytes += name.toUtf8() + '\n';
    return write_file_atomically(path, bytes);
}

} // namespace ravelin
