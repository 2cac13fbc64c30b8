#pragma once

#include <QFormLayout>
#include <QLabel>
#include <QString>

namespace ravelin {

// A row of a form: the caption is the field's label (its buddy) and its
// accessible name, so screen readers find the field by what the user sees.
template <class Field>
Field* add_form_row(QFormLayout* form, Field* field, const char* objectName, const QString& caption)
{
    field->setObjectName(QLatin1String(objectName));
    field->setAccessibleName(caption);
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    form->addRow(label, field);
    return field;
}

} // namespace ravelin
