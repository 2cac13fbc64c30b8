/*
 * Builds the report options dialog once and runs it anew for each report. A showing goes through
 * `choose`: the scenario list is rebuilt, the dialog runs modally, the list's check states are
 * stored, and on OK all boxes are read into one options value. The option boxes carry their state
 * over in the widgets themselves. The list is emptied at each showing, so its states survive only
 * through `remembered_`, which has to be updated after `exec` and before the next fill.
 */
#include "report_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravelin {

namespace {

// The parent owns the box and deletes it, so callers keep plain pointers. The caption doubles as
// the accessible name, while the object name stays independent of the visible text.
QCheckBox* named_check_box(const QString& caption, const char* objectName, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(objectName));
    box->setAccessibleName(caption);
    box->setChecked(checked);
    return box;
}

QPushButton* named_button(const QString& caption, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setAccessibleName(caption);
    return button;
}

QLabel* named_label(const QString& caption, const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setAccessibleName(caption);
    return label;
}

bool is_checked(const QListWidgetItem* item)
{
    return item->checkState() == Qt::Checked;
}

void set_checked(QListWidgetItem* item, bool checked)
{
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

// Members are initialised in the order of their declaration in the class, not of this list.
// `panel1_` has to stay declared before the four boxes that take it as their parent, or they would
// be given an uninitialised pointer.
ReportDialog::ReportDialog(QWidget* parent)
    : QDialog(parent)
    , cb_invoer_(named_check_box(QStringLiteral("Invoer gegevens"), "cb_invoer", true, this))
    , cb_scenarios_(named_check_box(QStringLiteral("Rekenresultaten"), "cb_scenarios", true, this))
    , cb_figuur_(named_check_box(QStringLiteral("Figuren rekenmodel"), "cb_figuur", true, this))
    , panel1_(new QWidget(this))
    , cbAnnotaties_(named_check_box(QStringLiteral("Model gegevens in extra figuur"), "cbAnnotaties", true, panel1_))
    , cbPlattegronden_(named_check_box(QStringLiteral("Plattegronden (bitmaps)"), "cbPlattegronden", true, panel1_))
    , cb_LT100_(named_check_box(QStringLiteral("Figuur hulpmiddel paniekbeslag"), "cb_LT100", true, panel1_))
    , cb_viewinstelling_(named_check_box(QStringLiteral("Gebruik instellingen tekenscherm"), "cb_viewinstelling", false, panel1_))
    , keuzelijst_(new QListWidget(this))
{
    setObjectName(QStringLiteral("printformulier"));
    setWindowTitle(QStringLiteral("printformulier"));
    setModal(true);

    // The main page is always printed; the box only says so.
    QCheckBox* hoofdpagina = named_check_box(QStringLiteral("Hoofdpagina"), "CheckBox1", true, this);
    hoofdpagina->setEnabled(false);
    cb_viewinstelling_->setToolTip(
        QStringLiteral("Gebruik instellingen tekenscherm voor het wel/niet tekenen van namen en aantallen"));
    panel1_->setObjectName(QStringLiteral("Panel1"));
    keuzelijst_->setObjectName(QStringLiteral("keuzelijst"));
    keuzelijst_->setAccessibleName(QStringLiteral("Kies brandscenarios:"));
    // Hiding the panel leaves the boxes in it as they are, so the figure options come back
    // unchanged when the figures are switched on again.
    connect(cb_figuur_, &QCheckBox::toggled, panel1_, &QWidget::setVisible);

    QPushButton* ok = named_button(QStringLiteral("OK"), "Button1", this);
    QPushButton* cancel = named_button(QStringLiteral("Cancel"), "Button2", this);
    QPushButton* toggleAll = named_button(QStringLiteral("selecteer alles/niets"), "Button3", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(toggleAll, &QPushButton::clicked, this, &ReportDialog::toggleAllScenarios);

    auto* panelLayout = new QVBoxLayout(panel1_);
    panelLayout->addWidget(cbAnnotaties_);
    panelLayout->addWidget(cbPlattegronden_);
    panelLayout->addWidget(cb_LT100_);
    panelLayout->addWidget(cb_viewinstelling_);
    panelLayout->addWidget(named_label(QStringLiteral("(zichtbare namen/aantallen)"), "Label2", panel1_));

    auto* options = new QVBoxLayout;
    options->addWidget(hoofdpagina);
    options->addWidget(cb_invoer_);
    options->addWidget(cb_scenarios_);
    options->addWidget(cb_figuur_);
    options->addWidget(panel1_);
    options->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(toggleAll);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QGridLayout(this);
    // One label spans both columns and holds both headings; the run of spaces in its text moves
    // the second heading towards the list.
    layout->addWidget(named_label(QStringLiteral("Rapport opmaak:              Kies brandscenarios:"), "Label1", this), 0, 0, 1, 2);
    layout->addLayout(options, 1, 0);
    layout->addWidget(keuzelijst_, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);
}

std::optional<ReportOptions> ReportDialog::choose(const QStringList& scenarios, bool resultsValid)
{
    // `toggled` fires only on a change, so the panel is matched to the box here before each
    // showing.
    panel1_->setVisible(cb_figuur_->isChecked());
    fillScenarioList(scenarios, resultsValid);
    const bool accepted = exec() == QDialog::Accepted;
    // Stored before the result is looked at, so that Cancel keeps the check states too. A showing
    // without valid results stores an empty list, after which the next showing starts with every
    // scenario checked.
    remembered_ = listedScenarios();
    if (!accepted)
        return std::nullopt;
    return chosenOptions();
}

// The computed scenarios, each checked unless it was unchecked at the last
// closing. The figure of connections with more than 100 persons needs at
// least two scenarios.
void ReportDialog::fillScenarioList(const QStringList& scenarios, bool resultsValid)
{
    keuzelijst_->clear();
    const int count = resultsValid ? static_cast<int>(scenarios.size()) : 0;
    for (int i = 0; i < count; ++i) {
        // Constructing the item with the list as its parent appends it and hands over ownership.
        auto* item = new QListWidgetItem(scenarios[i], keuzelijst_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const auto index = static_cast<std::size_t>(i);
        // Only the position counts, not the text. With three remembered states and five scenarios,
        // items 0 to 2 take over their old state and items 3 and 4 start checked.
        set_checked(item, index >= remembered_.size() || remembered_[index].gekozen);
    }
    // The check is removed as well as the box disabled, because `chosenOptions` also reads a
    // disabled box. A later showing with two or more scenarios enables the box again but leaves it
    // unchecked until the user checks it.
    if (count < 2)
        cb_LT100_->setChecked(false);
    cb_LT100_->setEnabled(count >= 2);
}

// The result keeps the order of the rows, on which the matching by position in `fillScenarioList`
// relies.
std::vector<ScenarioKeuze> ReportDialog::listedScenarios() const
{
    std::vector<ScenarioKeuze> keuzes;
    for (int i = 0; i < keuzelijst_->count(); ++i) {
        const QListWidgetItem* item = keuzelijst_->item(i);
        keuzes.push_back({item->text(), is_checked(item)});
    }
    return keuzes;
}

// "selecteer alles/niets": every scenario takes the opposite of the
// reference scenario's state: the second one when there are several (the
// first is then the scenario without fire).
void ReportDialog::toggleAllScenarios()
{
    const int count = keuzelijst_->count();
    // An empty list has no reference item; `item(0)` would be null and is dereferenced below.
    if (count == 0)
        return;
    // Read once, before the loop changes the reference item itself. With three scenarios of which
    // only the second is checked, the first click unchecks all three and the next one checks all
    // three.
    const bool checked = !is_checked(keuzelijst_->item(count > 1 ? 1 : 0));
    for (int i = 0; i < count; ++i)
        set_checked(keuzelijst_->item(i), checked);
}

// Boxes are read whether or not they are visible: `annotaties` can be true while `figuren` is
// false. The owner password is not set here; `ReportPrinter::print` adds it.
ReportOptions ReportDialog::chosenOptions() const
{
    ReportOptions options;
    options.invoer = cb_invoer_->isChecked();
    options.rekenresultaten = cb_scenarios_->isChecked();
    options.figuren = cb_figuur_->isChecked();
    options.annotaties = cbAnnotaties_->isChecked();
    options.plattegronden = cbPlattegronden_->isChecked();
    options.lt100 = cb_LT100_->isChecked();
    options.viewinstelling = cb_viewinstelling_->isChecked();
    options.keuzelijst = listedScenarios();
    return options;
}

} // namespace ravelin
