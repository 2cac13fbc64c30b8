// ravelin-examples: writes the example projects of the README into a folder
// with the program's own project writer.

#include "calculation/example_projects.h"
#include "files/atomic_file.h"
#include "model/project_file.h"

#include <QDir>
#include <QString>

#include <cstdio>

namespace {

// Messages go to standard error. Questions are answered No without being shown, so the tool runs
// unattended.
class StderrReporter final : public ravelin::Reporter {
public:
    void message(const QString& text) override { std::fprintf(stderr, "melding: %s\n", text.toLocal8Bit().constData()); }
    ravelin::Answer ask(const QString&, bool) override { return ravelin::Answer::No; }
};

} // namespace

int main(int argc, char* argv[])
{
    // Exactly one argument is taken; a folder name with blanks must be quoted.
    if (argc != 2) {
        std::fputs("Usage: ravelin-examples FOLDER\n", stderr);
        return 2;
    }
    ravelin::let_file_size_limit_fail_writes();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    StderrReporter reporter;
    // The first project that cannot be written ends the run with status 3. Projects written before
    // it stay in the folder.
    for (const ravelin::ExampleProject& project : ravelin::example_projects())
        if (!ravelin::write_inputfile(project.model, folder.filePath(project.bestand), reporter))
            return 3;
    return 0;
}
