#pragma once

// What the report is asked to hold: the check boxes of the options dialog,
// the scenarios with their check states, and the document's owner password.

#include <QString>

#include <vector>

namespace ravelin {

// The owner password of the report's encryption when the program's settings
// give none. The file opens without a password; the owner password only
// guards against editing.
inline const QString kStandaardEigenaarWachtwoord = QStringLiteral("pqwuetoizbvmxncwqoeuryzt");

// One item of the dialog's scenario list: the text of `combo_brand` and
// whether it is checked.
struct ScenarioKeuze {
    QString tekst;
    bool gekozen = true;
};

struct ReportOptions {
    bool invoer = true;          // `cb_invoer` "Invoer gegevens": the three input tables
    bool rekenresultaten = true; // `cb_scenarios` "Rekenresultaten": the result tables
    bool figuren = true;         // `cb_figuur` "Figuren rekenmodel"
    bool annotaties = true;      // `cbAnnotaties` "Model gegevens in extra figuur"
    bool plattegronden = true;   // `cbPlattegronden` "Plattegronden (bitmaps)"
    bool lt100 = true;           // `cb_LT100` "Figuur hulpmiddel paniekbeslag"
    bool viewinstelling = false; // `cb_viewinstelling` "Gebruik instellingen tekenscherm"
    std::vector<ScenarioKeuze> keuzelijst; // `keuzelijst`, in list order
    // Loaded from the program's settings; never shown or logged.
    QString eigenaarwachtwoord = kStandaardEigenaarWachtwoord;
};

} // namespace ravelin
