#include "workspace/main_window.h"

#include "model/value_domains.h"
#include "support/drawing_pointer.h"
#include "support/no_files.h"
#include "support/process_run.h"
#include "support/scripted_reporter.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace ravelin;

namespace {

// The building, in drawing units on the window's grid of 10: a room whose
// only way out is a door into a corridor, and the corridor's exit. The names
// are the ones the tools give.
struct Rectangle {
    const char* naam;
    double x0, y0, x1, y1; // opposite corners, in the order clicked
};
struct Line {
    const char* naam;
    double x0, y0, x1, y1;
};
constexpr Rectangle kRoom{"G2", 10, 10, 40, 50};
constexpr Rectangle kCorridor{"G3", 40, 10, 80, 30};
constexpr Line kDoor{"v2", 20, 20, 50, 20};
constexpr Line kExit{"v3", 70, 20, 90, 20};
// A point on the room's left edge, and one on the door away from every
// outline and label.
constexpr double kRoomEdgeX = 10;
constexpr double kRoomEdgeY = 30;
constexpr double kDoorPickX = 30;
constexpr double kDoorPickY = 20;

constexpr int kPersonen = 40;
const QString kTypedPersonen = QStringLiteral("40");
const QString kTypedBreedte = QStringLiteral("1.0");
constexpr double kBreedte = 1.0;
const QString kDoorChoice = QStringLiteral("enkele deur");

// The entry of the passage-type list that starts with `prefix`; empty when none does.
QString passage_choice(const QString& prefix)
{
    for (const QString& entry : passage_type_choices())
        if (entry.startsWith(prefix))
            return entry;
    return {};
}

QJsonArray numbers(std::initializer_list<double> values)
{
    QJsonArray array;
    for (double value : values)
        array.append(value);
    return array;
}

// An area as the project writer's description holds it: centre and size.
QJsonObject area_description(const Rectangle& r, int personen)
{
    return {{QStringLiteral("naam"), QString::fromUtf8(r.naam)},
            {QStringLiteral("rect"), numbers({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2, r.x1 - r.x0, r.y1 - r.y0})},
            {QStringLiteral("personen"), personen}};
}

QJsonObject line_description(const Line& l)
{
    return {{QStringLiteral("naam"), QString::fromUtf8(l.naam)},
            {QStringLiteral("line"), numbers({l.x0, l.y0, l.x1, l.y1})}};
}

// The building as drawn and entered in the panel, for the independent writer.
QByteArray building_description()
{
    QJsonObject door = line_description(kDoor);
    door.insert(QStringLiteral("type"), passage_choice(kDoorChoice));
    door.insert(QStringLiteral("breed"), kBreedte);
    QJsonObject exit = line_description(kExit);
    exit.insert(QStringLiteral("uitgang"), true);
    const QJsonObject building{
        {QStringLiteral("areas"), QJsonArray{area_description(kRoom, kPersonen), area_description(kCorridor, 0)}},
        {QStringLiteral("connections"), QJsonArray{door, exit}}};
    return QJsonDocument(building).toJson();
}

// `ravelin-calc` on a project: the issue lines on standard output, the
// results per step in `results`.
ProcessRun calculate(const QString& project, const QString& results)
{
    return run_process(QStringLiteral(RAVELIN_CALC), {project, QStringLiteral("--json"), results});
}

QJsonObject json_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// The last value of the named record's step list in the scenario without fire.
int last_step_value(const QJsonObject& results, const char* records, const QString& naam, const char* values)
{
    const QJsonObject withoutFire = results.value(QLatin1String("scenarios")).toArray().at(0).toObject();
    for (const QJsonValue record : withoutFire.value(QLatin1String(records)).toArray())
        if (record.toObject().value(QLatin1String("naam")).toString() == naam)
            return record.toObject().value(QLatin1String(values)).toArray().last().toInt();
    return -1;
}

// The main window shown with the drawing zoomed to 0..100 and points
// snapped to its grid (F9), so that the drawn geometry is exact.
class PanelCalculationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(1200, 900);
        window.show();
        QCoreApplication::processEvents();
        pxWndZoomRect(window.drawingWindow(), 0, 0, 100, 100);
        drawingWidget = window.drawingPanel()->findChild<QWidget*>();
        QTest::keyClick(drawingWidget, Qt::Key_F9);
    }

    DrawingPointer pointer() const
    {
        return DrawingPointer(drawingWidget, pxPropGetHandle(window.drawing(), PX_PROP_DRW_VIEW));
    }
    void click(double x, double y) { pointer().click(x, y); }

    // The tool runs until the user presses Esc after the clicks.
    void draw(MainWindow::Tool tool, const std::function<void()>& clicks)
    {
        QTimer::singleShot(0, &window, [this, clicks] {
            clicks();
            QTest::keyClick(drawingWidget, Qt::Key_Escape);
        });
        window.runDrawingTool(tool);
    }

    void drawBuilding()
    {
        draw(MainWindow::Tool::RectangleArea, [this] {
            for (const Rectangle& r : {kRoom, kCorridor}) {
                click(r.x0, r.y0);
                click(r.x1, r.y1);
            }
        });
        draw(MainWindow::Tool::Connection, [this] {
            click(kDoor.x0, kDoor.y0);
            click(kDoor.x1, kDoor.y1);
        });
        draw(MainWindow::Tool::Exit, [this] {
            click(kExit.x0, kExit.y0);
            click(kExit.x1, kExit.y1);
        });
    }

    template <class Field>
    Field* field(const char* name) const
    {
        Field* found = window.findChild<Field*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Everything in the field replaced by what the user types.
    void type(const char* name, const QString& typed)
    {
        QLineEdit* edit = field<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
    }

    // The list opened with F4, walked down from its top to the entry, taken with Enter.
    void choose(const char* name, const QString& entry)
    {
        QComboBox* combo = field<QComboBox>(name);
        const int row = combo->findText(entry);
        ASSERT_GE(row, 0) << entry.toStdString();
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_F4);
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(list->isVisible());
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    }

    void press(const char* button)
    {
        QPushButton* found = field<QPushButton>(button);
        ASSERT_TRUE(found->isVisible());
        QTest::mouseClick(found, Qt::LeftButton);
    }

    ScriptedReporter reporter = quiet_reporter();
    NoFiles chooser;
    MainWindow window{&reporter, &chooser};
    QWidget* drawingWidget = nullptr;
    QTemporaryDir folder;
};

