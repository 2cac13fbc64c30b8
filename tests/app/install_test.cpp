// The installed tree: `cmake --install` into a temporary folder (DESTDIR)
// under a prefix other than the configured one, and the programs run from
// there, away from the build tree.
#include "support/process_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// This prefix is absolute and cmake puts DESTDIR in front of it, so the files land in
// <destdir>/opt/ravelin and the real /opt stays untouched.
const QString kPrefix = QStringLiteral("/opt/ravelin");
const QString kProjectType = QStringLiteral("application/x-ravelin-project");

using Outcome = ravelin::ProcessRun;

// The two empty arguments leave the child without input and without resource limits. The
// environment has to be passed on each call, because the install step and the installed programs
// need different ones.
Outcome run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    return ravelin::run_process(program, arguments, {}, {}, environment);
}

// A key's value in the launcher's "Desktop Entry" group.
QString desktop_value(const QString& launcher, const QString& key)
{
    // The first line that starts with the key and an equals sign wins. Because the sign is part of
    // the match, "Icon" does not pick up a translated line such as "Icon[nl]=".
    const QStringList lines = QString::fromUtf8(ravelin::file_bytes(launcher)).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    // A missing key gives an empty string, which fails the checks that the launcher test makes on
    // Exec, MimeType and Icon.
    return {};
}

QString canonical(const QString& path)
{
    // This resolves symbolic links and gives an empty string for a path that does not exist. Both
    // sides of a comparison must go through it, since the temporary folder itself may be reached
    // through a link.
    return QFileInfo(path).canonicalFilePath();
}

// One installation per test, with a home of its own for the programs'
// per-user folders and no library path from outside.
class InstalledTree : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so a test may delete files from its
    // tree without disturbing the others. The folders disappear with the object.
    QTemporaryDir destdir;
    QTemporaryDir home;
    QTemporaryDir work;
    // It starts as a copy of the test's own environment, so that PATH still leads to the helper
    // tools. SetUp then overrides what must not come from outside.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    Outcome install;

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // complete installation.
        ASSERT_TRUE(destdir.isValid() && home.isValid() && work.isValid());
        // Without this variable the installed programs must find their shared library by
        // themselves, and a library path set for the build tree cannot hide a failure to do so.
        environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        // DESTDIR goes into a copy, so only the install step sees it. The programs that run later
        // get the plain environment.
        QProcessEnvironment installing = environment;
        installing.insert(QStringLiteral("DESTDIR"), destdir.path());
        install = run(QStringLiteral(RAVELIN_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(RAVELIN_BUILD_DIR), QStringLiteral("--prefix"), kPrefix},
                      installing);
        ASSERT_EQ(install.exitCode, 0) << install.out.toStdString() << install.err.toStdString();
    }

    // The path must be relative and without a leading slash: "bin/ravelin" becomes
    // <destdir>/opt/ravelin/bin/ravelin. An empty string gives the root of the installation.
    QString installed(const QString& relative) const { return destdir.path() + kPrefix + QLatin1Char('/') + relative; }
    QString program(const char* name) const { return installed(QStringLiteral("bin/") + QLatin1String(name)); }
};

