#pragma once

#include "calculation/generated_buildings.h"
#include "model/reporter.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace ravelin {

// "Trap automatisch genereren" (objectName "Tautotrapform"): the numbers of
// a quick stairwell. Every showing starts from the defaults, except the
// lobby choice, which carries over from the last closing (OK or Cancel), so
// the main window keeps one dialog for the program's run.
//
// objectNames: under "Gegevens trappenhuis" "Edit6" (storeys), "Edit9"
// (stairs per storey), "Edit1", "Edit3" (landings), "Edit4" (stair width),
// "Edit5" (steps), "Edit2" (door width), "ComboBox1" (its fire resistance),
// "CheckBox1" (phased evacuation); under "Op trap aangewezen gebied"
// "ed_Goppervlakte", "ed_Gpersonen", "cb_sluis" (lobby) and "Panel1" with
// "Edit7", "combo_Vbrandwh", "Edit8" (the lobby's area, door fire
// resistance and door width), shown exactly while "cb_sluis" is checked;
// "Button1" (OK, default) and "Button2" (Cancel).
//
// OK refuses, with a message on the reporter and the focus on the field,
// a field that is not a number (an empty one counts as 0; "." and "," both
// separate decimals), a number of storeys outside 2..100 and a number of
// stairs per storey outside 1..100; the dialog then stays open.
class QuickStairwellDialog : public QDialog {
public:
    explicit QuickStairwellDialog(Reporter& reporter, QWidget* parent = nullptr);

    // Shows the dialog modally; the values when OK was chosen.
    std::optional<SneltrapWaarden> choose();

private:
    void showDefaults();
    void acceptIfValid();
    std::optional<SneltrapWaarden> readFields();
    std::optional<int> wholeNumber(QLineEdit* field);
    std::optional<double> decimalNumber(QLineEdit* field);
    void refuse(QLineEdit* field, const QString& message);

    Reporter& reporter_;
    QLineEdit* Edit6_;
    QLineEdit* Edit9_;
    QLineEdit* Edit1_;
    QLineEdit* Edit3_;
    QLineEdit* Edit4_;
    QLineEdit* Edit5_;
    QLineEdit* Edit2_;
    QComboBox* ComboBox1_;
    QCheckBox* CheckBox1_;
    QLineEdit* ed_Goppervlakte_;
    QLineEdit* ed_Gpersonen_;
    QCheckBox* cb_sluis_;
    QWidget* Panel1_;
    QLineEdit* Edit7_;
    QComboBox* combo_Vbrandwh_;
    QLineEdit* Edit8_;
    bool sluis_ = true; // the lobby choice of the last closing
    std::optional<SneltrapWaarden> chosen_;
};

} // namespace ravelin
