#pragma once

#include "files/atomic_file.h"

#include <QString>
#include <QStringList>

namespace ravelin {

// The project files opened most recently, newest first, as the "Open
// recent" menu lists them; kept in the data folder between runs.
class RecentFiles {
public:
    static constexpr int kMaxEntries = 25;

    const QStringList& files() const { return files_; }

    // Puts a name at the top: an entry equal to it without regard to case
    // goes, and the list keeps at most kMaxEntries names. Empty names are ignored.
    void add(const QString& file);

    // Replaces the list by the lines of the file; a missing or unreadable
    // file leaves the list empty. Loading does not cut the list; the next add does.
    void load(const QString& path);
    // One name per line; a failed write leaves the old file and says why.
    WriteOutcome save(const QString& path) const;

private:
    QStringList files_;
};

inline constexpr const char* kRecentFilesName = "ravelinMRU.txt";

} // namespace ravelin
