// calculation_bench_projects FOLDER: writes the buildings of the calculation
// benchmarks as projects, to time the whole program on them:
//   /usr/bin/time -v ravelin-calc FOLDER/gebouw501.rvl
//   /usr/bin/time -v ravelin-calc --check FOLDER/kamerrij5000.rvl

#include "bench_buildings.h"
#include "model/project_file.h"

#include <QDir>

#include <cstdio>

namespace {

class StderrReporter final : public ravelin::Reporter {
public:
    void message(const QString& text) override { std::fprintf(stderr, "melding: %s\n", text.toLocal8Bit().constData()); }
    ravelin::Answer ask(const QString&, bool) override { return ravelin::Answer::No; }
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("Usage: calculation_bench_projects FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    StderrReporter reporter;
    for (const ravelin::bench::BenchProject& project : ravelin::bench::bench_projects())
        if (!ravelin::write_inputfile(project.model, folder.filePath(project.bestand), reporter))
            return 3;
    return 0;
}