TEST_F(PanelCalculationTest, WhatThePanelStoresComputesLikeTheSameBuildingWrittenIndependently)
{
    ASSERT_TRUE(folder.isValid());
    drawBuilding();
    const Model& model = window.model();
    ASSERT_EQ(model.gebieden.count(), 2);
    ASSERT_EQ(model.verbindingen.count(), 2);
    EXPECT_EQ(model.gebieden[1].naam, QString::fromUtf8(kRoom.naam));
    EXPECT_EQ(model.gebieden[2].naam, QString::fromUtf8(kCorridor.naam));
    EXPECT_EQ(model.verbindingen[1].naam, QString::fromUtf8(kDoor.naam));
    EXPECT_EQ(model.verbindingen[2].naam, QString::fromUtf8(kExit.naam));
    EXPECT_EQ(model.gebieden[1].px_breed, kRoom.x1 - kRoom.x0); // snapped to the grid

    click(kRoomEdgeX, kRoomEdgeY);
    ASSERT_TRUE(model.gebieden[1].selected);
    type("ed_Gpersonen", kTypedPersonen);
    press("btn_toepassen");

    click(kDoorPickX, kDoorPickY);
    ASSERT_TRUE(model.verbindingen[1].selected);
    ASSERT_FALSE(model.gebieden[1].selected);
    const QString doorType = passage_choice(kDoorChoice);
    ASSERT_FALSE(doorType.isEmpty());
    choose("combo_Vtypeheen", doorType);
    type("ed_Vbreedheen", kTypedBreedte);
    press("btn_toepassen");
    // The chosen type computes like the one the door was drawn with, so only
    // the record shows that the panel stored it.
    EXPECT_EQ(model.verbindingen[1].typeheen, doorType);
    EXPECT_EQ(model.verbindingen[1].breedheen, kBreedte);

    const QString saved = folder.filePath(QStringLiteral("paneel.rvl"));
    ASSERT_TRUE(window.saveProjectTo(saved));
    const QString written = folder.filePath(QStringLiteral("geschreven.rvl"));
    const ProcessRun writer =
        run_process(QStringLiteral(RAVELIN_PYTHON), {QStringLiteral(RAVELIN_WRITE_PROJECT), written},
                    building_description());
    ASSERT_EQ(writer.exitCode, 0) << writer.err.toStdString();

    const QString savedResults = folder.filePath(QStringLiteral("paneel.json"));
    const QString writtenResults = folder.filePath(QStringLiteral("geschreven.json"));
    const ProcessRun fromPanel = calculate(saved, savedResults);
    const ProcessRun fromWriter = calculate(written, writtenResults);
    EXPECT_EQ(fromPanel.exitCode, 0) << fromPanel.out.toStdString() << fromPanel.err.toStdString();
    EXPECT_EQ(fromPanel.exitCode, fromWriter.exitCode);
    EXPECT_TRUE(fromPanel.err.isEmpty()) << fromPanel.err.toStdString();
    EXPECT_TRUE(fromWriter.err.isEmpty()) << fromWriter.err.toStdString();
    EXPECT_EQ(fromPanel.out, fromWriter.out);
    EXPECT_TRUE(fromPanel.out.contains(QStringLiteral("Aantal deuren    : \t   1\n")));
    EXPECT_TRUE(fromPanel.out.contains(QStringLiteral("Personen totaal  : \t  40\n"))) << fromPanel.out.toStdString();

    // Everybody leaves the room through the door and the building through the exit.
    const QJsonObject results = json_file(savedResults);
    EXPECT_EQ(results, json_file(writtenResults));
    EXPECT_EQ(last_step_value(results, "verbindingen", QString::fromUtf8(kDoor.naam), "passheen"), kPersonen);
    EXPECT_EQ(last_step_value(results, "gebieden", QString(), "personen"), kPersonen);
}

} // namespace
