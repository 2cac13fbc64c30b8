/*
 * Shows the display settings as check boxes and short number fields and reports each change at
 * once. The controls themselves hold the state: settings() reads them anew and showSettings()
 * writes them. A user's edit runs apply(), which hands a complete DisplaySettings to the apply
 * handler; setSettings() does the same after filling the controls from code. Keys reach
 * takeHideKey() by two ways, through event() for the form and through eventFilter() for its
 * controls, so F5 and Escape hide the form wherever its focus is. A second handler gives the focus
 * back to the drawing.
 */
#include "view_settings_form.h"

#include "model/display_settings_file.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace ravelin {

namespace {

// The keyboard shortcuts listed on the form; the keys themselves are handled
// by the main window and the drawing engine.
const char* const kShortcutsBeforeFloorPlans[] = {
    "F2   Ortho snap (aan/uit)",
    "F3   Snap to objects (aan/uit)",
    "F5   Instellingen formulier (aan/uit)",
    "F7   Grid zichtbaar (aan/uit)",
    "F9   Snap to grid (aan/uit)",
    "B  Brand in geselecteerde gebied  (aan/uit)",
    "R  Reken geselecteerde brand door",
    "T  Reken alle brandscenario's door",
    "Bekijken resultaten (tijdstappen) :",
    "Home:           Eerste tijdstap       (=S)",
    "End :             Laatste tijdstap",
    "Spatie:          Volgende tijdstap  (=D)",
    "Ctrl+Spatie:  Vorige tijdstap       (=A)",
};
// This text stands apart from the two lists because its label gets an object name of its own.
const char kFloorPlansShortcut[] = "P   Plattegronden zichtbaar (aan/uit)";
const char* const kShortcutsAfterFloorPlans[] = {
    "I    Inverteer Plattegronden  (grijstinten)",
    "Ctrl+F9   Zoeken objecten (op naam)",
};

QCheckBox* check_box(const char* name, const char* caption, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLineEdit* field(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(kSettingsFieldLength);
    // The width fits four digits in the current font, plus 12 pixels for the frame and margins.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    return edit;
}

QLabel* label(const char* text, QWidget* parent)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

QGroupBox* group(const char* title, QLayout* layout, QWidget* parent)
{
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    // setLayout makes the box the parent of the widgets in the layout, so the parent they were
    // created with is only a temporary one.
    box->setLayout(layout);
    return box;
}

// "Gebied" and "Verbinding" with their fields, under a section title.
QGroupBox* field_pair(const char* title, QLineEdit* area, QLineEdit* connection, QWidget* parent)
{
    auto* rows = new QFormLayout;
    rows->addRow(label("Gebied", parent), area);
    rows->addRow(label("Verbinding", parent), connection);
    return group(title, rows, parent);
}

} // namespace

// The order matters: createControls() sets the pointers that all later steps use. Filling in the
// defaults calls no handler, since none can be set yet. With Qt::Tool the form is a small window
// of its own, even when it has a parent.
ViewSettingsForm::ViewSettingsForm(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Beeld instellingen"));
    createControls();
    showSettings(DisplaySettings());
    layOutControls();
    connectApplyStep();
    watchControls();
}

void ViewSettingsForm::createControls()
{
    cb_gebiednamen_ = check_box("cb_gebiednamen", "Gebied", this);
    cb_verbindingnamen_ = check_box("cb_verbindingnamen", "Verbindingen", this);
    cb_trapnamen_ = check_box("cb_trapnamen", "Trappenhuis", this);
    cbVRnamen_ = check_box("cbVRnamen", "Vluchtroute", this);
    cb_gebiedaantal_ = check_box("cb_gebiedaantal", "Aanwezig", this);
    cb_verbindingaantal_ = check_box("cb_verbindingaantal", "Passant", this);
    cb_stappass_ = check_box("cb_stappass", "Passant/tijdstap", this);
    // The box is hidden but stays in boxSettings(), so its setting still passes unchanged from
    // showSettings() to settings(). An explicit hide also holds when the form itself is shown.
    cb_stappass_->setVisible(false);
    cbLockPlattegronden_ = check_box("cbLockPlattegronden", "Lock plattegronden (niet selecteerbaar)", this);
    cbTekstAchtergrond_ = check_box("cbTekstAchtergrond", "Tekst achtergrond toevoegen (ondoorzichtig)", this);
    cbVerbindingHandhaven_ =
        check_box("cbVerbindingHandhaven", "Verbinding handhaven bij verschuiven gebied", this);
    edLijnDikteG_ = field("edLijnDikteG", this);
    edLijnDikteV_ = field("edLijnDikteV", this);
    edfontsizeG_ = field("edfontsizeG", this);
    edFontsizeV_ = field("edFontsizeV", this);
}

void ViewSettingsForm::layOutControls()
{
    auto* names = new QVBoxLayout;
    for (QCheckBox* box : {cb_gebiednamen_, cb_verbindingnamen_, cb_trapnamen_, cbVRnamen_})
        names->addWidget(box);
    auto* numbers = new QVBoxLayout;
    for (QCheckBox* box : {cb_gebiedaantal_, cb_verbindingaantal_, cb_stappass_})
        numbers->addWidget(box);
    // This column has fewer visible boxes than the one beside it; the stretch takes up the spare
    // height and keeps them at the top.
    numbers->addStretch();
    auto* visibility = new QHBoxLayout;
    visibility->addWidget(group("Zichtbaarheid namen:", names, this));
    visibility->addWidget(group("Zichtbaarheid personen/aantallen", numbers, this));

    auto* sizes = new QHBoxLayout;
    sizes->addWidget(field_pair("Lijndikte", edLijnDikteG_, edLijnDikteV_, this));
    sizes->addWidget(field_pair("Tekstgrootte", edfontsizeG_, edFontsizeV_, this));

    auto* shortcuts = new QVBoxLayout;
    shortcuts->setSpacing(2);
    for (const char* text : kShortcutsBeforeFloorPlans)
        shortcuts->addWidget(label(text, this));
    QLabel* floorPlans = label(kFloorPlansShortcut, this);
    floorPlans->setObjectName(QStringLiteral("lbl_plattegrond"));
    shortcuts->addWidget(floorPlans);
    for (const char* text : kShortcutsAfterFloorPlans)
        shortcuts->addWidget(label(text, this));

    auto* form = new QVBoxLayout(this);
    form->addLayout(visibility);
    for (QCheckBox* box : {cbLockPlattegronden_, cbTekstAchtergrond_, cbVerbindingHandhaven_})
        form->addWidget(box);
    form->addLayout(sizes);
    form->addWidget(group("", shortcuts, this));
    // The window takes exactly the size its layout asks for and cannot be resized by the user.
    form->setSizeConstraint(QLayout::SetFixedSize);
}

// clicked and textEdited are sent for the user's actions, not for setChecked() or setText().
// showSettings() can therefore fill all controls without a call of apply() for each one, and with
// toggled or textChanged the handler would see half-filled settings.
void ViewSettingsForm::connectApplyStep()
{
    for (const BoxSetting& entry : boxSettings())
        connect(entry.box, &QCheckBox::clicked, this, [this] { apply(); });
    for (QLineEdit* edit : fields())
        connect(edit, &QLineEdit::textEdited, this, [this] { apply(); });
}

// The form sees the keys of its controls before they do.
void ViewSettingsForm::watchControls()
{
    for (const BoxSetting& entry : boxSettings())
        entry.box->installEventFilter(this);
    for (QLineEdit* edit : fields())
        edit->installEventFilter(this);
}

// The one table that ties each check box to its member of DisplaySettings. Reading, showing,
// connecting and key watching all loop over it, so a new box needs a row here, a larger array
// size, and its creation and place in the layout.
std::array<ViewSettingsForm::BoxSetting, 10> ViewSettingsForm::boxSettings() const
{
    return {{{cb_gebiednamen_, &DisplaySettings::areaNames},
             {cb_verbindingnamen_, &DisplaySettings::connectionNames},
             {cb_trapnamen_, &DisplaySettings::stairNames},
             {cbVRnamen_, &DisplaySettings::routeNames},
             {cb_gebiedaantal_, &DisplaySettings::personsPresent},
             {cb_verbindingaantal_, &DisplaySettings::passages},
             {cb_stappass_, &DisplaySettings::passagesPerStep},
             {cbLockPlattegronden_, &DisplaySettings::floorPlansLocked},
             {cbTekstAchtergrond_, &DisplaySettings::textBackground},
             {cbVerbindingHandhaven_, &DisplaySettings::keepConnections}}};
}

// Unlike the boxes, the fields carry no link to their setting, because line widths and font sizes
// are converted by different functions. A new field therefore also needs a line in settings() and
// one in showSettings().
std::array<QLineEdit*, 4> ViewSettingsForm::fields() const
{
    return {edLijnDikteG_, edLijnDikteV_, edfontsizeG_, edFontsizeV_};
}

DisplaySettings ViewSettingsForm::settings() const
{
    DisplaySettings settings;
    // `entry.setting` is a pointer to a member, and the expression reads as
    // settings.*(entry.setting). For the row of cb_trapnamen_ it sets settings.stairNames.
    for (const BoxSetting& entry : boxSettings())
        settings.*entry.setting = entry.box->isChecked();
    settings.areaLineWidth = line_width_from_field(edLijnDikteG_->text());
    settings.connectionLineWidth = line_width_from_field(edLijnDikteV_->text());
    settings.areaFontSize = font_size_from_field(edfontsizeG_->text());
    settings.connectionFontSize = font_size_from_field(edFontsizeV_->text());
    return settings;
}

void ViewSettingsForm::setApplyHandler(std::function<void(const DisplaySettings&)> handler)
{
    applyHandler_ = std::move(handler);
}

void ViewSettingsForm::setFocusHandler(std::function<void()> handler)
{
    focusHandler_ = std::move(handler);
}

// The handler is called once, after all controls have their new values, and gets what settings()
// reads back from them. Numbers thus make a round trip through the text of their fields.
void ViewSettingsForm::setSettings(const DisplaySettings& settings)
{
    showSettings(settings);
    apply();
}

void ViewSettingsForm::showSettings(const DisplaySettings& settings)
{
    for (const BoxSetting& entry : boxSettings())
        entry.box->setChecked(settings.*entry.setting);
    edLijnDikteG_->setText(line_width_field(settings.areaLineWidth));
    edLijnDikteV_->setText(line_width_field(settings.connectionLineWidth));
    edfontsizeG_->setText(font_size_field(settings.areaFontSize));
    edFontsizeV_->setText(font_size_field(settings.connectionFontSize));
}

// The drawing gets the focus in both directions, so that its keys keep working right after the
// form appears.
void ViewSettingsForm::toggle()
{
    setVisible(!isVisible());
    giveDrawingFocus();
}

// Until a handler is set, changes stay in the controls and are reported to nobody; setting a
// handler does not call it.
void ViewSettingsForm::apply()
{
    if (applyHandler_)
        applyHandler_(settings());
}

void ViewSettingsForm::giveDrawingFocus()
{
    if (focusHandler_)
        focusHandler_();
}

// Returns true when the event is used up and must go no further. Presses are swallowed as well,
// although only the release acts. While F5 is held down, the repeated presses and releases are
// swallowed too; the final release, which is no auto-repeat, hides the form. Once the form is
// hidden these keys pass through.
bool ViewSettingsForm::takeHideKey(QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // The cast is valid only because the test above has left just the two key event types.
    const auto* key = static_cast<const QKeyEvent*>(event);
    if ((key->key() != Qt::Key_F5 && key->key() != Qt::Key_Escape) || !isVisible())
        return false;
    // The form hides when the key comes up, so that the release cannot reach
    // the main window afterwards, where F5 would show the form again.
    if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat()) {
        hide();
        // This comes after hide(), so the drawing gets the focus when the form is already gone.
        giveDrawingFocus();
    }
    return true;
}

// Handles keys sent to the form itself, before QWidget sorts them into its key handlers. Keys sent
// to a control come through eventFilter() first.
bool ViewSettingsForm::event(QEvent* event)
{
    return takeHideKey(event) || QWidget::event(event);
}

bool ViewSettingsForm::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a field selects its whole text, also when the entry was a
    // click, which places the cursor after the focus arrived.
    if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    // The focus event still goes on to the field, which needs it to show its cursor; only the hide
    // keys are held back.
    return takeHideKey(event) || QWidget::eventFilter(watched, event);
}

// Moving the mouse pointer off the form is enough to hand the keyboard back to the drawing, even
// while a field is being edited. What was typed is not lost, because each edit has already been
// applied.
void ViewSettingsForm::leaveEvent(QEvent* event)
{
    giveDrawingFocus();
    QWidget::leaveEvent(event);
}

} // namespace ravelin