// The complete list of files is compared, so a file that is installed but not listed here fails
// the test just as a missing one does. A new installed file needs an entry in the list.
TEST_F(InstalledTree, EveryPartLiesUnderBinLibOrShareOfThePrefix)
{
    QStringList expected{QStringLiteral("bin/ravelin"), QStringLiteral("bin/ravelin-calc"),
                         QStringLiteral("bin/planix-convert"),
                         QStringLiteral(RAVELIN_INSTALL_PRIVATE_LIBDIR "/libplanix.so"),
                         QStringLiteral(RAVELIN_INSTALL_PLUGINDIR "/kestrel.pxplug"),
                         QStringLiteral(RAVELIN_INSTALL_DATADIR "/helpfileRavelin.pdf"),
                         QStringLiteral("share/applications/ravelin.desktop"),
                         QStringLiteral("share/mime/packages/ravelin-project.xml"),
                         QStringLiteral("share/icons/hicolor/scalable/apps/ravelin.svg"),
                         QStringLiteral("share/icons/hicolor/scalable/mimetypes/application-x-ravelin-project.svg"),
                         QStringLiteral("share/man/man1/ravelin.1.gz"), QStringLiteral("share/man/man1/ravelin-calc.1.gz"),
                         QStringLiteral("share/man/man1/planix-convert.1.gz"),
                         QStringLiteral("share/doc/ravelin/changelog.Debian.gz")};
    // The examples are read from their source folder when the test runs, so a new .rvl file there
    // is expected in the installation without an edit here.
    for (const QString& example : QDir(QStringLiteral(RAVELIN_EXAMPLES)).entryList({QStringLiteral("*.rvl")}))
        expected << QStringLiteral(RAVELIN_INSTALL_DATADIR "/examples/") + example;

    QStringList found;
    const QDir root(installed(QString()));
    // The filter passes files only, so a folder counts through its contents and an empty one goes
    // unnoticed.
    for (QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        found << root.relativeFilePath(it.next());
    // The iterator gives no fixed order, so both lists are sorted before they are compared as a
    // whole.
    found.sort();
    expected.sort();
    EXPECT_EQ(found, expected);
    EXPECT_EQ(ravelin::file_bytes(installed(QStringLiteral(RAVELIN_INSTALL_DATADIR "/helpfileRavelin.pdf"))).left(5), "%PDF-");
}

TEST_F(InstalledTree, TheInstalledProgramFindsThePluginAndTheManualOfItsOwnInstallation)
{
    const Outcome listing = run(program("ravelin"), {QStringLiteral("--list-program-files")}, environment);
    EXPECT_EQ(listing.exitCode, 0) << listing.err.toStdString();
    QStringList lines = listing.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The paths as the file system names them, whatever the links on the way.
    for (QString& line : lines) {
        // The label up to and including ": " is kept and only the path after it is resolved. For
        // "manual: /x" the colon is at 6, so left(8) is the label and mid(8) the path. A line
        // without the separator stays as it is.
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        if (colon > 0)
            line = line.left(colon + 2) + canonical(line.mid(colon + 2));
    }
    // The comparison also fixes the order, manual before plug-in, and allows no further line of
    // output.
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("manual: ")
                               + canonical(installed(QStringLiteral(RAVELIN_INSTALL_DATADIR "/helpfileRavelin.pdf"))),
                           QStringLiteral("plug-in: ")
                               + canonical(installed(QStringLiteral(RAVELIN_INSTALL_PLUGINDIR "/kestrel.pxplug")))}));
}

TEST_F(InstalledTree, WithoutItsPluginAndManualTheInstalledProgramSaysSo)
{
    // Both files must really be gone before the program runs, hence the fatal assertions.
    ASSERT_TRUE(QFile::remove(installed(QStringLiteral(RAVELIN_INSTALL_PLUGINDIR "/kestrel.pxplug"))));
    ASSERT_TRUE(QFile::remove(installed(QStringLiteral(RAVELIN_INSTALL_DATADIR "/helpfileRavelin.pdf"))));
    const Outcome listing = run(program("ravelin"), {QStringLiteral("--list-program-files")}, environment);
    EXPECT_EQ(listing.exitCode, 1);
    EXPECT_TRUE(listing.out.startsWith(QStringLiteral("manual missing: "))) << listing.out.toStdString();
    EXPECT_FALSE(listing.out.contains(QStringLiteral("plug-in:"))) << listing.out.toStdString();
}

TEST_F(InstalledTree, TheInstalledCalculatorComputesAnInstalledExampleAsTheBuildTreesDoes)
{
    for (const char* name : {"kantoor.rvl", "kantoor4.rvl"}) {
        SCOPED_TRACE(name);
        const QString example = installed(QStringLiteral(RAVELIN_INSTALL_DATADIR "/examples/") + QLatin1String(name));
        const QString report = work.filePath(QStringLiteral("installed.pdf"));
        const Outcome fromInstall = run(program("ravelin-calc"), {example, QStringLiteral("--report"), report}, environment);
        // The build tree's calculator gets the same installed example and the same environment, so
        // that a difference in output can only come from the program or what it loads.
        const Outcome fromBuild = run(QStringLiteral(RAVELIN_CALC),
                                  {example, QStringLiteral("--report"), work.filePath(QStringLiteral("built.pdf"))},
                                  environment);
        // Equal exit codes would also hold if both runs ended with -1, so that value is ruled out
        // first.
        EXPECT_NE(fromInstall.exitCode, -1) << fromInstall.err.toStdString();
        EXPECT_EQ(fromInstall.exitCode, fromBuild.exitCode);
        EXPECT_TRUE(fromInstall.out.startsWith(QStringLiteral("Aantal gebieden"))) << fromInstall.out.toStdString();
        EXPECT_EQ(fromInstall.out, fromBuild.out);
        EXPECT_EQ(ravelin::file_bytes(report).left(5), "%PDF-");
    }
}

