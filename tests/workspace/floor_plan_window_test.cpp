// Floor plans in the program: imported through "Import pdf/bitmap", inverted
// with key I, and placed again when the project is opened.

#include "workspace/main_window.h"

#include "floorplans/engine_lookup.h"
#include "support/plan_pdf.h"
#include "support/scripted_chooser.h"
#include "support/scripted_reporter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace ravelin;

namespace {

// The defaulted comparison is exact, without a tolerance, so a coordinate that changes slightly
// through saving and opening makes the tests fail.
struct Placement {
    double x, y, w, h;
    bool operator==(const Placement&) const = default;
};

// Lets GoogleTest print the numbers when two lists of placements differ.
std::ostream& operator<<(std::ostream& out, const Placement& p)
{
    return out << "(" << p.x << ", " << p.y << ", " << p.w << " x " << p.h << ")";
}

class FloorPlanWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QFile::copy makes no folders, so the target folder must be there first. Working on a
        // copy keeps the example as it is, since saving and importing write into the project's
        // folder.
        QDir(folder.path()).mkpath(QStringLiteral("project"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(RAVELIN_EXAMPLES "/kantoor4.rvl"), project));
        window.show();
        ASSERT_TRUE(window.openProject(project));
    }

    // The file is set before the action is triggered, because the trigger runs the import at once
    // and the chooser is asked during it. Without a matching action nothing happens, and the
    // caller's count of plans shows it.
    void importPlan(const QString& file)
    {
        chooser.floorPlan = file;
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == QLatin1String("Import pdf/bitmap"))
                action->trigger();
    }

    // Where each floor plan lies, as the record says and as its reference in the drawing shows it.
    std::vector<Placement> recorded()
    {
        std::vector<Placement> placements;
        for (const Tfiguur& plan : window.model().figuren)
            placements.push_back({plan.x, plan.y, plan.w, plan.h});
        return placements;
    }
    std::vector<Placement> drawn()
    {
        std::vector<Placement> placements;
        for (const Tfiguur& plan : window.model().figuren) {
            const PXHANDLE reference = entity_by_id(window.drawing(), plan.refid);
            // Does not stop the loop, so a missing reference is reported by plan name and the
            // remaining plans are still looked at.
            EXPECT_NE(reference, 0) << plan.naam.toStdString();
            placements.push_back({pxPropGetFloat(reference, PX_PROP_IMAGEREF_X), pxPropGetFloat(reference, PX_PROP_IMAGEREF_Y),
                                  pxPropGetFloat(reference, PX_PROP_IMAGEREF_WIDTH),
                                  pxPropGetFloat(reference, PX_PROP_IMAGEREF_HEIGHT)});
        }
        return placements;
    }

    QTemporaryDir folder;
    // Built from the folder, which must therefore be declared above it.
    const QString project = folder.filePath(QStringLiteral("project/kantoor.rvl"));
    ScriptedReporter reporter = quiet_reporter();
    ScriptedChooser chooser;
    // Declared last: it takes pointers to the reporter and the chooser, and members are destroyed
    // in reverse order, so the window goes before them.
    MainWindow window{&reporter, &chooser};
};

TEST_F(FloorPlanWindowTest, ImportedPagesArePlacedAgainWhereTheyWereAfterSavingAndOpening)
{
    const QString pdf = folder.filePath(QStringLiteral("plan.pdf"));
    // Two pages give two records and two pictures, numbered from 1 and stored beside the project
    // file.
    write_plan_pdf(pdf, QPageSize::A4, 2);
    importPlan(pdf);
    ASSERT_EQ(window.model().figuren.count(), 2) << reporter.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("project/plan_p1.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("project/plan_p2.jpg"))));
    EXPECT_TRUE(window.isModified());
    // A copy of the values, which stays valid for comparison after the model has been emptied and
    // read again.
    const std::vector<Placement> placed = recorded();
    // Rules out that the comparisons below succeed merely because the widths are zero.
    EXPECT_GT(placed[0].w, 0);
    EXPECT_EQ(drawn(), placed);

    ASSERT_TRUE(window.saveProject());
    // Empties the model, so the two plans found after opening must come from the saved project.
    ASSERT_TRUE(window.newProject());
    EXPECT_EQ(window.model().figuren.count(), 0);
    ASSERT_TRUE(window.openProject(project));
    ASSERT_EQ(window.model().figuren.count(), 2);
    EXPECT_EQ(recorded(), placed);
    EXPECT_EQ(drawn(), placed);
}

TEST_F(FloorPlanWindowTest, KeyIInvertsTheSelectedPlanAndAgainGoesBackToThePlainPicture)
{
    const QString pdf = folder.filePath(QStringLiteral("plan.pdf"));
    write_plan_pdf(pdf, QPageSize::A4, 1);
    importPlan(pdf);
    ASSERT_EQ(window.model().figuren.count(), 1);
    const QString plain = window.model().figuren[1].naam;
    // Reads the record again on each call, so the reference id is the current one. The plan is
    // selected first because the key works on the selection, and the key goes to the widget inside
    // the drawing panel.
    const auto invert = [this] {
        const Tfiguur& plan = window.model().figuren[1];
        pxBlockSelectEnt(model_space(window.drawing()), entity_by_id(window.drawing(), plan.refid), PX_TRUE);
        QTest::keyClick(window.drawingPanel()->findChild<QWidget*>(), Qt::Key_I);
    };

    invert();
    EXPECT_EQ(window.model().figuren[1].naam.toStdString(),
              folder.filePath(QStringLiteral("project/plan_p1_invert.jpg")).toStdString());
    EXPECT_TRUE(QFileInfo::exists(window.model().figuren[1].naam));
    // The second press brings back the first name in the same record; the count stays 1, so the
    // inverted picture replaces the plain one and is not added beside it.
    invert();
    EXPECT_EQ(window.model().figuren[1].naam.toStdString(), plain.toStdString());
    EXPECT_EQ(window.model().figuren.count(), 1);
}

TEST_F(FloorPlanWindowTest, AnUnsavedProjectTakesNoFloorPlanAndADamagedPdfNone)
{
    ASSERT_TRUE(window.newProject());
    // No plan.pdf is written in this test, yet the message is about saving: the refusal comes
    // before the file matters.
    importPlan(folder.filePath(QStringLiteral("plan.pdf")));
    EXPECT_EQ(reporter.messages, QStringList{QStringLiteral("Sla het model eerst op, voordat u een bitmap opent")});

    ASSERT_TRUE(window.openProject(project));
    const QString damaged = folder.filePath(QStringLiteral("kapot.pdf"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A valid header with nothing usable after it, so the file is recognisable as a pdf but has no
    // page to import.
    file.write("%PDF-1.4\nniet meer dan dit");
    file.close();
    // Drops the message from the first half, so the count of 1 belongs to the damaged file.
    reporter.messages.clear();
    importPlan(damaged);
    EXPECT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(window.model().figuren.count(), 0);
}

} // namespace
