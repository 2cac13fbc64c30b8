// Ravelin: the desktop program. The command-line arguments, joined with
// blanks, name a project that is opened when the window first shows (the
// desktop's launcher passes a double-clicked project so).
//
// "ravelin --list-program-files" shows no window: it prints the manual and
// the engine's file plug-ins that this copy of the program finds, one a
// line, and ends with 0 when the manual is there and a plug-in loaded.
#include "files/atomic_file.h"
#include "settings/program_files.h"
#include "workspace/main_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kListProgramFiles = "--list-program-files";

std::string plugin_file(int plugin)
{
    std::string file(pxPluginGetFile(plugin, nullptr, 0), '\0');
    pxPluginGetFile(plugin, file.data(), static_cast<int>(file.size()));
    file.resize(std::strlen(file.c_str()));
    return file;
}

// The engine starts as the main window starts it, with the same configuration folder.
int list_program_files(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString manual = ravelin::help_file(QCoreApplication::applicationDirPath());
    const bool manualFound = QFileInfo(manual).isFile();
    std::printf("%s: %s\n", manualFound ? "manual" : "manual missing", qPrintable(manual));
    pxInitialize(ravelin::MainWindow::engineConfigFolder().toUtf8().constData());
    const int plugins = pxPluginCount();
    for (int plugin = 0; plugin < plugins; ++plugin)
        std::printf("plug-in: %s\n", plugin_file(plugin).c_str());
    pxUninitialize();
    return manualFound && plugins > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], kListProgramFiles) == 0)
        return list_program_files(argc, argv);
    ravelin::let_file_size_limit_fail_writes();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ravelin"));
    // The launcher's name, so the desktop puts the window under its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ravelin"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ravelin.svg")));
    ravelin::MainWindow window;
    window.setStartupProject(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    window.show();
    return app.exec();
}
