// The user manual that the build puts next to the program: a PDF that opens,
// that names every item of the program's menus as the program captions it,
// and whose key table has a row for every key of the program.
#include "support/no_files.h"
#include "support/process_run.h"
#include "support/scripted_reporter.h"
#include "workspace/main_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace ravelin;

namespace {

const QString kManual = QStringLiteral(RAVELIN_MANUAL);

// The manual's text with every run of blanks and line breaks made one blank,
// so that a caption broken over two lines is found whole.
QString manual_text()
{
    const ProcessRun run = run_process(QStringLiteral("pdftotext"), {kManual, QStringLiteral("-")});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    return run.out.simplified();
}

// The titles of the program's menus and the captions of their items.
QStringList menu_captions()
{
    ScriptedReporter reporter = quiet_reporter();
    NoFiles chooser;
    MainWindow window(&reporter, &chooser);
    QStringList captions;
    for (QAction* menuAction : window.menuBar()->actions()) {
        captions << menuAction->text();
        for (QAction* item : menuAction->menu()->actions())
            if (!item->isSeparator())
                captions << item->text();
    }
    captions.replaceInStrings(QStringLiteral("&"), QString());
    return captions;
}

TEST(Manual, OpensAsAnA4DocumentOfMoreThanFivePages)
{
    const ProcessRun run = run_process(QStringLiteral("pdfinfo"), {kManual});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption).match(run.out);
    ASSERT_TRUE(pages.hasMatch()) << qPrintable(run.out);
    EXPECT_GT(pages.captured(1).toInt(), 5);
    EXPECT_TRUE(run.out.contains(QStringLiteral("(A4)"))) << qPrintable(run.out);
}

TEST(Manual, NamesEveryMenuAndMenuItemOfTheProgramInDoubleQuotes)
{
    const QStringList captions = menu_captions();
    // "Bestand" holds nine items, "Bewerk" four, "Instellingen" one and "Extra" two.
    ASSERT_GE(captions.size(), 4 + 16);
    const QString text = manual_text();
    for (const QString& caption : captions)
        EXPECT_TRUE(text.contains(QLatin1Char('"') + caption + QLatin1Char('"'))) << qPrintable(caption);
}

TEST(Manual, HasARowInTheKeyTableForEveryKeyOfTheProgram)
{
    const ProcessRun run = run_process(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), kManual, QStringLiteral("-")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    for (const char* key : {"T", "R", "A", "S", "D", "W", "B", "P", "I", "Home", "End", "Space", "Ctrl+Space",
                            "Ctrl+F", "Ctrl+S", "Ctrl+I", "Ctrl+T", "Ctrl+Z", "Ctrl+Y", "Ctrl+F11", "F1", "F5",
                            "Esc", "Delete"}) {
        // A row: the key alone at the start of a line, then the column gap and its meaning.
        const QRegularExpression row(QStringLiteral("^\\s*%1\\s{2,}\\S").arg(QRegularExpression::escape(QLatin1String(key))),
                                     QRegularExpression::MultilineOption);
        EXPECT_TRUE(row.match(run.out).hasMatch()) << key;
    }
}

} // namespace
