/*
 * Checks which folders are searched for the program's files and which path help_file() picks from
 * them. The trees are built in temporary folders, so no installation is needed. The data folder is
 * taken from program_file_folders() itself; the first test alone limits where it may lie.
 */
#include "settings/program_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ravelin;

namespace {

bool make_file(const QString& path)
{
    // QFile does not create folders, so the path is made before opening. The file stays empty and
    // closes on return.
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly);
}

// A prefix with bin/ for the program and the installation's data folder.
class ProgramFilesTest : public ::testing::Test {
protected:
    // Members are initialised in the order of declaration, and each of the next two uses the one
    // before it, so keep this order.
    QTemporaryDir prefix;
    QString program = prefix.filePath(QStringLiteral("bin"));
    QString installed = program_file_folders(program).value(1);
};

TEST_F(ProgramFilesTest, TheProgramsFolderComesFirstThenTheInstallationsDataFolderOutsideItUnderThePrefix)
{
    const QStringList folders = program_file_folders(program);
    ASSERT_EQ(folders.size(), 2);
    EXPECT_EQ(folders.front(), program);
    EXPECT_FALSE(folders.back().startsWith(program));
    EXPECT_TRUE(folders.back().startsWith(prefix.path() + QLatin1Char('/')));
}

TEST_F(ProgramFilesTest, TheManualIsTakenFromTheFirstFolderThatHoldsIt)
{
    struct Case {
        bool beside;
        bool inData;
        bool expectInData;
    };
    // With both files present the one beside the program wins. With neither, the path beside the
    // program is still returned, although nothing is there.
    for (const Case c : {Case{true, false, false}, Case{false, true, true}, Case{true, true, false},
                         Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "beside " << c.beside << ", installed " << c.inData);
        // A new folder for each case, so files of an earlier case cannot be found.
        const QTemporaryDir root;
        const QString bin = root.filePath(QStringLiteral("bin"));
        const QString besideFile = QDir(bin).filePath(QStringLiteral("helpfileRavelin.pdf"));
        const QString dataFile = QDir(program_file_folders(bin).value(1)).filePath(QStringLiteral("helpfileRavelin.pdf"));
        ASSERT_TRUE(QDir().mkpath(bin));
        if (c.beside) {
            ASSERT_TRUE(make_file(besideFile));
        }
        if (c.inData) {
            ASSERT_TRUE(make_file(dataFile));
        }
        EXPECT_EQ(help_file(bin), c.expectInData ? dataFile : besideFile);
    }
}

TEST_F(ProgramFilesTest, AFolderOfTheManualsNameIsNoManual)
{
    // Only a folder bears the name, so the result is the same path as when no manual exists.
    ASSERT_TRUE(QDir().mkpath(QDir(installed).filePath(QStringLiteral("helpfileRavelin.pdf"))));
    EXPECT_EQ(help_file(program), QDir(program).filePath(QStringLiteral("helpfileRavelin.pdf")));
}

} // namespace
