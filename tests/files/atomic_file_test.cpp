/*
 * Checks that a file write either replaces the target completely or leaves the old content, both
 * through write_file_atomically and through PendingFile with its separate commit. Cases that would
 * end or limit the process run in a forked child, while the parent judges the folder afterwards.
 * The other cases cover targets that need special handling: a missing folder, a folder, a symbolic
 * link and a pipe.
 */
#include "files/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace ravelin {
namespace {

// In a child process: writes 1000 bytes under a file-size limit of 10 and
// ends with 0 when the write failed for that reason.
[[noreturn]] void write_under_file_size_limit(const QString& target)
{
    // Passing RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. This call has to
    // come before the write, so that the write returns an error that can be reported.
    let_file_size_limit_fail_writes();
    const rlimit limit{10, 10};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const WriteOutcome outcome = write_file_atomically(target, QByteArray(1000, 'x'));
    // _Exit skips the exit handlers and static destructors that the child inherited from the test
    // process.
    std::_Exit(!outcome.ok && outcome.reason == QStringLiteral("bestand te groot") ? 0 : 1);
}

// In a child process: writes the new content completely, then is killed
// before the commit.
[[noreturn]] void write_then_die_before_commit(const QString& target)
{
    PendingFile file(target);
    QFile out(file.temporaryPath());
    // The flush hands the five bytes from QFile's buffer to the system, so the kill hits a
    // temporary file that is complete but not yet committed.
    if (out.open(QIODevice::WriteOnly) && out.write("nieuw") == 5 && out.flush())
        ::raise(SIGKILL);
    // Reached only when opening, writing or flushing failed; a normal exit does not satisfy
    // KilledBySignal, so the test then fails.
    std::_Exit(1);
}

class AtomicFile : public ::testing::Test {
protected:
    // The child processes below are forked copies of this one ("fast"
    // death tests), so they write into this test's folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    // An ASSERT in here leaves only this helper: the test is marked as failed but runs on.
    static void put(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    static QByteArray bytes_of(const QString& file)
    {
        QFile in(file);
        // The marker keeps a missing file apart from an empty one in the comparisons.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

    // Every name in the folder, hidden ones included.
    QStringList entries() const
    {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir_;
};

TEST_F(AtomicFile, CreatesANewFileAndReplacesAnOldOneWithNothingLeftBeside)
{
    const QString target = path("uit.json");
    EXPECT_TRUE(write_file_atomically(target, "eerste").ok);
    EXPECT_EQ(bytes_of(target), QByteArray("eerste"));
    const WriteOutcome second = write_file_atomically(target, "tweede, langer");
    EXPECT_TRUE(second.ok) << second.reason.toStdString();
    EXPECT_TRUE(second.reason.isEmpty());
    EXPECT_EQ(bytes_of(target), QByteArray("tweede, langer"));
    // The exact list also catches a leftover temporary file, whatever its name.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("uit.json")});
}

TEST_F(AtomicFile, KeepsTheOldFileAndSaysWhyWhenTheFileSizeLimitStopsTheWrite)
{
    const QString target = path("project.rvl");
    put(target, "oud");
    // A full disk, made by a file-size limit in a child process.
    EXPECT_EXIT(write_under_file_size_limit(target), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(bytes_of(target), QByteArray("oud"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("project.rvl")}) << "the temporary file is removed";
}

TEST_F(AtomicFile, KeepsTheOldFileWhenTheProcessIsKilledBetweenWriteAndRename)
{
    const QString target = path("tekening.dxf");
    put(target, "oud");
    EXPECT_EXIT(write_then_die_before_commit(target), ::testing::KilledBySignal(SIGKILL), "");
    // SIGKILL lets no destructor run, so the temporary file may stay behind. Only the target's
    // content is checked here, not the folder listing.
    EXPECT_EQ(bytes_of(target), QByteArray("oud"));
}

TEST_F(AtomicFile, PutsAPendingFileInPlaceOnlyWhenCommitted)
{
    const QString target = path("tekening.dxf");
    put(target, "oud");
    {
        // The inner block ends the object's life without a commit; its destructor has to remove
        // the temporary file and leave the target alone.
        PendingFile dropped(target);
        ASSERT_TRUE(dropped.prepared().ok);
        put(dropped.temporaryPath(), "verworpen");
        EXPECT_NE(dropped.temporaryPath(), target);
    }
    EXPECT_EQ(entries(), QStringList{QStringLiteral("tekening.dxf")});
    EXPECT_EQ(bytes_of(target), QByteArray("oud"));

    PendingFile kept(target);
    put(kept.temporaryPath(), "nieuw");
    EXPECT_TRUE(kept.commit().ok);
    EXPECT_EQ(bytes_of(target), QByteArray("nieuw"));
    // The first commit used up the temporary file, so a repeated commit reports failure.
    EXPECT_FALSE(kept.commit().ok) << "a second commit";
    EXPECT_EQ(entries(), QStringList{QStringLiteral("tekening.dxf")});
}

TEST_F(AtomicFile, FailsWithTheReasonWhenTheFolderIsMissingOrTheTargetIsAFolder)
{
    // Missing folders are not created on the way; the write is refused with a reason.
    const WriteOutcome missing = write_file_atomically(path("geen/map/uit.pdf"), "x");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.reason, QStringLiteral("map bestaat niet"));

    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("map")));
    const WriteOutcome folder = write_file_atomically(path("map"), "x");
    EXPECT_FALSE(folder.ok);
    EXPECT_EQ(folder.reason, QStringLiteral("is een map"));
    EXPECT_TRUE(QFileInfo(path("map")).isDir());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("map")});
}

TEST_F(AtomicFile, KeepsThePermissionsOfTheFileItReplaces)
{
    const QString target = path("instellingen.ini");
    put(target, "oud");
    // 0640 differs from 0600, common for temporary files, and from 0644, common for new ones, so a
    // match shows that the mode was carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(write_file_atomically(target, "nieuw").ok);
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    // The mask drops the file type bits of st_mode and keeps the permission bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(AtomicFile, ReplacesTheFileBehindASymbolicLinkAndKeepsTheLink)
{
    const QString real = path("echt.rvl");
    const QString link = path("link.rvl");
    put(real, "oud");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(write_file_atomically(link, "nieuw").ok);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytes_of(real), QByteArray("nieuw"));

    // A link to a file that does not exist yet: the write creates that file and the link stays a
    // link.
    const QString dangling = path("later.rvl");
    ASSERT_TRUE(QFile::link(path("nog_niet.rvl"), dangling));
    ASSERT_TRUE(write_file_atomically(dangling, "eerst").ok);
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(bytes_of(path("nog_niet.rvl")), QByteArray("eerst"));
}

TEST_F(AtomicFile, WritesATargetThatIsNoRegularFileInPlace)
{
    const QString fifo = path("pijp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a pipe for writing normally waits for a reader. Opening the read end first, without
    // blocking, lets one thread write and then read the few bytes from the pipe's buffer.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(write_file_atomically(fifo, "door de pijp").ok);
    char buffer[64] = {};
    const ssize_t got = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    // A failed read gives -1, which is turned into length 0 so that the comparison fails cleanly.
    EXPECT_EQ(QByteArray(buffer, static_cast<int>(got > 0 ? got : 0)), QByteArray("door de pijp"));
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was not replaced by a file";
    EXPECT_EQ(entries(), QStringList{QStringLiteral("pijp")});
}

} // namespace
} // namespace ravelin
