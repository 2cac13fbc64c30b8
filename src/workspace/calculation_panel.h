#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;

namespace ravelin {

// The calculation panel under the property panel: the rule set, the buttons
// that compute all scenarios or the one on display, the stop button and the
// progress of a running calculation, and the scenario list and time slider
// with which the results are browsed.
class CalculationPanel : public QWidget {
public:
    explicit CalculationPanel(QWidget* parent = nullptr);

    // While busy only "Stop" can be pressed.
    void setBusy(bool busy);
    // Shows or hides the red "Resultaten niet up-to-date".
    void showResultsOutdated(bool outdated);
    // After a model change: no scenarios to browse.
    void clearScenarios();

    QComboBox* cbRekenmethode;
    QPushButton* all_btn_all;  // "Alle scenarios"
    QPushButton* een_btn_all;  // "1 scenario"
    QPushButton* btn_stop;
    QLineEdit* ed_progress;
    QProgressBar* progressbar1;
    QComboBox* combo_brand;    // the computed scenarios
    QLabel* lbl_uptodate;
    QSlider* TrackBar1;        // the time step on display
    QLabel* lblTijd;
    QLineEdit* ed_result;
};

} // namespace ravelin
