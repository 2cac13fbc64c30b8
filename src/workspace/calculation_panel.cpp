/*
 * Builds the widgets with which a calculation is started, followed and browsed, and switches their
 * state on request. The constructor creates, names and lays them out; the other methods only
 * enable, show or empty them. No signals are connected here and no calculation state is kept, so
 * the public pointers are the way for the owner to do the wiring.
 */
#include "calculation_panel.h"

#include "calculation/rule_set.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include <utility>

namespace ravelin {

namespace {

// Hands the widget back with its own type, so that creating and naming it fit in one member
// initializer.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Read-only blocks typing, while setText from code still works and the text can be selected and
// copied.
QLineEdit* read_only_line(const char* name)
{
    auto* line = named(new QLineEdit, name);
    line->setReadOnly(true);
    return line;
}

} // namespace

CalculationPanel::CalculationPanel(QWidget* parent)
    : QWidget(parent),
      cbRekenmethode(named(new QComboBox, "cbRekenmethode")),
      all_btn_all(named(new QPushButton(QStringLiteral("Alle scenarios")), "all_btn_all")),
      een_btn_all(named(new QPushButton(QStringLiteral("1 scenario")), "een_btn_all")),
      btn_stop(named(new QPushButton(QStringLiteral("Stop")), "btn_stop")),
      ed_progress(read_only_line("ed_progress")),
      progressbar1(named(new QProgressBar, "progressbar1")),
      combo_brand(named(new QComboBox, "combo_brand")),
      lbl_uptodate(named(new QLabel(QStringLiteral("Resultaten niet up-to-date")), "lbl_uptodate")),
      TrackBar1(named(new QSlider(Qt::Horizontal), "TrackBar1")),
      lblTijd(named(new QLabel(QStringLiteral("00'00")), "lblTijd")),
      ed_result(read_only_line("ed_result"))
{
    setObjectName(QStringLiteral("panel_rekenen"));
    // What a screen reader says of the controls that carry no caption of their own.
    for (const auto& [control, name] : {std::pair<QWidget*, const char*>{cbRekenmethode, "Rekenmethode"},
                                        {ed_progress, "Voortgang"},
                                        {progressbar1, "Voortgang berekening"},
                                        {combo_brand, "Scenario"},
                                        {TrackBar1, "Tijdstap"},
                                        {lblTijd, "Tijd"},
                                        {ed_result, "Resultaat"}})
        control->setAccessibleName(QString::fromUtf8(name));
    cbRekenmethode->addItems(rekenmethode_items());
    cbRekenmethode->setCurrentIndex(0);
    all_btn_all->setToolTip(QStringLiteral("sneltoets \"T\""));
    een_btn_all->setToolTip(QStringLiteral("Sneltoets \"R\""));
    btn_stop->setVisible(false);
    progressbar1->setRange(0, 100);
    progressbar1->setValue(0);
    progressbar1->setTextVisible(false);
    lbl_uptodate->setStyleSheet(QStringLiteral("color: red"));
    // With minimum and maximum both 0 the slider has a single position and cannot be moved until a
    // higher maximum is set.
    TrackBar1->setRange(0, 0);
    // Page Up and Page Down then move one time step instead of Qt's default of 10.
    TrackBar1->setPageStep(1);

    // The widgets were created without a parent; placing them in this layout makes them children
    // of the panel, which then deletes them. Rows span three columns, except that the slider takes
    // two and leaves the third to the time label.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(cbRekenmethode, 0, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all_btn_all);
    buttons->addWidget(een_btn_all);
    buttons->addWidget(btn_stop);
    grid->addLayout(buttons, 1, 0, 1, 3);
    grid->addWidget(ed_progress, 2, 0, 1, 3);
    grid->addWidget(progressbar1, 3, 0, 1, 3);
    grid->addWidget(combo_brand, 4, 0, 1, 3);
    grid->addWidget(TrackBar1, 5, 0, 1, 2);
    grid->addWidget(lblTijd, 5, 2);
    grid->addWidget(lbl_uptodate, 6, 0, 1, 3);
    grid->addWidget(ed_result, 7, 0, 1, 3);
}

void CalculationPanel::setBusy(bool busy)
{
    // The casts give the braced list one element type; the loop could not deduce it from pointers
    // to different classes.
    for (QWidget* control : {static_cast<QWidget*>(combo_brand), static_cast<QWidget*>(TrackBar1),
                             static_cast<QWidget*>(een_btn_all), static_cast<QWidget*>(all_btn_all)})
        control->setEnabled(!busy);
    btn_stop->setEnabled(busy);
}

void CalculationPanel::showResultsOutdated(bool outdated)
{
    lbl_uptodate->setVisible(outdated);
}

void CalculationPanel::clearScenarios()
{
    combo_brand->clear();
    // Lowering the maximum pulls the position down as well: a slider at step 12 of 40 ends at 0
    // and emits valueChanged, so connected handlers run inside this call, when the scenario list
    // is already empty.
    TrackBar1->setMaximum(0);
}

} // namespace ravelin
