#pragma once

// Writing a file so that it is either wholly replaced or left as it was.
//
// The new content goes to a temporary file beside the target (in the same
// folder, so that the rename never crosses file systems). Every write is
// checked, the file is flushed to the disk (fsync), and only then renamed
// over the target; the folder is flushed after the rename. A failure removes
// the temporary file, leaves the target untouched and tells the reason. A
// process killed before the rename leaves the target as it was (and a
// hidden temporary file ".NAME.xxxxxxxx" beside it).
//
// A symbolic link is followed: the file it points to is replaced and the
// link stays. A target that exists and is not a regular file (a terminal,
// a pipe, /dev/null) cannot be replaced: it is written in place, every
// write checked.
//
// A new file gets the permissions that the umask leaves of rw-rw-rw-; a
// replaced file keeps its own.

#include <QByteArray>
#include <QString>

namespace ravelin {

// How a write ended. `reason` says in Dutch why it failed ("schijf vol",
// "bestand te groot", "geen rechten" …, else the system's own text).
struct WriteOutcome {
    bool ok = false;
    QString reason;
};

// Replaces or creates `target` with `bytes`.
WriteOutcome write_file_atomically(const QString& target, const QByteArray& bytes);

// The same for writers that open the file themselves (a library that takes
// a file name): they write to temporaryPath(), then commit() puts that file
// in place of the target. A PendingFile that is not committed removes its
// temporary file.
class PendingFile {
public:
    explicit PendingFile(const QString& target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Whether the temporary file could be made, and if not, why.
    const WriteOutcome& prepared() const { return prepared_; }
    // The file to write; for a target that is not a regular file, the
    // target itself. Empty when it could not be made.
    const QString& temporaryPath() const { return temporary_; }
    // Flushes the temporary file to the disk and renames it over the
    // target. A second commit fails.
    WriteOutcome commit();

private:
    QByteArray target_;    // the resolved target, as the system names it
    QString temporary_;
    WriteOutcome prepared_;
    bool inPlace_ = false; // the target is written directly
    bool settled_ = false; // committed, or given up
};

// The reason text of a system error number (errno).
QString write_failure_reason(int error);

// A write beyond the process's file-size limit then fails with the reason
// "bestand te groot" instead of ending the process (SIGXFSZ is ignored).
// Every program that writes files calls it at start.
void let_file_size_limit_fail_writes();

} // namespace ravelin
