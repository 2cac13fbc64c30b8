/*
 * Runs the modal form for one quick stairwell and turns its fields into a SneltrapWaarden.
 * choose() refills the fields, shows the form and returns the values, or nothing on Cancel. OK
 * leads through acceptIfValid() to readFields(), which parses and checks the input; a refused
 * field is reported, focused and selected while the form stays open. Between showings only the
 * state of the lobby check box is carried over, in sluis_.
 */
#include "quick_stairwell_dialog.h"

#include "form_rows.h"
#include "model/number_format.h"
#include "model/value_domains.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace ravelin {

namespace {

// Both ends of these ranges are allowed. The message texts below repeat the numbers, so change
// them together.
constexpr int kFewestStoreys = 2;
constexpr int kMostStoreys = 100;
constexpr int kFewestStairs = 1;
constexpr int kMostStairs = 100;

const QString kStoreysRefused = QStringLiteral("Toegestaan aantal bouwlagen tussen 2 en 100");
const QString kStairsRefused = QStringLiteral("Toegestaan aantal trappen per gebied tussen 1 en 100");

QLineEdit* add_field(QFormLayout* form, const char* objectName, const QString& caption)
{
    return add_form_row(form, new QLineEdit, objectName, caption);
}

QComboBox* add_choice(QFormLayout* form, const char* objectName, const QString& caption)
{
    auto* choice = add_form_row(form, new QComboBox, objectName, caption);
    choice->addItems(brandwh_values() + QStringList{kMixed});
    return choice;
}

QCheckBox* add_check_box(QFormLayout* form, const char* objectName, const QString& caption)
{
    // The check box carries its own caption, so it takes a whole form row instead of a label and a
    // field.
    auto* box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(objectName));
    box->setAccessibleName(caption);
    form->addRow(box);
    return box;
}

QPushButton* add_button(QHBoxLayout* row, const char* objectName, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(objectName));
    button->setAccessibleName(caption);
    row->addWidget(button);
    return button;
}

QFormLayout* add_section(QVBoxLayout* layout, const QString& heading)
{
    auto* section = new QGroupBox(heading);
    layout->addWidget(section);
    return new QFormLayout(section);
}

QString shown(double value)
{
    return format_trimmed(value, 0, 3);
}

// The field's caption as the user reads it, for messages.
QString field_name(const QLineEdit* field)
{
    // Some captions end in a space, which would otherwise show before the closing quote.
    return QLatin1Char('"') + field->accessibleName().trimmed() + QLatin1Char('"');
}

} // namespace

