// calculation_regression_record [FILE]: computes every case of the
// calculation's regression set and rewrites its digest file (the one in the
// source tree when no FILE is given). Run it only when a change of the
// results is intended, and say why in the commit.

#include "regression_set.h"

#include <QFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    using namespace ravelin::test;
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : digest_file_path();
    std::vector<std::pair<QString, RegressionDigest>> rows;
    for (const RegressionCase& c : regression_cases()) {
        std::fprintf(stderr, "%s\n", c.naam.toUtf8().constData());
        rows.emplace_back(c.naam, regression_digest(c));
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(digest_file(rows)) < 0) {
        std::fprintf(stderr, "calculation_regression_record: cannot write %s\n", path.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
