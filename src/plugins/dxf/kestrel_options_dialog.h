#pragma once

// The options dialog "DXF plugin Options": the import flags, the file
// format and the decimal precision of the export.

#include "plugins/dxf/kestrel_options.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kestrel {

class KestrelOptionsDialog : public QDialog {
public:
    // Shows `options`; the controls carry the ids of the dialog's controls
    // as object names ("1001" … "1004", "1" OK, "2" Cancel).
    explicit KestrelOptionsDialog(const KestrelOptions& options, QWidget* parent = nullptr);

    // The options with what the controls hold, taken over the way OK takes
    // them: an unreadable precision counts as 0, one out of range keeps
    // the old value.
    KestrelOptions chosen() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    KestrelOptions options_;
    QComboBox* file_format_ = nullptr;
    QLineEdit* precision_ = nullptr;
    QCheckBox* dimensions_ = nullptr;
    QCheckBox* hatches_ = nullptr;
};

// Shows the dialog modally over the options of the process; OK takes the
// values and saves the options file. Returns the dialog's end code: 1 for
// OK, 0 for Cancel or closing, −1 when there is no application to show it.
int run_options_dialog(void* parent);

} // namespace kestrel
