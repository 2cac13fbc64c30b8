#include "atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravelin {

namespace {

// Longest part of the target's name that goes into the temporary name, so
// that the temporary name stays within the system's 255 bytes.
constexpr qsizetype kMaxNameBytesKept = 200;
constexpr int kTemporaryNameAttempts = 100;

WriteOutcome failure(int error)
{
    return {false, write_failure_reason(error)};
}

// The file that a write to `target` replaces: a symbolic link is followed,
// also when it points to a file that does not exist yet.
QString resolved_target(const QString& target)
{
    const QFileInfo info(target);
    const QString canonical = info.canonicalFilePath(); // empty for a pipe behind /dev/stdout
    if (!canonical.isEmpty())
        return canonical;
    return info.isSymLink() && !info.exists() ? info.symLinkTarget() : target;
}

QByteArray folder_of(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray name_of(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// Creates a new, empty file ".NAME.xxxxxxxx" beside the target; returns its
// descriptor (-1 with errno set) and its name in `path`.
int create_temporary(const QByteArray& target, QByteArray& path)
{
    const QByteArray stem = folder_of(target) + "/." + name_of(target).left(kMaxNameBytesKept) + '.';
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        path = stem + QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes every byte; false with errno set.
bool write_all(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Closes a descriptor; false with errno set when the close reports a
// failed write.
bool close_checked(int fd)
{
    return ::close(fd) == 0 || errno == EINTR;
}

// Flushes the file to the disk and gives it the target's permissions when
// the target exists.
bool flush_to_disk(const QByteArray& path, const QByteArray& target)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat existing;
    if (::stat(target.constData(), &existing) == 0)
        ::fchmod(fd, existing.st_mode & 07777);
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    return close_checked(fd);
}

// Makes the rename itself durable. Not every file system can flush a
// folder; the file is in place either way.
void flush_folder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

QString write_failure_reason(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("schijf vol");
    case EDQUOT:
        return QStringLiteral("schijfquotum op");
    case EFBIG:
        return QStringLiteral("bestand te groot");
    case EACCES:
    case EPERM:
        return QStringLiteral("geen rechten");
    case EROFS:
        return QStringLiteral("alleen-lezen bestandssysteem");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("map bestaat niet");
    case EISDIR:
        return QStringLiteral("is een map");
    case ENAMETOOLONG:
        return QStringLiteral("naam te lang");
    case EIO:
        return QStringLiteral("schrijffout van het apparaat");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

PendingFile::PendingFile(const QString& target) : target_(QFile::encodeName(resolved_target(target)))
{
    struct stat existing;
    if (::stat(target_.constData(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode)) {
            prepared_ = failure(EISDIR);
            return;
        }
        inPlace_ = true;
        temporary_ = QFile::decodeName(target_);
        prepared_.ok = true;
        return;
    }
    QByteArray path;
    const int fd = create_temporary(target_, path);
    if (fd < 0) {
        prepared_ = failure(errno);
        return;
    }
    ::close(fd);
    temporary_ = QFile::decodeName(path);
    prepared_.ok = true;
}

PendingFile::~PendingFile()
{
    if (!settled_ && !inPlace_ && !temporary_.isEmpty())
        ::unlink(QFile::encodeName(temporary_).constData());
}

WriteOutcome PendingFile::commit()
{
    if (!prepared_.ok || settled_)
        return prepared_.ok ? WriteOutcome{false, QStringLiteral("al vastgelegd")} : prepared_;
    settled_ = true;
    if (inPlace_)
        return {true, {}};
    const QByteArray path = QFile::encodeName(temporary_);
    if (!flush_to_disk(path, target_) || ::rename(path.constData(), target_.constData()) != 0) {
        const WriteOutcome outcome = failure(errno);
        ::unlink(path.constData());
        return outcome;
    }
    flush_folder(folder_of(target_));
    return {true, {}};
}

WriteOutcome write_file_atomically(const QString& target, const QByteArray& bytes)
{
    PendingFile file(target);
    if (!file.prepared().ok)
        return file.prepared();
    const int fd = ::open(QFile::encodeName(file.temporaryPath()).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return failure(errno);
    const bool written = write_all(fd, bytes.constData(), bytes.size());
    const int error = errno;
    if (!close_checked(fd) || !written)
        return failure(written ? errno : error);
    return file.commit();
}

void let_file_size_limit_fail_writes()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace ravelin
