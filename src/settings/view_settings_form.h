#pragma once

#include "display_settings.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <variant>

class QCheckBox;
class QLineEdit;

namespace ravelin {

// The view settings file in the program's per-user data folder.
inline constexpr char kSettingsFileName[] = "ravelin_settings.ini";

// A line-width field holds tenths: "10" is a width of 1.0. A value of 0 or
// less, or a field that holds no number, gives the thinnest width, 0.1.
double line_width_from_field(const QString& text);
// A font-size field holds the size itself; 0 or less (or no number) gives 1.
int font_size_from_field(const QString& text);

// "Beeld instellingen": which names and numbers the drawing shows, line widths
// and text sizes of areas and connections, floor-plan locking, label
// backgrounds and whether connections follow a moved area; it also lists the
// program's keyboard shortcuts. A tool window that stays on top of its parent
// and lives as long as the main window: closing it only hides it.
//
// The controls are the stored state. Every click on a check box and every
// edit of a field copies them into the display settings and hands those to
// the apply handler, which redraws the model at once.
class ViewSettingsForm : public QWidget {
public:
    explicit ViewSettingsForm(QWidget* parent = nullptr);

    // The display settings as the controls stand.
    DisplaySettings settings() const;

    // Called with the new display settings after every change on the form.
    void setApplyHandler(std::function<void(const DisplaySettings&)> handler);
    // Gives the drawing window the focus: after the form was shown or hidden
    // and when the mouse leaves the form.
    void setFocusHandler(std::function<void()> handler);

    // Reads the settings file written at the previous exit. Its first line
    // must contain "bestandsversie"; up to 14 lines follow. A missing file or
    // another first line leaves the controls as they are (false). In every
    // case the apply step runs once afterwards.
    bool readSettingsFile(const QString& path);
    // Writes the 15 lines of the settings file; false when it could not be
    // written, in which case a previous file stays as it was.
    bool writeSettingsFile(const QString& path) const;

    // "Formulier openen" and F5: hides the form when it is visible, shows it
    // otherwise, then gives the drawing window the focus.
    void toggle();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // One line of the settings file after its header.
    using FileLine = std::variant<QCheckBox*, QLineEdit*>;
    static constexpr int kFileLines = 14;

    void createControls();
    void layOutControls();
    void connectApplyStep();
    void watchControls();
    // The file's lines in their order: the one place of that order.
    std::array<FileLine, kFileLines> fileLines() const;
    void apply();
    void giveDrawingFocus();
    // F5 and Esc hide the form; true when the key was taken.
    bool takeHideKey(QEvent* event);

    QCheckBox* cb_gebiednamen_ = nullptr;
    QCheckBox* cb_verbindingnamen_ = nullptr;
    QCheckBox* cb_trapnamen_ = nullptr;
    QCheckBox* cbVRnamen_ = nullptr;
    QCheckBox* cb_gebiedaantal_ = nullptr;
    QCheckBox* cb_verbindingaantal_ = nullptr;
    QCheckBox* cb_stappass_ = nullptr;
    QCheckBox* cbLockPlattegronden_ = nullptr;
    QCheckBox* cbTekstAchtergrond_ = nullptr;
    QCheckBox* cbVerbindingHandhaven_ = nullptr;
    QLineEdit* edLijnDikteG_ = nullptr;
    QLineEdit* edLijnDikteV_ = nullptr;
    QLineEdit* edfontsizeG_ = nullptr;
    QLineEdit* edFontsizeV_ = nullptr;

    std::function<void(const DisplaySettings&)> applyHandler_;
    std::function<void()> focusHandler_;
};

} // namespace ravelin
