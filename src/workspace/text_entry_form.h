#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QComboBox;

namespace ravelin {

// "Tekst invoeren": asks the text of a new label. The texts confirmed before
// are offered again in the list, so the main window keeps one form for the
// program's run. "herhaal font size" (on at first) says whether the next
// labels take the remembered label height.
//
// objectNames: "combo_tekst" (editable), "cb_herhaalfont", "btn_ok", "btn_annuleer".
class TextEntryForm : public QDialog {
public:
    explicit TextEntryForm(QWidget* parent = nullptr);

    // Shows the form modally; the confirmed text, or nothing when the user
    // cancelled or confirmed an empty text.
    std::optional<QString> askText();

    bool repeatFontSize() const;

    // Offers a text again the next time: a confirmed text, or the text of a
    // label selected in the drawing.
    void remember(const QString& text);

private:
    QComboBox* combo_tekst_;
    QCheckBox* cb_herhaalfont_;
};

} // namespace ravelin
