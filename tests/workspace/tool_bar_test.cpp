/*
 * Checks the tool bar of the main window as the user sees it: captions and their order, icons, and
 * tooltips. The fixture builds a window and copies the data of its buttons once into plain
 * records, which the tests then read without touching the window again. Icons are rendered to
 * images at a fixed size, so they can be measured and compared by their pixels.
 */
#include "workspace/main_window.h"

#include "support/scripted_chooser.h"
#include "support/scripted_reporter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QToolBar>
#include <QToolButton>

using namespace ravelin;

namespace {

constexpr int kIconSide = 16;

// A button of the tool bar as the user meets it.
struct ToolBarButton {
    QString caption;
    QString toolTip;
    QImage picture; // the icon at the tool bar's size
    Qt::ToolButtonStyle style = Qt::ToolButtonIconOnly;
};

// Keeps the order of the bar and skips separators and widgets that are not tool buttons. Without a
// tool bar the list is empty.
std::vector<ToolBarButton> tool_bar_buttons(MainWindow& window)
{
    auto* bar = window.findChild<QToolBar*>();
    std::vector<ToolBarButton> buttons;
    if (!bar)
        return buttons;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        if (!button)
            continue;
        buttons.push_back({button->text(), button->toolTip(),
                           button->icon().pixmap(QSize(kIconSide, kIconSide)).toImage(), button->toolButtonStyle()});
    }
    return buttons;
}

// The share of the picture's pixels that are not transparent.
double covered_share(const QImage& picture)
{
    // A null picture counts as uncovered, which also avoids dividing by zero below.
    if (picture.isNull())
        return 0;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    int covered = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            covered += qAlpha(argb.pixel(x, y)) > 0 ? 1 : 0;
    // For a picture of 16 by 16, 64 visible pixels give 64 / 256 = 0.25.
    return double(covered) / (argb.width() * argb.height());
}

class ToolBarTest : public ::testing::Test {
protected:
    ScriptedReporter reporter;
    ScriptedChooser chooser;
    MainWindow window{&reporter, &chooser};
    // Declared after the window, because it is filled from it during construction.
    std::vector<ToolBarButton> buttons = tool_bar_buttons(window);
};

TEST_F(ToolBarTest, TheButtonsKeepTheirCaptionsInTheirOrder)
{
    QStringList captions;
    for (const ToolBarButton& button : buttons)
        captions << button.caption;
    EXPECT_EQ(captions, (QStringList{"gebied", "gebied", "trappenhuis", "trappenhuis", "verbinding", "uitgang", "text",
                                     "Sneltrap", "[] -> O", "copie", "verplaats", "zoom", "> 100"}));
}

TEST_F(ToolBarTest, EveryButtonShowsAPictureBesideItsCaptionAndHasATooltipOfItsOwn)
{
    // Without buttons the loop would check nothing and the test would pass.
    ASSERT_FALSE(buttons.empty());
    for (const ToolBarButton& button : buttons) {
        SCOPED_TRACE(button.caption.toStdString());
        EXPECT_EQ(button.style, Qt::ToolButtonTextBesideIcon);
        EXPECT_EQ(button.picture.size(), QSize(kIconSide, kIconSide));
        // Drawn, not an empty square.
        EXPECT_GT(covered_share(button.picture), 0.2);
        // A tooltip of its own: without one Qt shows the caption again.
        EXPECT_FALSE(button.toolTip.isEmpty());
        // Compared with the caption because Qt falls back on that, so a tooltip that is merely not
        // empty proves nothing.
        EXPECT_NE(button.toolTip, button.caption);
    }
}

TEST_F(ToolBarTest, NoTwoButtonsShareAPictureOrATooltip)
{
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Starting at i + 1 compares each pair once and no button with itself.
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            SCOPED_TRACE(buttons[i].caption.toStdString() + " / " + buttons[j].caption.toStdString() + " at "
                         + std::to_string(i) + ", " + std::to_string(j));
            EXPECT_NE(buttons[i].toolTip, buttons[j].toolTip);
            // Both pictures get the same format first, so that the pixels decide and not the way
            // they are stored.
            EXPECT_NE(buttons[i].picture.convertToFormat(QImage::Format_ARGB32),
                      buttons[j].picture.convertToFormat(QImage::Format_ARGB32));
        }
    }
}

TEST_F(ToolBarTest, TheTooltipsTellPolygonFromRectangleForAreasAndStairParts)
{
    // The two captions each occur twice on the bar, so the tooltip has to tell the buttons apart;
    // the order is checked too.
    QStringList pairTips;
    for (const ToolBarButton& button : buttons) {
        if (button.caption == QStringLiteral("gebied") || button.caption == QStringLiteral("trappenhuis"))
            pairTips << button.toolTip;
    }
    EXPECT_EQ(pairTips, (QStringList{"gebied (veelhoek)", "gebied (rechthoek)", "trappenhuis (veelhoek)",
                                     "trappenhuis (rechthoek)"}));
}

} // namespace
