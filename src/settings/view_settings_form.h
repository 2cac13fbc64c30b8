#pragma once

#include "model/display_settings.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;

namespace ravelin {

// "Beeld instellingen": which names and numbers the drawing shows, line widths
// and text sizes of areas and connections, floor-plan locking, label
// backgrounds and whether connections follow a moved area; it also lists the
// program's keyboard shortcuts. A tool window that stays on top of its parent
// and lives as long as the main window: closing it only hides it.
//
// The form only edits display settings: the owner hands them in (at start-up,
// as read from the settings file) and takes them back. The controls are the
// stored state. Every click on a check box and every edit of a field copies
// them into the display settings and hands those to the apply handler, which
// redraws the model at once.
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

    // Puts the settings on the controls, then runs the apply step once, so
    // the owner holds the settings as the form shows them.
    void setSettings(const DisplaySettings& settings);

    // "Formulier openen" and F5: hides the form when it is visible, shows it
    // otherwise, then gives the drawing window the focus.
    void toggle();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // A check box with the setting it switches.
    struct BoxSetting {
        QCheckBox* box;
        bool DisplaySettings::*setting;
    };

    void createControls();
    // Puts the settings on the controls without the apply step.
    void showSettings(const DisplaySettings& settings);
    void layOutControls();
    void connectApplyStep();
    void watchControls();
    // The one place where a check box is tied to its setting.
    std::array<BoxSetting, 10> boxSettings() const;
    std::array<QLineEdit*, 4> fields() const;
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
