/*
 * Lays out the options dialog in dialog units, fills its controls from a copy of the options and
 * reads them back. The constructor measures the font, places each control and shows the current
 * values; chosen() turns the controls into options again without touching the process-wide state.
 * run_options_dialog ties this together: it opens the dialog on the shared OptionsState and, only
 * after OK, stores the result there and then saves the file.
 */
#include "plugins/dxf/kestrel_options_dialog.h"

#include "plugins/dxf/dxf_values.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <memory>

namespace kestrel {

namespace {

// Only this many characters of the precision field are read.
constexpr int kPrecisionCharacters = 5;

// Dialog units of the dialog's font in pixels, as Windows computes them.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font)
    {
        const QFontMetrics metrics(font);
        // The 52 letters give the average character width. Dividing by 26, adding 1 and halving
        // rounds to the nearest pixel: 312 pixels give 12, then 13 / 2 = 6.
        const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        base_x_ = (width / 26 + 1) / 2;
        base_y_ = metrics.height();
    }
    QRect rect(int x, int y, int width, int height) const
    {
        // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base
        // height. Multiplying before dividing keeps the fraction until the end: with bases 6 and
        // 13, 230 by 145 units become 345 by 235 pixels.
        return QRect(x * base_x_ / 4, y * base_y_ / 8, width * base_x_ / 4, height * base_y_ / 8);
    }

private:
    int base_x_ = 0;
    int base_y_ = 0;
};

template <class W>
W* placed(W* widget, const DialogUnits& units, int x, int y, int width, int height, const char* id = nullptr)
{
    // The widget already has the dialog as its parent, which owns it; returning it lets creation,
    // placing and storing be one expression.
    widget->setGeometry(units.rect(x, y, width, height));
    if (id)
        widget->setObjectName(QString::fromLatin1(id));
    return widget;
}

} // namespace

KestrelOptionsDialog::KestrelOptionsDialog(const KestrelOptions& options, QWidget* parent)
    : QDialog(parent), options_(options)
{
    setWindowTitle(QStringLiteral("DXF plugin Options"));
    setFont(QFont(QStringLiteral("MS Shell Dlg"), 8));
    // Must follow setFont, because every position below is scaled by the metrics of the dialog's
    // own font.
    const DialogUnits units(font());
    setFixedSize(units.rect(0, 0, 230, 145).size());

    placed(new QGroupBox(QStringLiteral("Import"), this), units, 6, 6, 218, 50);
    dimensions_ = placed(new QCheckBox(QStringLiteral("Dimensions as blocks"), this), units, 16, 22, 190, 10, "1003");
    hatches_ = placed(new QCheckBox(QStringLiteral("Hatches as blocks"), this), units, 16, 36, 190, 10, "1004");
    placed(new QGroupBox(QStringLiteral("Export"), this), units, 6, 64, 218, 53);
    placed(new QLabel(QStringLiteral("File format :"), this), units, 14, 79, 77, 8);
    // The drop-down list's height in the template includes the open list.
    file_format_ = placed(new QComboBox(this), units, 97, 77, 120, 12, "1001");
    placed(new QLabel(QStringLiteral("DXF decimal precision :"), this), units, 14, 95, 80, 8);
    precision_ = placed(new QLineEdit(this), units, 97, 93, 40, 14, "1002");
    placed(new QLabel(QStringLiteral("(0-16)"), this), units, 144, 95, 40, 8);
    auto* ok = placed(new QPushButton(QStringLiteral("OK"), this), units, 116, 127, 50, 14, "1");
    auto* cancel = placed(new QPushButton(QStringLiteral("Cancel"), this), units, 174, 127, 50, 14, "2");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    file_format_->clear();
    file_format_->addItem(QStringLiteral("AutoCAD R12"));
    // File versions count from 1 and list rows from 0, so version 1 selects the first row.
    file_format_->setCurrentIndex(options_.exp_filever - 1);
    precision_->setText(QString::number(options_.exp_dxfprec));
    dimensions_->setChecked(options_.imp_dimblock);
    hatches_->setChecked(options_.imp_hatchblock);
}

KestrelOptions KestrelOptionsDialog::chosen() const
{
    // Starting from the options the dialog was opened with means that a value not accepted below
    // keeps its earlier setting.
    KestrelOptions chosen = options_;
    if (file_format_->currentIndex() == 0)
        chosen.exp_filever = 1;
    // The text is cut before it is parsed, so "000012" is read as "00001". A result such as 17
    // fails the range check and leaves the old precision.
    const int precision = parse_int(precision_->text().left(kPrecisionCharacters).toStdString());
    if (precision_accepted(precision))
        chosen.exp_dxfprec = precision;
    chosen.imp_dimblock = dimensions_->isChecked();
    chosen.imp_hatchblock = hatches_->isChecked();
    return chosen;
}

// Centred on the screen, size unchanged.
void KestrelOptionsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        // The screen's own origin is added so that the dialog also lands on a screen that does not
        // start at 0,0. On a width of 1920, a dialog 345 wide starts 787 pixels in.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

int run_options_dialog(void* parent)
{
    // Widgets need a QApplication; a plain QCoreApplication, or none at all, is not enough.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return -1;
    OptionsState& state = options_state();
    KestrelOptionsDialog dialog(state.values);
    // The engine's window is a native one: the dialog stays over it.
    const std::unique_ptr<QWindow> owner(parent ? QWindow::fromWinId(reinterpret_cast<WId>(parent)) : nullptr);
    if (owner) {
        // Asking for the id forces the native window to be created; before that windowHandle()
        // would be null.
        dialog.winId();
        dialog.windowHandle()->setTransientParent(owner.get());
    }
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // The shared values change first and take effect in this process even when no file path is
    // set, in which case save_options writes nothing.
    state.values = dialog.chosen();
    save_options(state.file, state.values);
    return 1;
}

} // namespace kestrel
