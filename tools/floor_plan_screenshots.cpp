// Pictures of floor plans in the program: a plan-like PDF page imported
// under kantoor4 (its picture stretched under the building), then inverted
// with key I; and the "Sneltrap" dialog. Run under a display
// (tools/screenshots runs it under Xvfb):
//   floor_plan_screenshots PROJECT.rvl OUTPUT-FOLDER
#include "support/plan_pdf.h"
#include "support/scripted_chooser.h"
#include "support/scripted_reporter.h"
#include "window_picture.h"
#include "floorplans/engine_lookup.h"
#include "workspace/main_window.h"
#include "workspace/view_actions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace ravelin;

namespace {

void trigger(MainWindow& window, const char* caption)
{
    // Searches all descendants of the window and triggers each action with this caption. Finding
    // none passes silently, so callers have to judge by the result.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QLatin1String(caption))
            action->trigger();
}

// The floor plan stretched under the building, as a user drags it there.
void lay_under_building(MainWindow& window)
{
    const std::optional<ZoomBox> box = model_extent(window.model());
    // Relies on main having checked that exactly one picture was imported; it is record 1, as the
    // list counts from 1.
    const Tfiguur& plan = window.model().figuren[1];
    const PXHANDLE reference = entity_by_id(window.drawing(), plan.refid);
    if (!box || reference == 0)
        return;
    // The low corner of the box becomes the position of the picture. Width and height are set
    // separately, so the plan takes the building's proportions and gives up its own.
    pxPropPutFloat(reference, PX_PROP_IMAGEREF_X, box->xmin);
    pxPropPutFloat(reference, PX_PROP_IMAGEREF_Y, box->ymin);
    pxPropPutFloat(reference, PX_PROP_IMAGEREF_WIDTH, box->xmax - box->xmin);
    pxPropPutFloat(reference, PX_PROP_IMAGEREF_HEIGHT, box->ymax - box->ymin);
    window.handleDrawingKey(Qt::Key_Escape, Qt::NoModifier);
    window.zoomToModel();
}

// Shows the dialog that `open` opens, takes its picture and cancels it.
bool shoot_dialog(MainWindow& window, const char* caption, const QString& file)
{
    bool saved = false;
    // Set up before the trigger, which returns only after a modal dialog has closed; the timer
    // fires in the dialog's own event loop. If no dialog is active by then, saved stays false.
    QTimer::singleShot(200, &window, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr)
            return;
        saved = save_window_picture(*dialog, file);
        // Closes the dialog, so that the trigger below can return.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    trigger(window, caption);
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: floor_plan_screenshots PROJECT.rvl OUTPUT-FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("gebouw.rvl"));
    const QString pdf = folder.filePath(QStringLiteral("plattegrond.pdf"));
    // The program opens a copy in the temporary folder, which leaves the project named on the
    // command line alone.
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), project))
        return 1;
    write_plan_pdf(pdf, QPageSize::A4, 1);

    ScriptedReporter reporter = quiet_reporter();
    ScriptedChooser chooser;
    // Stands in for the user's choice of file when the import asks for one.
    chooser.floorPlan = pdf;
    MainWindow window(&reporter, &chooser);
    window.show();
    QCoreApplication::processEvents();
    if (!window.openProject(project))
        return 1;
    trigger(window, "Import pdf/bitmap");
    if (window.model().figuren.count() != 1) {
        std::fprintf(stderr, "the floor plan was not imported: %s\n", qPrintable(reporter.messages.join(QLatin1Char('|'))));
        return 1;
    }
    lay_under_building(window);
    bool saved = save_window_picture(window, out.filePath(QStringLiteral("plattegrond.png")));

    const PXHANDLE reference = entity_by_id(window.drawing(), window.model().figuren[1].refid);
    // The key is handled while the plan is selected. The selection is dropped again before the
    // picture, so its marks do not show.
    pxBlockSelectEnt(model_space(window.drawing()), reference, PX_TRUE);
    window.handleDrawingKey(Qt::Key_I, Qt::NoModifier);
    pxBlockUnselect(model_space(window.drawing()));
    window.refresh();
    // The call stands before &&, so this picture is made even if the first failed, while one
    // failure is enough for exit code 1.
    saved = save_window_picture(window, out.filePath(QStringLiteral("plattegrond-geinverteerd.png"))) && saved;

    saved = shoot_dialog(window, "Sneltrap", out.filePath(QStringLiteral("sneltrap-dialoog.png"))) && saved;
    return saved ? 0 : 1;
}
