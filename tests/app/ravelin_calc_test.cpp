#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CalcRun {
    int exitCode = -1;
    QString out;
    QString err;
};

CalcRun ravelin_calc(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(RAVELIN_CALC), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QByteArray bytes_of(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kExample = QStringLiteral(RAVELIN_EXAMPLES "/kantoor.rvl");

TEST(RavelinCalc, PrintsTheModelSummaryOfAProject)
{
    const CalcRun run = ravelin_calc({kExample});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Aantal gebieden  : \t   3\n"
                                      "Aantal trapdelen : \t   1\n"
                                      "Aantal uitgangen : \t   2\n"
                                      "Aantal deuren    : \t   3\n"
                                      "..........\n"
                                      "Personen totaal  : \t 105\n"));
    EXPECT_TRUE(run.err.isEmpty());
}

TEST(RavelinCalc, SavesAnUnchangedProjectWithTheSameBytes)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("kopie.rvl"));
    const CalcRun run = ravelin_calc({kExample, QStringLiteral("--save"), out});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(bytes_of(out), bytes_of(kExample));
}

TEST(RavelinCalc, SavesThe2018FormatThatReadsBack)
{
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("oud.rvl"));
    ASSERT_EQ(ravelin_calc({kExample, QStringLiteral("--save"), old, QStringLiteral("--format"),
                            QStringLiteral("2018")}).exitCode, 0);
    EXPECT_TRUE(bytes_of(old).startsWith("versie:X3.4\r\n"));
    const CalcRun back = ravelin_calc({old});
    EXPECT_EQ(back.exitCode, 0);
    EXPECT_TRUE(back.err.isEmpty()) << back.err.toStdString();
    EXPECT_TRUE(back.out.contains(QStringLiteral("Personen totaal  : \t 105")));
}

TEST(RavelinCalc, ReportsReaderMessagesOnStandardError)
{
    QTemporaryDir dir;
    QByteArray damaged = bytes_of(kExample);
    damaged.replace("\r\n101\r\n1\r\n60\r\n", "\r\n101\r\n1\r\n61\r\n"); // persons of area 1
    const QString path = dir.filePath(QStringLiteral("crc.rvl"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();
    const CalcRun run = ravelin_calc({path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QStringLiteral("melding: foutje gevonden: CRC\n"));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Personen totaal  : \t 106")));
}

TEST(RavelinCalc, FailsWithStatus2OnAnUnreadableFileOrWrongArguments)
{
    QTemporaryDir dir;
    const CalcRun missing = ravelin_calc({dir.filePath(QStringLiteral("weg.rvl"))});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, QStringLiteral("melding: openen van het bestand is mislukt; waarschijnlijk geen "
                                          "rechten of bestand in gebruik..\n"));
    EXPECT_TRUE(missing.out.isEmpty());

    for (const QStringList& wrong : {QStringList{}, QStringList{kExample, QStringLiteral("--save")},
                                     QStringList{kExample, QStringLiteral("--frobnicate")},
                                     QStringList{kExample, QStringLiteral("--format"), QStringLiteral("2018")}}) {
        const CalcRun run = ravelin_calc(wrong);
        EXPECT_EQ(run.exitCode, 2) << wrong.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Usage: ravelin-calc")));
    }
}

TEST(RavelinCalc, HelpPrintsTheUsage)
{
    const CalcRun run = ravelin_calc({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: ravelin-calc PROJECT.rvl")));
}

} // namespace
