#include "view_settings_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace ravelin {

namespace {

// One line of the settings file after its header: a check box or a field.
using FileLine = std::variant<QCheckBox*, QLineEdit*>;

const QString kFileHeader = QStringLiteral("bestandsversie : 2022");
const QString kFileMarker = QStringLiteral("bestandsversie");
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// The fields hold at most two characters: tenths of a line width or a font size.
constexpr int kFieldCharacters = 2;

// The thinnest line width, for a field of 0 or less.
constexpr double kThinnestLineWidth = 0.1;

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
const char kFloorPlansShortcut[] = "P   Plattegronden zichtbaar (aan/uit)";
const char* const kShortcutsAfterFloorPlans[] = {
    "I    Inverteer Plattegronden  (grijstinten)",
    "Ctrl+F9   Zoeken objecten (op naam)",
};

QCheckBox* check_box(const char* name, const char* caption, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

QLineEdit* field(const char* name, const char* text, QWidget* parent)
{
    auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(kFieldCharacters);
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

// The integer a field holds; 0 when it holds none.
int field_value(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

QString line_text(const FileLine& line)
{
    if (QCheckBox* const* box = std::get_if<QCheckBox*>(&line))
        return (*box)->isChecked() ? kTrue : kFalse;
    return std::get<QLineEdit*>(line)->text();
}

// A check box is checked exactly when its line contains "true"; a field takes
// the line as it stands.
void take_line(const FileLine& line, const QString& text)
{
    if (QCheckBox* const* box = std::get_if<QCheckBox*>(&line))
        (*box)->setChecked(text.contains(kTrue));
    else
        std::get<QLineEdit*>(line)->setText(text);
}

// Takes the lines after a header that contains "bestandsversie", as far as
// the file goes; false without such a header.
template <class Lines>
bool take_file_lines(QIODevice& file, const Lines& lines)
{
    QTextStream stream(&file);
    if (stream.atEnd() || !stream.readLine().contains(kFileMarker))
        return false;
    for (const FileLine& line : lines) {
        if (stream.atEnd())
            break;
        take_line(line, stream.readLine());
    }
    return true;
}

} // namespace

double line_width_from_field(const QString& text)
{
    const double width = field_value(text) / 10.0;
    return width > 0 ? width : kThinnestLineWidth;
}

int font_size_from_field(const QString& text)
{
    const int size = field_value(text);
    return size > 0 ? size : 1;
}

ViewSettingsForm::ViewSettingsForm(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Beeld instellingen"));
    createControls();
    layOutControls();
    connectApplyStep();
    watchControls();
}

void ViewSettingsForm::createControls()
{
    cb_gebiednamen_ = check_box("cb_gebiednamen", "Gebied", true, this);
    cb_verbindingnamen_ = check_box("cb_verbindingnamen", "Verbindingen", true, this);
    cb_trapnamen_ = check_box("cb_trapnamen", "Trappenhuis", true, this);
    cbVRnamen_ = check_box("cbVRnamen", "Vluchtroute", true, this);
    cb_gebiedaantal_ = check_box("cb_gebiedaantal", "Aanwezig", true, this);
    cb_verbindingaantal_ = check_box("cb_verbindingaantal", "Passant", true, this);
    cb_stappass_ = check_box("cb_stappass", "Passant/tijdstap", false, this);
    cb_stappass_->setVisible(false);
    cbLockPlattegronden_ = check_box("cbLockPlattegronden", "Lock plattegronden (niet selecteerbaar)", true, this);
    cbTekstAchtergrond_ = check_box("cbTekstAchtergrond", "Tekst achtergrond toevoegen (ondoorzichtig)", true, this);
    cbVerbindingHandhaven_ =
        check_box("cbVerbindingHandhaven", "Verbinding handhaven bij verschuiven gebied", true, this);
    edLijnDikteG_ = field("edLijnDikteG", "10", this);
    edLijnDikteV_ = field("edLijnDikteV", "10", this);
    edfontsizeG_ = field("edfontsizeG", "12", this);
    edFontsizeV_ = field("edFontsizeV", "12", this);
}

void ViewSettingsForm::layOutControls()
{
    auto* names = new QVBoxLayout;
    for (QCheckBox* box : {cb_gebiednamen_, cb_verbindingnamen_, cb_trapnamen_, cbVRnamen_})
        names->addWidget(box);
    auto* numbers = new QVBoxLayout;
    for (QCheckBox* box : {cb_gebiedaantal_, cb_verbindingaantal_, cb_stappass_})
        numbers->addWidget(box);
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
    form->setSizeConstraint(QLayout::SetFixedSize);
}

void ViewSettingsForm::connectApplyStep()
{
    for (const FileLine& line : fileLines()) {
        if (QCheckBox* const* box = std::get_if<QCheckBox*>(&line))
            connect(*box, &QCheckBox::clicked, this, [this] { apply(); });
        else
            connect(std::get<QLineEdit*>(line), &QLineEdit::textEdited, this, [this] { apply(); });
    }
}

// The form sees the keys of its controls before they do.
void ViewSettingsForm::watchControls()
{
    for (const FileLine& line : fileLines())
        std::visit([this](QWidget* control) { control->installEventFilter(this); }, line);
}

std::array<ViewSettingsForm::FileLine, ViewSettingsForm::kFileLines> ViewSettingsForm::fileLines() const
{
    return {cb_verbindingaantal_, cb_gebiedaantal_, cb_verbindingnamen_, cb_gebiednamen_,
            cb_trapnamen_,        cbVRnamen_,       cb_stappass_,        edFontsizeV_,
            edfontsizeG_,         cbLockPlattegronden_, cbTekstAchtergrond_, cbVerbindingHandhaven_,
            edLijnDikteV_,        edLijnDikteG_};
}

DisplaySettings ViewSettingsForm::settings() const
{
    DisplaySettings settings;
    settings.areaNames = cb_gebiednamen_->isChecked();
    settings.connectionNames = cb_verbindingnamen_->isChecked();
    settings.stairNames = cb_trapnamen_->isChecked();
    settings.routeNames = cbVRnamen_->isChecked();
    settings.personsPresent = cb_gebiedaantal_->isChecked();
    settings.passages = cb_verbindingaantal_->isChecked();
    settings.passagesPerStep = cb_stappass_->isChecked();
    settings.floorPlansLocked = cbLockPlattegronden_->isChecked();
    settings.textBackground = cbTekstAchtergrond_->isChecked();
    settings.keepConnections = cbVerbindingHandhaven_->isChecked();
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

bool ViewSettingsForm::readSettingsFile(const QString& path)
{
    QFile file(path);
    const bool read = file.open(QIODevice::ReadOnly | QIODevice::Text) && take_file_lines(file, fileLines());
    apply();
    return read;
}

bool ViewSettingsForm::writeSettingsFile(const QString& path) const
{
    QString text = kFileHeader + QLatin1Char('\n');
    for (const FileLine& line : fileLines())
        text += line_text(line) + QLatin1Char('\n');
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void ViewSettingsForm::toggle()
{
    setVisible(!isVisible());
    giveDrawingFocus();
}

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

bool ViewSettingsForm::takeHideKey(QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if ((key->key() != Qt::Key_F5 && key->key() != Qt::Key_Escape) || !isVisible())
        return false;
    // The form hides when the key comes up, so that the release cannot reach
    // the main window afterwards, where F5 would show the form again.
    if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat()) {
        hide();
        giveDrawingFocus();
    }
    return true;
}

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
    return takeHideKey(event) || QWidget::eventFilter(watched, event);
}

void ViewSettingsForm::leaveEvent(QEvent* event)
{
    giveDrawingFocus();
    QWidget::leaveEvent(event);
}

} // namespace ravelin
