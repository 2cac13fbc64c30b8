// Pictures of the main window's property panel: one area selected, two
// areas with different values (fields showing "-"), and a door selected.
// The objects are picked with mouse clicks on their labels, as a user
// would. Run under a display (tools/screenshots runs it under Xvfb):
//   panel_screenshots PROJECT.rvl OUTPUT-FOLDER
#include "model/value_domains.h"
#include "support/drawing_pointer.h"
#include "support/no_files.h"
#include "support/scripted_reporter.h"
#include "window_picture.h"
#include "workspace/main_window.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>

using namespace ravelin;

namespace {

// The point just above the bottom-centred label of an area.
QPointF area_label_point(const Tgebied& area)
{
    return {area.px_x + area.text_dx, area.px_y + area.text_dy + 0.4};
}

QPointF connection_point(const TVerbinding& connection)
{
    return {(connection.px_X0 + connection.px_X1) / 2, (connection.px_Y0 + connection.px_Y1) / 2};
}

// The first two areas of kind "gebied" with different numbers of persons.
std::pair<int, int> two_different_areas(const Model& model)
{
    int first = 0;
    for (int i = 1; i <= model.gebieden.count(); ++i) {
        const Tgebied& area = model.gebieden[i];
        if (area.soort != kind::gebied)
            continue;
        if (first == 0)
            first = i;
        else if (area.personen != model.gebieden[first].personen)
            return {first, i};
    }
    return {first, 0};
}

int first_door(const Model& model)
{
    for (int i = 1; i <= model.verbindingen.count(); ++i) {
        if (!model.verbindingen[i].uitgang && model.verbindingen[i].naar_index != 0)
            return i;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: panel_screenshots PROJECT.rvl OUTPUT-FOLDER\n");
        return 2;
    }
    ScriptedReporter reporter = quiet_reporter();
    NoFiles chooser;
    MainWindow window(&reporter, &chooser);
    window.show();
    QCoreApplication::processEvents();
    if (!window.openProject(QString::fromLocal8Bit(argv[1])))
        return 1;
    const Model& model = window.model();
    const auto [area, other] = two_different_areas(model);
    const int door = first_door(model);
    if (area == 0 || other == 0 || door == 0) {
        std::fprintf(stderr, "the project needs two areas with different persons and a door\n");
        return 1;
    }
    const DrawingPointer pointer(window.drawingPanel()->findChild<QWidget*>(),
                                 pxPropGetHandle(window.drawing(), PX_PROP_DRW_VIEW));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const auto click = [&](QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        pointer.click(at.x(), at.y(), modifiers);
    };

    click(area_label_point(model.gebieden[area]));
    bool saved = save_window_picture(window, out.filePath(QStringLiteral("paneel-een-gebied.png")));
    click(area_label_point(model.gebieden[other]), Qt::ShiftModifier);
    saved = save_window_picture(window, out.filePath(QStringLiteral("paneel-twee-gebieden.png"))) && saved;
    click(connection_point(model.verbindingen[door]));
    saved = save_window_picture(window, out.filePath(QStringLiteral("paneel-deur.png"))) && saved;
    return saved ? 0 : 1;
}
