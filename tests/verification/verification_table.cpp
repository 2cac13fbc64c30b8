// verification-table: runs the verification cases through ravelin-calc and
// prints the table of their results, or writes it into the document between
// its two markers. Differences of a case are printed to standard error.
//
//     verification-table RAVELIN-CALC CASE-FOLDER DOCUMENT [--write]
//
// Exit status: 0 every case agrees with its expectation, 1 some case
// differs, 2 wrong arguments or the document cannot be read or written.

#include "verification_case.h"

#include <QFile>

#include <cstdio>

using namespace ravelin::verification;

namespace {

constexpr int kExitAgrees = 0;
constexpr int kExitDiffers = 1;
constexpr int kExitUsage = 2;

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

bool write_document(const QString& path, const QString& table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString document = QString::fromUtf8(file.readAll());
    file.close();
    QString updated;
    if (!replace_table(document, table, updated))
        return false;
    if (updated == document)
        return true;
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(updated.toUtf8()) >= 0 && file.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    const bool write = argc == 5 && QLatin1String(argv[4]) == QLatin1String("--write");
    if (argc != 4 && !write) {
        print(stderr, QStringLiteral("usage: verification-table RAVELIN-CALC CASE-FOLDER DOCUMENT [--write]\n"));
        return kExitUsage;
    }
    const QString calc = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString document = QString::fromLocal8Bit(argv[3]);

    QList<CaseResult> results;
    bool agree = true;
    for (const QString& name : case_names(folder)) {
        results << verify_case(calc, folder, name);
        for (const QString& difference : results.constLast().differences)
            print(stderr, name + QStringLiteral(": ") + difference + QLatin1Char('\n'));
        agree = agree && results.constLast().differences.isEmpty();
    }
    const QString table = results_table(results);
    if (!write)
        print(stdout, table);
    else if (!write_document(document, table)) {
        print(stderr, QStringLiteral("verification-table: cannot write the table into ") + document + QLatin1Char('\n'));
        return kExitUsage;
    }
    return agree ? kExitAgrees : kExitDiffers;
}