TEST_F(InstalledTree, TheInstalledConverterWritesTheDxfThatTheBuildTreesWrites)
{
    const QString drawing = QStringLiteral(RAVELIN_TEST_DATA "/dxf/r12_tables_blocks_entities.dxf");
    const QString fromInstall = work.filePath(QStringLiteral("installed.dxf"));
    const QString fromBuild = work.filePath(QStringLiteral("built.dxf"));
    const Outcome installedRun = run(program("planix-convert"), {drawing, fromInstall}, environment);
    ASSERT_EQ(installedRun.exitCode, 0) << installedRun.err.toStdString();
    ASSERT_EQ(run(QStringLiteral(PLANIX_CONVERT), {drawing, fromBuild}, environment).exitCode, 0);
    // Two empty files would also compare equal, so the content is checked before the comparison.
    EXPECT_FALSE(ravelin::file_bytes(fromInstall).isEmpty());
    EXPECT_EQ(ravelin::file_bytes(fromInstall), ravelin::file_bytes(fromBuild));
}

TEST_F(InstalledTree, TheLauncherIsValidAndOpensProjectsOfTheFileTypeThatClaimsRvlFiles)
{
    const QString launcher = installed(QStringLiteral("share/applications/ravelin.desktop"));
    const Outcome validation = run(QStringLiteral("desktop-file-validate"), {launcher}, environment);
    EXPECT_EQ(validation.exitCode, 0) << validation.err.toStdString()
                                      << " (desktop-file-validate comes with desktop-file-utils)";
    // The validator can print warnings and still exit with 0, so its output must be empty as well.
    EXPECT_EQ(validation.out + validation.err, QString());

    const QString exec = desktop_value(launcher, QStringLiteral("Exec"));
    // "%f" is the desktop entry code for a single file, which the desktop replaces by the path of
    // the project being opened.
    EXPECT_TRUE(exec.startsWith(QStringLiteral("ravelin ")) && exec.endsWith(QStringLiteral(" %f"))) << exec.toStdString();
    // The value is a list in which each entry ends with a semicolon, hence the extra character
    // after the type.
    EXPECT_EQ(desktop_value(launcher, QStringLiteral("MimeType")), kProjectType + QLatin1Char(';'));
    EXPECT_TRUE(QFileInfo::exists(installed(QStringLiteral("share/icons/hicolor/scalable/apps/")
                                            + desktop_value(launcher, QStringLiteral("Icon"))
                                            + QStringLiteral(".svg"))));

    // The file type as the desktop's database makes it of the installed description.
    const QString mime = installed(QStringLiteral("share/mime"));
    // The tool writes its generated files, globs2 and magic among them, into the folder it is
    // given, which here lies inside the temporary tree.
    const Outcome database = run(QStringLiteral("update-mime-database"), {mime}, environment);
    ASSERT_EQ(database.exitCode, 0) << database.err.toStdString() << " (update-mime-database comes with shared-mime-info)";
    // A globs2 line has a weight before the type, so the test looks for the type and pattern
    // inside the file and leaves the weight open.
    EXPECT_TRUE(ravelin::file_bytes(QDir(mime).filePath(QStringLiteral("globs2")))
                    .contains((kProjectType + QStringLiteral(":*.rvl")).toUtf8()));
    EXPECT_TRUE(ravelin::file_bytes(QDir(mime).filePath(QStringLiteral("magic"))).contains("versie:"));
}

} // namespace