QuickStairwellDialog::QuickStairwellDialog(Reporter& reporter, QWidget* parent)
    : QDialog(parent)
    , reporter_(reporter)
{
    setObjectName(QStringLiteral("Tautotrapform"));
    setWindowTitle(QStringLiteral("Trap automatisch genereren"));
    auto* layout = new QVBoxLayout(this);

    QFormLayout* stairwell = add_section(layout, QStringLiteral("Gegevens trappenhuis"));
    Edit6_ = add_field(stairwell, "Edit6", QStringLiteral("Aantal bouwlagen"));
    Edit9_ = add_field(stairwell, "Edit9", QStringLiteral("Aantal trappen per gebied"));
    Edit1_ = add_field(stairwell, "Edit1", QStringLiteral("Oppervlakte hoofdbordes  [m2] "));
    Edit3_ = add_field(stairwell, "Edit3", QStringLiteral("Oppervlakte tussenbordes [m2] "));
    Edit4_ = add_field(stairwell, "Edit4", QStringLiteral("Breedte trap [m]"));
    Edit5_ = add_field(stairwell, "Edit5", QStringLiteral("Aantal treden []"));
    Edit2_ = add_field(stairwell, "Edit2", QStringLiteral("Breedte toegangsdeur [m]"));
    ComboBox1_ = add_choice(stairwell, "ComboBox1", QStringLiteral("Brandwerendheid"));
    CheckBox1_ = add_check_box(stairwell, "CheckBox1", QStringLiteral("Gefaseerde ontruiming"));

    QFormLayout* storey = add_section(layout, QStringLiteral("Op trap aangewezen gebied"));
    ed_Goppervlakte_ = add_field(storey, "ed_Goppervlakte", QStringLiteral("Oppervlakte [m2] "));
    ed_Gpersonen_ = add_field(storey, "ed_Gpersonen", QStringLiteral("Aantal personen"));
    cb_sluis_ = add_check_box(storey, "cb_sluis", QStringLiteral("Voorsluis trappenhuis"));
    // The three lobby rows sit in a widget of their own, so that one setVisible() hides or shows
    // them together with their captions.
    Panel1_ = new QWidget;
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    auto* lobby = new QFormLayout(Panel1_);
    lobby->setContentsMargins(0, 0, 0, 0);
    storey->addRow(Panel1_);
    Edit7_ = add_field(lobby, "Edit7", QStringLiteral("Oppervlakte [m2] "));
    combo_Vbrandwh_ = add_choice(lobby, "combo_Vbrandwh", QStringLiteral("Brandwerendheid []"));
    Edit8_ = add_field(lobby, "Edit8", QStringLiteral("Breedte toegangsdeur [m]"));
    connect(cb_sluis_, &QCheckBox::toggled, Panel1_, &QWidget::setVisible);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = add_button(buttons, "Button1", QStringLiteral("OK"));
    QPushButton* cancel = add_button(buttons, "Button2", QStringLiteral("Annuleren"));
    layout->addLayout(buttons);
    // Enter in a text field presses OK.
    ok->setDefault(true);
    // OK does not go straight to accept(), so refused input keeps the form open.
    connect(ok, &QPushButton::clicked, this, &QuickStairwellDialog::acceptIfValid);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<SneltrapWaarden> QuickStairwellDialog::choose()
{
    showDefaults();
    // Drops the result of an earlier showing before the form runs again.
    chosen_.reset();
    Edit6_->setFocus();
    const bool ok = exec() == QDialog::Accepted;
    // Read after Cancel too: a lobby box ticked in a cancelled form is ticked again at the next
    // showing, while the other fields return to their defaults.
    sluis_ = cb_sluis_->isChecked();
    return ok ? chosen_ : std::nullopt;
}

void QuickStairwellDialog::showDefaults()
{
    // A default-constructed SneltrapWaarden supplies the values shown, so changed defaults in that
    // struct appear here by themselves.
    const SneltrapWaarden w;
    Edit6_->setText(QString::number(w.bouwlagen));
    Edit9_->setText(QString::number(w.trappen));
    Edit1_->setText(shown(w.hoofdbordes));
    Edit3_->setText(shown(w.tussenbordes));
    Edit4_->setText(shown(w.breedte_trap));
    Edit5_->setText(QString::number(w.treden));
    Edit2_->setText(shown(w.breedte_deur));
    // On a combo box that is not editable this selects the matching entry and does nothing without
    // a match, so the default has to be one of the entries from add_choice().
    ComboBox1_->setCurrentText(w.brandwh);
    CheckBox1_->setChecked(w.gefaseerd);
    ed_Goppervlakte_->setText(shown(w.oppervlakte));
    ed_Gpersonen_->setText(QString::number(w.personen));
    cb_sluis_->setChecked(sluis_);
    // toggled is emitted only when the state changes. Setting an unticked box to unticked emits
    // nothing, and without this line the panel would then stay visible at the first showing.
    Panel1_->setVisible(sluis_);
    Edit7_->setText(shown(w.sluis_oppervlakte));
    combo_Vbrandwh_->setCurrentText(w.sluis_brandwh);
    Edit8_->setText(shown(w.sluis_breedte_deur));
}

void QuickStairwellDialog::acceptIfValid()
{
    // On failure readFields() has already told the user why, so nothing more is needed here.
    chosen_ = readFields();
    if (chosen_)
        accept();
}

std::optional<SneltrapWaarden> QuickStairwellDialog::readFields()
{
    SneltrapWaarden w;
    bool ok = true;
    // Reads the fields in the order of the form until one is not a number.
    const auto whole = [&](QLineEdit* field, int& target) {
        // Once ok is false the remaining calls skip their fields, so the user gets one message and
        // the focus stays on the first bad field. With "abc" in Edit1_, Edit3_ and those after it
        // are not parsed.
        const std::optional<int> value = ok ? wholeNumber(field) : std::nullopt;
        ok = value.has_value();
        target = value.value_or(target);
    };
    const auto decimal = [&](QLineEdit* field, double& target) {
        const std::optional<double> value = ok ? decimalNumber(field) : std::nullopt;
        ok = value.has_value();
        target = value.value_or(target);
    };
    whole(Edit6_, w.bouwlagen);
    if (!ok)
        return std::nullopt;
    // Checked before the other fields are read: 1 storey is refused here even when a later field
    // holds no number. An empty field counts as 0 and is refused here as well.
    if (w.bouwlagen < kFewestStoreys || w.bouwlagen > kMostStoreys) {
        refuse(Edit6_, kStoreysRefused);
        return std::nullopt;
    }
    whole(Edit9_, w.trappen);
    decimal(Edit1_, w.hoofdbordes);
    decimal(Edit3_, w.tussenbordes);
    decimal(Edit4_, w.breedte_trap);
    whole(Edit5_, w.treden);
    decimal(Edit2_, w.breedte_deur);
    decimal(ed_Goppervlakte_, w.oppervlakte);
    whole(ed_Gpersonen_, w.personen);
    decimal(Edit7_, w.sluis_oppervlakte);
    decimal(Edit8_, w.sluis_breedte_deur);
    if (!ok)
        return std::nullopt;
    // This range check waits until all fields have parsed. With 0 stairs and "x" in Edit8_, the
    // message is about Edit8_ first.
    if (w.trappen < kFewestStairs || w.trappen > kMostStairs) {
        refuse(Edit9_, kStairsRefused);
        return std::nullopt;
    }
    w.brandwh = ComboBox1_->currentText();
    w.gefaseerd = CheckBox1_->isChecked();
    w.sluis = cb_sluis_->isChecked();
    w.sluis_brandwh = combo_Vbrandwh_->currentText();
    return w;
}

std::optional<int> QuickStairwellDialog::wholeNumber(QLineEdit* field)
{
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    // toInt() takes the whole text or fails, so "2,5", "3 m" and numbers too large for an int are
    // refused rather than cut off.
    const int value = text.toInt(&ok);
    if (ok)
        return value;
    // Passing both texts in one arg() call replaces the markers in a single pass, so a "%2" typed
    // by the user appears literally.
    refuse(field, QStringLiteral("'%1' is geen geldig geheel getal voor %2").arg(text, field_name(field)));
    return std::nullopt;
}

std::optional<double> QuickStairwellDialog::decimalNumber(QLineEdit* field)
{
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (ok && std::isfinite(value))
        return value;
    refuse(field, QStringLiteral("'%1' is geen geldig getal voor %2").arg(text, field_name(field)));
    return std::nullopt;
}

void QuickStairwellDialog::refuse(QLineEdit* field, const QString& message)
{
    reporter_.message(message);
    field->setFocus();
    // With the text selected, the next typing replaces the refused value.
    field->selectAll();
}

} // namespace ravelin
