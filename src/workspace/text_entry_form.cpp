/*
 * Builds a modal dialog around an editable combo box and hands back the confirmed text. The
 * constructor wires both buttons to the dialog's result, askText() turns that result into a text
 * or nothing, and a confirmed text goes through remember() into the list. The widgets live as long
 * as the form, so the field and the check box keep their state between calls.
 */
#include "text_entry_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravelin {

namespace {

QPushButton* named_button(const QString& caption, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

} // namespace

TextEntryForm::TextEntryForm(QWidget* parent)
    : QDialog(parent)
    , combo_tekst_(new QComboBox(this))
    , cb_herhaalfont_(new QCheckBox(QStringLiteral("herhaal font size"), this))
{
    setWindowTitle(QStringLiteral("Tekst invoeren"));
    combo_tekst_->setObjectName(QStringLiteral("combo_tekst"));
    // askText() depends on this: lineEdit() is null for a combo box that is not editable.
    combo_tekst_->setEditable(true);
    // Confirmed texts are added by remember(), not by Enter in the field.
    combo_tekst_->setInsertPolicy(QComboBox::NoInsert);
    combo_tekst_->setMinimumWidth(300);
    cb_herhaalfont_->setObjectName(QStringLiteral("cb_herhaalfont"));
    cb_herhaalfont_->setChecked(true);

    QPushButton* ok = named_button(QStringLiteral("OK"), "btn_ok", this);
    QPushButton* cancel = named_button(QStringLiteral("Annuleren"), "btn_annuleer", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(combo_tekst_);
    layout->addWidget(cb_herhaalfont_);
    layout->addLayout(buttons);
}

std::optional<QString> TextEntryForm::askText()
{
    // The field still holds the text of the previous call; selecting it lets typing replace it at
    // once.
    combo_tekst_->setFocus();
    combo_tekst_->lineEdit()->selectAll();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    const QString text = combo_tekst_->currentText();
    // Only a text of zero length counts as nothing; spaces alone are returned and remembered.
    if (text.isEmpty())
        return std::nullopt;
    remember(text);
    return text;
}

bool TextEntryForm::repeatFontSize() const
{
    return cb_herhaalfont_->isChecked();
}

void TextEntryForm::remember(const QString& text)
{
    // MatchFixedString ignores case unless MatchCaseSensitive is added, so "Hal" and "hal" become
    // two entries while a second "Hal" is not added.
    if (combo_tekst_->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        combo_tekst_->addItem(text);
}

} // namespace ravelin
