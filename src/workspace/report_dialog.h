#pragma once

#include "report/report_options.h"

#include <QDialog>
#include <QStringList>

#include <optional>
#include <vector>

class QCheckBox;
class QListWidget;
class QWidget;

namespace ravelin {

// "printformulier": what the report holds, and which computed scenarios it
// shows. The main window keeps one dialog for the program's run, so the
// check boxes and the check states of the scenarios carry over from one
// report to the next.
//
// objectNames: "Label1", "CheckBox1" (the main page, always on), "cb_invoer",
// "cb_scenarios", "cb_figuur" with the figure options in "Panel1":
// "cbAnnotaties", "cbPlattegronden", "cb_LT100", "cb_viewinstelling",
// "Label2"; the check list "keuzelijst"; the buttons "Button1" (OK),
// "Button2" (Cancel) and "Button3" (selecteer alles/niets).
class ReportDialog : public QDialog {
public:
    explicit ReportDialog(QWidget* parent = nullptr);

    // Shows the dialog modally for these computed scenarios (none while the
    // results are not valid); the options when OK was chosen. The options'
    // `keuzelijst` holds the listed scenarios with their check states.
    std::optional<ReportOptions> choose(const QStringList& scenarios, bool resultsValid);

private:
    void fillScenarioList(const QStringList& scenarios, bool resultsValid);
    std::vector<ScenarioKeuze> listedScenarios() const;
    void toggleAllScenarios();
    ReportOptions chosenOptions() const;

    QCheckBox* cb_invoer_;
    QCheckBox* cb_scenarios_;
    QCheckBox* cb_figuur_;
    QWidget* panel1_;
    QCheckBox* cbAnnotaties_;
    QCheckBox* cbPlattegronden_;
    QCheckBox* cb_LT100_;
    QCheckBox* cb_viewinstelling_;
    QListWidget* keuzelijst_;
    // The scenarios and check states of the last closing, matched by position.
    std::vector<ScenarioKeuze> remembered_;
};

} // namespace ravelin
