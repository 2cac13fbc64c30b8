// Pictures of the results on the drawing: each project computed with all
// scenarios and shown at the first, the second and the last time step of
// the scenario without fire, with its "> 100" overview; and a crowded
// building whose issue list is clicked on its first issue in a fire
// scenario. Run under a display (tools/screenshots runs it under Xvfb):
//   results_screenshots OUTPUT-FOLDER PROJECT.rvl...
#include "calculation/generated_buildings.h"
#include "model/project_file.h"
#include "support/crowded_building.h"
#include "support/no_files.h"
#include "support/scripted_reporter.h"
#include "window_picture.h"
#include "workspace/issue_page.h"
#include "workspace/main_window.h"
#include "workspace/results_browser.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace ravelin;

namespace {

bool save(MainWindow& window, const QDir& out, const QString& name)
{
    return save_window_picture(window, out.filePath(name + QStringLiteral(".png")));
}

bool compute(MainWindow& window, const QString& project)
{
    if (!window.openProject(project))
        return false;
    window.handleDrawingKey(Qt::Key_T, Qt::NoModifier);
    while (window.results()->computing())
        QTest::qWait(20);
    return true;
}

// Steps 0, 1 and the last of the scenario without fire, then the overview.
bool shoot_steps(MainWindow& window, const QDir& out, const QString& project)
{
    if (!compute(window, project))
        return false;
    const QString name = QFileInfo(project).baseName();
    auto* slider = window.findChild<QSlider*>(QStringLiteral("TrackBar1"));
    const int last = slider->maximum();
    bool saved = true;
    for (const auto& [step, suffix] : {std::pair<int, const char*>{0, "stap-0"}, {1, "stap-1"}, {last, "laatste-stap"}}) {
        slider->setValue(step);
        saved = save(window, out, name + QLatin1Char('-') + QLatin1String(suffix)) && saved;
    }
    window.results()->showPassagesOver100();
    return save(window, out, name + QStringLiteral("-meer-dan-100")) && saved;
}

// The first issue of a fire scenario, clicked in the list.
bool shoot_issue_click(MainWindow& window, const QDir& out)
{
    Model building;
    add_gebouw(building, crowded_building());
    QTemporaryDir folder;
    ScriptedReporter reporter;
    const QString project = folder.filePath(QStringLiteral("vol.rvl"));
    if (!write_inputfile(building, project, reporter) || !compute(window, project))
        return false;
    QListWidget* list = window.issuePage()->list();
    for (int row = 0; row < list->count(); ++row) {
        if (window.model().fouten[row + 1].brandindex <= 0)
            continue;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        return save(window, out, QStringLiteral("issue-geklikt"));
    }
    std::fprintf(stderr, "the crowded building has no issue in a fire scenario\n");
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: results_screenshots OUTPUT-FOLDER PROJECT.rvl...\n");
        return 2;
    }
    ScriptedReporter reporter = quiet_reporter();
    NoFiles chooser;
    MainWindow window(&reporter, &chooser);
    window.show();
    QCoreApplication::processEvents();
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool saved = true;
    for (int i = 2; i < argc; ++i)
        saved = shoot_steps(window, out, QString::fromLocal8Bit(argv[i])) && saved;
    saved = shoot_issue_click(window, out) && saved;
    return saved ? 0 : 1;
}
