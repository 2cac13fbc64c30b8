// Ravelin: the desktop program. The command-line arguments, joined with
// blanks, name a project that is opened when the window first shows.
#include "files/atomic_file.h"
#include "workspace/main_window.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    ravelin::let_file_size_limit_fail_writes();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ravelin"));
    ravelin::MainWindow window;
    window.setStartupProject(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    window.show();
    return app.exec();
}
