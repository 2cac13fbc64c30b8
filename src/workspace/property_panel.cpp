/*
 * Shows the selected records of a drawing in tabbed forms, writes edited fields back to those
 * records and selects the records that match a filled-in form. Each object tab is a list of
 * bindings, which join a widget to the functions that show, store and match one value; filling,
 * applying and querying all walk that list. A selection change sets the `selected` flags in the
 * model, completes the selection to whole objects and then fills the tabs, so those flags decide
 * which records applying touches. A query selects the matching entities and then follows the same
 * path. While the panel itself changes the selection, `reselecting_` keeps it from reacting to its
 * own changes.
 */
#include "property_panel.h"

#include "drawing_builder.h"
#include "floorplans/engine_lookup.h"
#include "floorplans/picture_placement.h"
#include "form_rows.h"
#include "model/value_domains.h"
#include "panel_fields.h"
#include "record_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace ravelin {

namespace {

constexpr int kNameLength = 15;
constexpr int kProjectTextLength = 60;
// The longest text a field takes by typing; a longer stored text is still
// shown whole, so that applying does not cut it.
const char* const kTypedLength = "typedLength";

// A hook may be left empty by the owner of the panel; it is then skipped, where calling an empty
// std::function would throw.
template <class... Args, class Hook>
void notify(const Hook& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

// An empty optional leaves the target alone. This is how a field that shows "-" or holds no valid
// number keeps the value of every selected record.
template <class T>
void assign(T& target, const std::optional<T>& value)
{
    if (value)
        target = *value;
}

// Reads the kinds of widget that show_text writes; any other widget, or a null pointer, gives an
// empty text.
QString field_text(const QWidget* field)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(field))
        return edit->text();
    if (const auto* choice = qobject_cast<const QComboBox*>(field))
        return choice->currentText();
    if (const auto* caption = qobject_cast<const QLabel*>(field))
        return caption->text();
    return {};
}

// None of these setters emits textEdited or activated, the signals that stand for the user's own
// input. Filling the panel therefore neither brings up the button bar nor stores anything.
void show_text(QWidget* field, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        const int typed = edit->property(kTypedLength).toInt();
        // The limit has to be raised before the text is set, because QLineEdit cuts a text that is
        // longer than its maximum. With a typed length of 15, a stored name of 20 characters sets
        // the limit to 20, and the next name of 10 characters brings it back to 15.
        if (typed > 0)
            edit->setMaxLength(std::max(typed, static_cast<int>(text.size())));
        edit->setText(text);
    } else if (auto* choice = qobject_cast<QComboBox*>(field)) {
        choice->setEditText(text);
    } else if (auto* caption = qobject_cast<QLabel*>(field)) {
        caption->setText(text);
    }
}

// A field that takes at most `typedLength` characters by typing.
void limit_typing(QLineEdit* field, int typedLength)
{
    // The length is kept as a property as well, because show_text changes maxLength and needs the
    // original limit again. A field without the property reads as 0 there and keeps its maximum.
    field->setProperty(kTypedLength, typedLength);
    field->setMaxLength(typedLength);
}

// One field of an object tab: what it shows for the selected records, how
// its text is stored into a record (none: shown only) and whether a record
// matches it in a query (none: no criterion).
template <class Record>
struct Binding {
    // The widget is not owned here: it belongs to the form that it was added to.
    QWidget* field = nullptr;
    std::function<QString(const std::vector<const Record*>&)> common;
    std::function<void(Record&, const QString&)> store;
    std::function<bool(const Record&, const QString&)> matches;
};

// Turns every record into its shown text and compares those, so two values that differ only beyond
// the shown decimals count as equal.
template <class Record, class Text>
QString common_of(const std::vector<const Record*>& records, Text text)
{
    QStringList texts;
    for (const Record* record : records)
        texts << text(*record);
    return panel::common_text(texts);
}

// The name is stored as typed, spaces included, while a query trims the field and accepts it
// anywhere in the name in either letter case.
template <class Record>
Binding<Record> name_binding(QLineEdit* field)
{
    return {field,
            [](const std::vector<const Record*>& records) {
                return common_of(records, [](const Record& r) { return r.naam; });
            },
            [](Record& r, const QString& text) { assign(r.naam, panel::text_in(text)); },
            [](const Record& r, const QString& text) { return panel::name_matches(r.naam, text); }};
}

// Levels collect numbers instead of using common_of, because they are compared within
// kLevelMargin. Two levels that look alike in three decimals but differ by 0.0001 thus show as
// "-".
Binding<Tgebied> level_binding(QLineEdit* field)
{
    return {field,
            [](const std::vector<const Tgebied*>& records) {
                std::vector<double> levels;
                for (const Tgebied* record : records)
                    levels.push_back(record->nivo);
                return panel::common_level(levels);
            },
            [](Tgebied& r, const QString& text) { assign(r.nivo, panel::rounded_in(text, panel::kLevelDecimals)); },
            [](const Tgebied& r, const QString& text) { return panel::number_matches(r.nivo, text, panel::kQueryMargin); }};
}

using NumberRule = std::optional<double> (*)(const QString&, int);

// The rule decides which numbers may be stored: rounded_in takes any finite number, size_in
// refuses a negative one. Format and `decimals` are separate, since one serves the shown text and
// the other the stored value.
template <class Record>
Binding<Record> number_binding(QLineEdit* field, double Record::*member, panel::Format format, int decimals,
                               NumberRule rule = panel::rounded_in)
{
    return {field,
            [member, format](const std::vector<const Record*>& records) {
                return common_of(records, [&](const Record& r) { return panel::shown(r.*member, format); });
            },
            [member, decimals, rule](Record& r, const QString& text) { assign(r.*member, rule(text, decimals)); },
            [member](const Record& r, const QString& text) {
                return panel::number_matches(r.*member, text, panel::kQueryMargin);
            }};
}

// Tells whether a field may narrow a query. With No the `matches` function stays empty, and both
// hasCriterion and matches pass over the field.
enum class Criterion { Yes, No };

// Takes a QWidget, so that it serves line edits as well as combo boxes. Callers that need a
// stricter rule replace `store` afterwards and keep the rest of the binding.
template <class Record>
Binding<Record> integer_binding(QWidget* field, int Record::*member, Criterion criterion)
{
    Binding<Record> binding{field,
                            [member](const std::vector<const Record*>& records) {
                                return common_of(records, [&](const Record& r) { return QString::number(r.*member); });
                            },
                            [member](Record& r, const QString& text) { assign(r.*member, panel::integer_in(text)); },
                            {}};
    if (criterion == Criterion::Yes)
        binding.matches = [member](const Record& r, const QString& text) { return panel::integer_matches(r.*member, text); };
    return binding;
}

using TextRule = std::optional<QString> (*)(const QString&);

// The rule shapes only what is stored. A query compares the whole trimmed text with the record,
// letter case included, unlike the names, where a part is enough.
template <class Record>
Binding<Record> choice_binding(QComboBox* field, QString Record::*member, TextRule rule, Criterion criterion)
{
    Binding<Record> binding{field,
                            [member](const std::vector<const Record*>& records) {
                                return common_of(records, [&](const Record& r) { return r.*member; });
                            },
                            [member, rule](Record& r, const QString& text) { assign(r.*member, rule(text)); },
                            {}};
    if (criterion == Criterion::Yes)
        binding.matches = [member](const Record& r, const QString& text) { return r.*member == text.trimmed(); };
    return binding;
}

// The fields of one object tab.
template <class Record>
struct TabFields {
    // The page doubles as the key of the tab: the current page is compared with it to find out
    // which fields a query must use.
    QWidget* page = nullptr;
    std::vector<Binding<Record>> bindings;

    // An empty list of records is allowed and clears the fields, which is how a tab is emptied
    // when nothing of its kind is selected.
    void fill(const std::vector<const Record*>& records) const
    {
        for (const Binding<Record>& binding : bindings)
            show_text(binding.field, binding.common(records));
    }
    // Writes all storable fields, edited or not. An untouched field holds the text that fill gave
    // it, and one showing "-" is refused by its rule, so records with different values keep them.
    void store(Record& record) const
    {
        for (const Binding<Record>& binding : bindings)
            if (binding.store)
                binding.store(record, field_text(binding.field));
    }
    // Stores just the one field, so that other edits on the same tab still wait for the apply
    // button.
    void storeField(const QWidget* field, Record& record) const
    {
        for (const Binding<Record>& binding : bindings)
            if (binding.field == field && binding.store)
                binding.store(record, field_text(field));
    }
    // Must be asked before matches: without any criterion, matches skips every field and accepts
    // every record.
    bool hasCriterion() const
    {
        return std::any_of(bindings.begin(), bindings.end(), [](const Binding<Record>& binding) {
            return binding.matches && panel::is_criterion(field_text(binding.field));
        });
    }
    // The criteria are joined by "and". A field that is empty, shows "-" or has no `matches` does
    // not count against the record.
    bool matches(const Record& record) const
    {
        return std::all_of(bindings.begin(), bindings.end(), [&](const Binding<Record>& binding) {
            const QString text = field_text(binding.field);
            return !binding.matches || !panel::is_criterion(text) || binding.matches(record, text);
        });
    }
};

// Index 0 is the outside and is let through next to the indexes that contains() accepts; any other
// index gives an empty name instead of a lookup.
QString area_name(const Model& model, int index)
{
    return model.gebieden.contains(index) || index == 0 ? model.gebieden[index].naam : QString();
}

// The outline's colour after applying: a protected route is green.
const char* applied_outline_colour(const Tgebied& area)
{
    // The protected route goes before the kind: any `beschermdVR` other than kNee gives the route
    // colour, whatever `soort` says.
    return area.beschermdVR != kNee ? colour::protectedRoute : kind_colour(area.soort);
}

// Areas and stair parts share one record type and one collection, so `soort` must be tested to
// keep the fields of one tab out of records of the other.
bool is_selected_object(const Tgebied& area, const QString& soort)
{
    return !area.deleted && area.selected && area.soort == soort;
}

// The pointers refer to records inside the model, so use them at once and do not keep them across
// a change of the collection.
std::vector<const Tgebied*> selected_areas(const Model& model, const QString& soort)
{
    std::vector<const Tgebied*> areas;
    for (const Tgebied& area : model.gebieden)
        if (is_selected_object(area, soort))
            areas.push_back(&area);
    return areas;
}

template <class Record>
std::vector<const Record*> selected_records(const Collection<Record>& records)
{
    std::vector<const Record*> selected;
    for (const Record& record : records)
        if (!record.deleted && record.selected)
            selected.push_back(&record);
    return selected;
}

// Offering "-" in the list lets the user take back a choice: the field is then not stored and is
// no criterion in a query.
QStringList with_mixed(QStringList choices)
{
    choices << kMixed;
    return choices;
}

QStringList numbers_with_mixed(const QList<int>& values)
{
    QStringList choices;
    for (int value : values)
        choices << QString::number(value);
    return with_mixed(choices);
}

QString layer_name(PXHANDLE entity)
{
    // The buffer starts zeroed, so it reads as an empty name if nothing is written into it.
    char name[256] = {};
    pxPropGetStr(pxPropGetHandle(entity, PX_PROP_ENT_LAYER), PX_PROP_LAYER_NAME, name, sizeof name);
    return QString::fromUtf8(name);
}

// A rectangle or polyline that belongs to no record is a stray outline,
// unless the program made it: a label's placement rectangle, an arrow (a
// filled polyline) or a label background on the layer "tekenenlock".
bool is_stray_outline(const Model& model, PXHANDLE entity)
{
    // Only these two types can be stray; lines, texts and pictures without a record are left
    // alone.
    const int type = pxPropGetInt(entity, PX_PROP_ENT_TYPE);
    if (type != PX_ENT_RECT && type != PX_ENT_POLYLINE)
        return false;
    if (type == PX_ENT_POLYLINE && pxPropGetBool(entity, PX_PROP_PLINE_FILLED))
        return false;
    if (layer_name(entity) == QStringLiteral("tekenenlock"))
        return false;
    return record_with_id(model.teksten, &Ttekst::rectid, pxPropGetInt(entity, PX_PROP_ENT_ID)) == 0;
}

} // namespace

// Besides the bindings, the tab structs keep the widgets that other methods need by name once the
// page has been built, such as the level fields that mirror each other.
struct PropertyPanel::AreaTab {
    TabFields<Tgebied> fields;
    QLineEdit* ed_Gnaam = nullptr;
    QLineEdit* ed_Gnivo = nullptr;
};

struct PropertyPanel::StairTab {
    TabFields<Tgebied> fields;
    QLineEdit* ed_Tnaam = nullptr;
    QLineEdit* ed_Tnivo = nullptr;
};

struct PropertyPanel::ConnectionTab {
    TabFields<TVerbinding> fields;
    QLineEdit* ed_Vnaam = nullptr;
};

struct PropertyPanel::LabelTab {
    TabFields<Ttekst> fields;
    QLineEdit* ed_Lfontsize = nullptr;
    QComboBox* combo_Luitlijning = nullptr;
    QCheckBox* cb_Luitlijnen = nullptr;
};

// The tab structs are made before the body runs, because the page builders fill them. The last
// three calls need finished widgets: mirrorLevels both level fields, showSelectionActions the
// buttons and showProjectTexts the project fields.
PropertyPanel::PropertyPanel(Model& model, Reporter& reporter, QWidget* issuesPage, PanelHooks hooks,
                             QWidget* parent)
    : QWidget(parent), model_(model), reporter_(reporter), hooks_(std::move(hooks)),
      area_(std::make_unique<AreaTab>()), stair_(std::make_unique<StairTab>()),
      connection_(std::make_unique<ConnectionTab>()), label_(std::make_unique<LabelTab>())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(createProjectPage(), QStringLiteral("project"));
    PageControl1->addTab(createAreaPage(), QStringLiteral("gebied"));
    // This page is made by the caller; the tab widget becomes its parent and deletes it with the
    // others.
    PageControl1->addTab(issuesPage, QStringLiteral("issues"));
    PageControl1->addTab(createStairPage(), QStringLiteral("trappenhuis"));
    PageControl1->addTab(createConnectionPage(), QStringLiteral("verbinding"));
    PageControl1->addTab(createLabelPage(), QStringLiteral("label"));
    column->addWidget(PageControl1, 1);
    column->addWidget(createButtonBar());
    mirrorLevels();
    // Starts in the query state, with selecting enabled and applying disabled. The hook for the
    // selection actions is already called here, during construction.
    showSelectionActions(false, false);
    showProjectTexts();
}

// Defined here, where the tab structs are complete types, since std::unique_ptr needs the full
// type to delete them.
PropertyPanel::~PropertyPanel() = default;

QLineEdit* PropertyPanel::addEdit(QFormLayout* form, const char* objectName, const QString& caption)
{
    return add_form_row(form, new QLineEdit, objectName, caption);
}

// The box is editable so that it can show texts outside its list, such as a stored value that is
// no longer offered.
QComboBox* PropertyPanel::addChoice(QFormLayout* form, const char* objectName, const QString& caption,
                                    const QStringList& choices)
{
    auto* field = add_form_row(form, new QComboBox, objectName, caption);
    field->setEditable(true);
    // Without this, pressing Enter would add the typed text to the list.
    field->setInsertPolicy(QComboBox::NoInsert);
    field->addItems(choices);
    // Adding items to an empty box makes the first one current. Clearing the text keeps an
    // untouched field from counting as a criterion.
    field->setEditText(QString());
    watchEdits(field);
    return field;
}

void PropertyPanel::watchEdits(QLineEdit* field)
{
    // textEdited comes only from the user's typing, so texts set by fill do not bring up the bar.
    connect(field, &QLineEdit::textEdited, this, [this] { showBar(true); });
}

// A choice can change in two ways, by typing in its line edit and by picking from the list, and
// each has its own signal.
void PropertyPanel::watchEdits(QComboBox* field)
{
    connect(field->lineEdit(), &QLineEdit::textEdited, this, [this] { showBar(true); });
    connect(field, &QComboBox::activated, this, [this] { showBar(true); });
}

// The project texts go straight into the model with every edit. They take no part in applying or
// cancelling, so they are not watched for the button bar.
QWidget* PropertyPanel::createProjectPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    ed_project = addEdit(form, "ed_project", QStringLiteral("Project"));
    ed_variant = addEdit(form, "ed_variant", QStringLiteral("Variant"));
    for (QLineEdit* field : {ed_project, ed_variant})
        limit_typing(field, kProjectTextLength);
    connect(ed_project, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.project = text;
        notify(hooks_.changed);
    });
    connect(ed_variant, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.variant = text;
        notify(hooks_.changed);
    });
    memo_omschrijving = new QPlainTextEdit;
    memo_omschrijving->setObjectName(QStringLiteral("memo_omschrijving"));
    memo_omschrijving->setAccessibleName(QStringLiteral("Omschrijving"));
    auto* caption = new QLabel(QStringLiteral("Omschrijving"));
    caption->setBuddy(memo_omschrijving);
    form->addRow(caption);
    form->addRow(memo_omschrijving);
    // Unlike textEdited, textChanged also fires when the program sets the text; showProjectTexts
    // blocks it for that reason.
    connect(memo_omschrijving, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = memo_omschrijving->toPlainText();
        // Splitting an empty text would give a list with one empty line, so an empty memo is
        // stored as an empty list. A text "a", line break, "b" gives two entries.
        model_.omschrijving = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
        notify(hooks_.changed);
    });
    return page;
}

void PropertyPanel::showProjectTexts()
{
    show_text(ed_project, model_.project);
    show_text(ed_variant, model_.variant);
    // Without the blocker, setPlainText would write the text back into the model and report a
    // change that the user did not make. The two line edits above do not need it, as setText emits
    // no textEdited.
    const QSignalBlocker quiet(memo_omschrijving);
    memo_omschrijving->setPlainText(model_.omschrijving.join(QLatin1Char('\n')));
}

// Builds the form first and the bindings after it. Fields whose rule fits a general binding use
// that; persons, availability and the caption get their own functions.
QWidget* PropertyPanel::createAreaPage()
{
    using panel::Format;
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    AreaTab& tab = *area_;
    tab.fields.page = page;
    tab.ed_Gnaam = addEdit(form, "ed_Gnaam", QStringLiteral("Naam"));
    tab.ed_Gnivo = addEdit(form, "ed_Gnivo", QStringLiteral("Nivo [m]"));
    QLineEdit* opp = addEdit(form, "ed_Gopp", QStringLiteral("Opvang opp [m2]"));
    QLineEdit* personen = addEdit(form, "ed_Gpersonen", QStringLiteral("Personen"));
    QComboBox* bijeenkomst = addChoice(form, "combo_Gbijeenkomst", QStringLiteral("Bijeenkomstfunctie"),
                                       with_mixed(ja_nee_values()));
    QComboBox* opvangcap = addChoice(form, "combo_Gopvangcap", QStringLiteral("Opvangcap. (pers/m2)"),
                                     numbers_with_mixed(Uopvangcapaciteit_values()));
    QComboBox* beschermd = addChoice(form, "combo_GbeschermdVR", QStringLiteral("Beschermde vluchtroute"),
                                     with_mixed(beschermdVR_values()));
    QComboBox* zone = addChoice(form, "combo_Gzone", QStringLiteral("Ontruimingszone"),
                                with_mixed(ontruimingszone_values()));
    QComboBox* vultijd = addChoice(form, "combo_Gvultijd", QStringLiteral("Beschikbaarheid route s"),
                                   numbers_with_mixed(vultijd_values()));
    QComboBox* hellend = addChoice(form, "combo_Ghellend", QStringLiteral("Hellende vloer"),
                                   with_mixed(hellend_values()));
    auto* figopp = new QLabel;
    figopp->setObjectName(QStringLiteral("lbl_Gfigopp"));
    figopp->setAccessibleName(QStringLiteral("f_opp"));
    form->addRow(figopp);

    Binding<Tgebied> persons = integer_binding(personen, &Tgebied::personen, Criterion::Yes);
    // Replaces the general rule: a negative count is refused, and an accepted one also restarts
    // the area, with nobody in quarantine and all persons present. With "25", `personen` and
    // `personen_act` both become 25.
    persons.store = [](Tgebied& r, const QString& text) {
        if (const std::optional<int> count = panel::count_in(text)) {
            r.personen = *count;
            r.quarantaine = 0;
            r.personen_act = r.personen;
        }
    };
    Binding<Tgebied> availability = integer_binding(vultijd, &Tgebied::vultijd, Criterion::No);
    // This field is also stored while typing, so halfway texts pass through the rule: for "90" the
    // "9" stores 9 and the full text then stores 90, whereas a "7" stores 60.
    availability.store = [](Tgebied& r, const QString& text) { assign(r.vultijd, panel::vultijd_in(text)); };
    // A caption that is only shown. When the areas differ, the whole line becomes "-", prefix
    // included, because the complete caption texts are compared.
    Binding<Tgebied> figure{figopp,
                            [](const std::vector<const Tgebied*>& records) {
                                return common_of(records, [](const Tgebied& r) { return panel::figopp_text(r.FigOpp); });
                            },
                            {},
                            {}};
    tab.fields.bindings = {
        name_binding<Tgebied>(tab.ed_Gnaam),
        level_binding(tab.ed_Gnivo),
        number_binding(opp, &Tgebied::oppervlakte, Format::Decimals1, panel::kAreaDecimals, panel::size_in),
        persons,
        choice_binding(bijeenkomst, &Tgebied::bijeenkomstfunctie, panel::capitals_in, Criterion::Yes),
        integer_binding(opvangcap, &Tgebied::Uopvangcapaciteit, Criterion::Yes),
        choice_binding(beschermd, &Tgebied::beschermdVR, panel::capitals_in, Criterion::Yes),
        choice_binding(zone, &Tgebied::ontruimingszone, panel::text_in, Criterion::Yes),
        availability,
        choice_binding(hellend, &Tgebied::hellend, panel::hellend_in, Criterion::No),
        figure,
    };
    limit_typing(tab.ed_Gnaam, kNameLength);
    // Only the line edits are listed, as addChoice already watches the combo boxes.
    for (QLineEdit* field : {tab.ed_Gnaam, tab.ed_Gnivo, opp, personen})
        watchEdits(field);
    // These three are written on every edit and again by apply. They remain watched, so editing
    // them still shows the button bar.
    for (QComboBox* field : {zone, vultijd, hellend})
        storeAtOnce(field);
    return page;
}

// Stair parts are Tgebied records too, so this tab binds other members of the same type that the
// area tab uses.
QWidget* PropertyPanel::createStairPage()
{
    using panel::Format;
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    StairTab& tab = *stair_;
    tab.fields.page = page;
    tab.ed_Tnaam = addEdit(form, "ed_Tnaam", QStringLiteral("Naam"));
    tab.ed_Tnivo = addEdit(form, "ed_Tnivo", QStringLiteral("Nivo [m]"));
    QLineEdit* breed = addEdit(form, "ed_Tbreed", QStringLiteral("Breedte trap [m]"));
    QLineEdit* breedCorr = addEdit(form, "ed_Tbreed_corr", QStringLiteral("Gecorr. breedte trap [m]"));
    QLineEdit* boven = addEdit(form, "ed_Tbovenbordes", QStringLiteral("Oppervl. hoofdbordes [m2]"));
    QLineEdit* tussen = addEdit(form, "ed_Ttussenbordes", QStringLiteral("Oppervl. tussenbordes [m2]"));
    QLineEdit* treden = addEdit(form, "ed_Ttreden", QStringLiteral("Aantal treden"));
    QComboBox* vvr = addChoice(form, "combo_Tvvr", QStringLiteral("Veiligheidsvluchtroute"), with_mixed(ja_nee_values()));
    QComboBox* trapeinde = addChoice(form, "combo_Ttrapeinde", QStringLiteral("Trapuitg. via aangr. gebied"),
                                     with_mixed(ja_nee_values()));
    // The row is hidden but its binding stays active: fill puts the records' value in it and apply
    // writes that value back in capitals, or leaves it when the records differ.
    form->setRowVisible(trapeinde, false);
    // The query form looks for stair parts without safety escape route unless told otherwise.
    vvr->setEditText(kNee);
    Binding<Tgebied> steps = integer_binding(treden, &Tgebied::Treden, Criterion::Yes);
    // Steps are counted, so a negative number is refused and the record keeps its old value.
    steps.store = [](Tgebied& r, const QString& text) { assign(r.Treden, panel::count_in(text)); };
    tab.fields.bindings = {
        name_binding<Tgebied>(tab.ed_Tnaam),
        level_binding(tab.ed_Tnivo),
        number_binding(breed, &Tgebied::Tbreed, Format::Decimals3, panel::kWidthDecimals, panel::size_in),
        number_binding(breedCorr, &Tgebied::Tbreed_corr, Format::Decimals3, panel::kWidthDecimals, panel::size_in),
        number_binding(boven, &Tgebied::ToppBovenbordes, Format::Decimals1, panel::kAreaDecimals, panel::size_in),
        number_binding(tussen, &Tgebied::ToppTussenbordes, Format::Decimals1, panel::kAreaDecimals, panel::size_in),
        steps,
        choice_binding(vvr, &Tgebied::vvr, panel::capitals_in, Criterion::Yes),
        choice_binding(trapeinde, &Tgebied::trapeinde, panel::capitals_in, Criterion::No),
    };
    limit_typing(tab.ed_Tnaam, kNameLength);
    for (QLineEdit* field : {tab.ed_Tnaam, tab.ed_Tnivo, breed, breedCorr, boven, tussen, treden})
        watchEdits(field);
    return page;
}

// The two directions of a connection have separate types and widths, so their fields come in pairs
// with the same captions; the object names tell them apart.
QWidget* PropertyPanel::createConnectionPage()
{
    using panel::Format;
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // The passage types are long texts: every field gets the page's width.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    ConnectionTab& tab = *connection_;
    tab.fields.page = page;
    tab.ed_Vnaam = addEdit(form, "ed_Vnaam", QStringLiteral("Naam"));
    QLineEdit* van = addEdit(form, "ed_Vvan", QStringLiteral("Van"));
    QLineEdit* naar = addEdit(form, "ed_Vnaar", QStringLiteral("Naar"));
    // Both names are looked up from the indexes in the record. They are shown only, hence
    // read-only fields and bindings without store or matches.
    van->setReadOnly(true);
    naar->setReadOnly(true);
    QComboBox* brandwh = addChoice(form, "combo_Vbrandwh", QStringLiteral("Brandwerendheid ≥"), with_mixed(brandwh_values()));
    QComboBox* typeheen = addChoice(form, "combo_Vtypeheen", QStringLiteral("Type(heen)"), passage_type_choices());
    QLineEdit* breedheen = addEdit(form, "ed_Vbreedheen", QStringLiteral("Breedte [m]"));
    QComboBox* typeterug = addChoice(form, "combo_Vtypeterug", QStringLiteral("Type(terug)"), passage_type_choices());
    QLineEdit* breedterug = addEdit(form, "ed_Vbreedterug", QStringLiteral("Breedte [m]"));
    QLineEdit* maxheen = addEdit(form, "ed_Vmaxpersheen", QStringLiteral("Max. personen (heen)"));
    QLineEdit* maxterug = addEdit(form, "ed_Vmaxpersterug", QStringLiteral("Max. personen (terug)"));
    // Hidden like the stair end field, yet still filled and stored, so applying puts back the
    // numbers that were read.
    form->setRowVisible(maxheen, false);
    form->setRowVisible(maxterug, false);

    // The lambdas below refer to the model itself and not to this local name, so they stay valid
    // after the method returns, as long as the model outlives the panel.
    const Model& model = model_;
    Binding<TVerbinding> vanNames{van,
                                  [&model](const std::vector<const TVerbinding*>& records) {
                                      return common_of(records, [&](const TVerbinding& r) {
                                          return area_name(model, r.van_index);
                                      });
                                  },
                                  {},
                                  {}};
    Binding<TVerbinding> naarNames{naar,
                                   [&model](const std::vector<const TVerbinding*>& records) {
                                       return common_of(records, [&](const TVerbinding& r) {
                                           // The exit flag goes first: for an exit, `naar_index`
                                           // is not looked up at all.
                                           return r.uitgang ? QStringLiteral("buiten") : area_name(model, r.naar_index);
                                       });
                                   },
                                   {},
                                   {}};
    tab.fields.bindings = {
        name_binding<TVerbinding>(tab.ed_Vnaam),
        vanNames,
        naarNames,
        choice_binding(brandwh, &TVerbinding::brandwh, panel::text_in, Criterion::Yes),
        choice_binding(typeheen, &TVerbinding::typeheen, panel::text_in, Criterion::Yes),
        number_binding(breedheen, &TVerbinding::breedheen, Format::Decimals3, panel::kWidthDecimals),
        choice_binding(typeterug, &TVerbinding::typeterug, panel::text_in, Criterion::Yes),
        number_binding(breedterug, &TVerbinding::breedterug, Format::Decimals3, panel::kWidthDecimals),
        integer_binding(maxheen, &TVerbinding::maxpersheen, Criterion::No),
        integer_binding(maxterug, &TVerbinding::maxpersterug, Criterion::No),
    };
    limit_typing(tab.ed_Vnaam, kNameLength);
    for (QLineEdit* field : {tab.ed_Vnaam, breedheen, breedterug, maxheen, maxterug})
        watchEdits(field);
    return page;
}

// Labels need their own rules in several places: the text search minds letter case, angles are
// converted, and heights and angles use the wider query margin.
QWidget* PropertyPanel::createLabelPage()
{
    using panel::Format;
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    LabelTab& tab = *label_;
    tab.fields.page = page;
    QLineEdit* tekst = addEdit(form, "ed_Ltekst", QStringLiteral("Tekst"));
    tab.ed_Lfontsize = addEdit(form, "ed_Lfontsize", QStringLiteral("fontsize"));
    QLineEdit* hoek = addEdit(form, "ed_Lhoek", QStringLiteral("hoek"));
    tab.combo_Luitlijning = addChoice(form, "combo_Luitlijning", QStringLiteral("Tekst uitlijning"),
                                      with_mixed(panel::alignment_choices()));
    tab.cb_Luitlijnen = new QCheckBox(QStringLiteral("Alle teksten op elkaar uitlijnen"));
    tab.cb_Luitlijnen->setObjectName(QStringLiteral("cb_Luitlijnen"));
    tab.cb_Luitlijnen->setAccessibleName(tab.cb_Luitlijnen->text());
    form->addRow(tab.cb_Luitlijnen);

    Binding<Ttekst> text{tekst,
                         [](const std::vector<const Ttekst*>& records) {
                             return common_of(records, [](const Ttekst& r) { return r.tekst; });
                         },
                         [](Ttekst& r, const QString& field) { assign(r.tekst, panel::text_in(field)); },
                         [](const Ttekst& r, const QString& field) { return r.tekst.contains(field.trimmed()); }};
    Binding<Ttekst> height{tab.ed_Lfontsize,
                           [](const std::vector<const Ttekst*>& records) {
                               return common_of(records, [](const Ttekst& r) { return panel::shown(r.h, Format::Decimals3); });
                           },
                           [](Ttekst& r, const QString& field) { assign(r.h, panel::rounded_in(field, panel::kLabelDecimals)); },
                           [](const Ttekst& r, const QString& field) {
                               return panel::number_matches(r.h, field, panel::kLabelQueryMargin);
                           }};
    // The record keeps radians, while the field and the query margin are in degrees, so the
    // conversion is needed in showing, storing and matching alike. A stored pi / 2 shows as 90 and
    // matches "90".
    Binding<Ttekst> angle{hoek,
                          [](const std::vector<const Ttekst*>& records) {
                              return common_of(records, [](const Ttekst& r) {
                                  return panel::shown(panel::degrees(r.angle), Format::Decimals3);
                              });
                          },
                          [](Ttekst& r, const QString& field) { assign(r.angle, panel::angle_in(field)); },
                          [](const Ttekst& r, const QString& field) {
                              return panel::number_matches(panel::degrees(r.angle), field, panel::kLabelQueryMargin);
                          }};
    // The alignment is stored by applyLabels: it places the labels too.
    Binding<Ttekst> alignment{tab.combo_Luitlijning,
                              [](const std::vector<const Ttekst*>& records) {
                                  return common_of(records, [](const Ttekst& r) { return panel::alignment_text(r.align); });
                              },
                              {},
                              {}};
    tab.fields.bindings = {text, height, angle, alignment};
    for (QLineEdit* field : {tekst, tab.ed_Lfontsize, hoek})
        watchEdits(field);
    // The box has no binding, as it belongs to no record; applyLabels reads it directly. The
    // clicked signal comes from the user's click and not from setChecked.
    connect(tab.cb_Luitlijnen, &QCheckBox::clicked, this, [this] { showBar(true); });
    return page;
}

// The three buttons share one bar that stays hidden until the user edits an object field.
QWidget* PropertyPanel::createButtonBar()
{
    pnl_knoppen = new QWidget;
    pnl_knoppen->setObjectName(QStringLiteral("pnl_knoppen"));
    auto* row = new QHBoxLayout(pnl_knoppen);
    row->setContentsMargins(0, 0, 0, 0);
    // Adding the button to the row also gives it `pnl_knoppen` as parent, which then owns it.
    const auto addButton = [row](const char* objectName, const QString& caption) {
        auto* button = new QPushButton(caption);
        button->setObjectName(QLatin1String(objectName));
        button->setAccessibleName(caption);
        row->addWidget(button);
        return button;
    };
    btn_selecteer = addButton("btn_selecteer", QStringLiteral("selecteer"));
    btn_toepassen = addButton("btn_toepassen", QStringLiteral("toepassen"));
    btn_annuleer = addButton("btn_annuleer", QStringLiteral("annuleer"));
    connect(btn_selecteer, &QPushButton::clicked, this, [this] { query(); });
    connect(btn_toepassen, &QPushButton::clicked, this, [this] { apply(); });
    connect(btn_annuleer, &QPushButton::clicked, this, [this] { cancel(); });
    pnl_knoppen->hide();
    return pnl_knoppen;
}

// Typing in these fields stores them into the selected areas at once.
void PropertyPanel::storeAtOnce(QComboBox* field)
{
    // The loop covers areas only, not stair parts. The hook is called once after it, however many
    // areas were selected, and not at all when none was.
    const auto store = [this, field] {
        bool stored = false;
        for (Tgebied& area : model_.gebieden) {
            if (!is_selected_object(area, kind::gebied))
                continue;
            area_->fields.storeField(field, area);
            stored = true;
        }
        if (stored)
            notify(hooks_.changed);
    };
    // Typing and picking from the list both store, just as both are watched for the bar.
    connect(field->lineEdit(), &QLineEdit::textEdited, this, store);
    connect(field, &QComboBox::activated, this, store);
}

// The level fields of "gebied" and "trappenhuis" show what is typed in either.
void PropertyPanel::mirrorLevels()
{
    // setText emits no textEdited, so the two fields do not keep triggering each other. The text
    // is copied as typed, even while it is not yet a number.
    connect(area_->ed_Gnivo, &QLineEdit::textEdited, stair_->ed_Tnivo, &QLineEdit::setText);
    connect(stair_->ed_Tnivo, &QLineEdit::textEdited, area_->ed_Gnivo, &QLineEdit::setText);
}

// A handle of 0 means that there is no drawing; selection changes, queries and unselecting then do
// nothing.
void PropertyPanel::setDrawing(PXHANDLE drawing)
{
    drawing_ = drawing;
}

QTabWidget* PropertyPanel::tabs() const
{
    return PageControl1;
}

bool PropertyPanel::isReselecting() const
{
    return reselecting_;
}

// The steps depend on each other: old flags are cleared, the picked entities set new ones, the
// selection is completed to whole objects, and only then are the fields filled from the flags.
void PropertyPanel::onSelectionChanged(int mode)
{
    // Selecting and erasing by the panel can report changes of their own. Handling those here
    // would start the same work again in the middle of a loop.
    if (reselecting_ || drawing_ == 0)
        return;
    pxPropPutBool(0, PX_PROP_ENG_119, mode != PX_SEL_PROGRAM ? PX_TRUE : PX_FALSE);
    clearSelectionFlags();
    markSelectedRecords();
    bool rectangleArea = false;
    // The count decides about the property set further on. One area with its outline and label
    // gives 2, which passes unless it is a rectangle; two such areas give 4, which does not.
    const int entities = reselectWholeObjects(mode, rectangleArea);
    showSelectionActions(entities > 0, rectangleArea);
    fill();
    // One object (its outline or line and its label) that is no rectangle.
    pxPropPutBool(0, PX_PROP_ENG_119, entities > 2 || rectangleArea ? PX_FALSE : PX_TRUE);
    showFirstSelectedKind();
}

// Needed before each marking round, since markSelectedRecords only sets flags and would leave
// earlier objects selected.
void PropertyPanel::clearSelectionFlags()
{
    for (Tgebied& area : model_.gebieden)
        area.selected = area.textselected = false;
    for (TVerbinding& connection : model_.verbindingen)
        connection.selected = connection.textselected = false;
    for (Ttekst& label : model_.teksten)
        label.selected = false;
}

// Translates selected entities into flags on their records. An outline and a label set different
// flags, so that reselectWholeObjects can tell a whole object from a part of one.
void PropertyPanel::markSelectedRecords()
{
    const PXHANDLE block = model_space(drawing_);
    // Strays are gathered first and erased after the walk, because erasing an entity during it
    // could upset the step to the next one.
    std::vector<PXHANDLE> strays;
    for (PXHANDLE e = pxBlockGetFirstSel(block); e != 0; e = pxBlockGetNextSel(block, e)) {
        const EntityOwner owner = entity_owner(model_, pxPropGetInt(e, PX_PROP_ENT_ID));
        switch (owner.kind) {
        case Owner::AreaOutline:
            model_.gebieden[owner.index].selected = true;
            break;
        case Owner::AreaLabel:
            model_.gebieden[owner.index].textselected = true;
            break;
        case Owner::ConnectionLine:
            model_.verbindingen[owner.index].selected = true;
            break;
        case Owner::ConnectionLabel:
            model_.verbindingen[owner.index].textselected = true;
            break;
        case Owner::FreeLabel:
            model_.teksten[owner.index].selected = true;
            // Called once for each selected free label, so with several labels the last one in the
            // drawing's order is reported last.
            notify(hooks_.labelTextSelected, model_.teksten[owner.index].tekst);
            break;
        case Owner::FloorPlan:
            break;
        case Owner::None:
            if (is_stray_outline(model_, e))
                strays.push_back(e);
            break;
        }
    }
    // Erasing changes the selection as well, so the guard is up while it happens.
    reselecting_ = true;
    for (PXHANDLE stray : strays)
        pxEntErase(stray, PX_TRUE);
    reselecting_ = false;
}

// Records may hold an id without an entity in the drawing; such an id is passed over, so callers
// need not test their ids.
void PropertyPanel::selectEntity(int id)
{
    if (const PXHANDLE entity = entity_by_id(drawing_, id))
        pxBlockSelectEnt(model_space(drawing_), entity, PX_TRUE);
}

// An object counts when one of its entities was picked; after a change by
// the program only when all of them are selected. Returns the number of
// entities selected now.
int PropertyPanel::reselectWholeObjects(int mode, bool& rectangleArea)
{
    // With only the outline picked, a user's selection counts and the label is added to it, but
    // after a change by the program the object drops out of the selection.
    const auto counts = [mode](bool outline, bool label) {
        return mode == PX_SEL_PROGRAM ? outline && label : outline || label;
    };
    reselecting_ = true;
    // Floor plans stay selected as they were, for key I and key P.
    const std::vector<PXHANDLE> pictures = selected_image_references(drawing_);
    // The pictures had to be collected before this line, since it clears them together with
    // everything else.
    unselectAll();
    for (const PXHANDLE picture : pictures)
        pxBlockSelectEnt(model_space(drawing_), picture, PX_TRUE);
    for (Tgebied& area : model_.gebieden) {
        // Both flags are read before either is overwritten, and afterwards they are equal: an
        // object is either selected with all its parts or not at all.
        area.selected = area.textselected = !area.deleted && counts(area.selected, area.textselected);
        if (!area.selected)
            continue;
        selectEntity(area.id);
        selectEntity(area.textid);
        const PXHANDLE outline = entity_by_id(drawing_, area.id);
        // One rectangle among the selected areas is enough to set this, and later areas cannot
        // reset it. An area without an outline entity does not count.
        rectangleArea = rectangleArea || (outline != 0 && pxPropGetInt(outline, PX_PROP_ENT_TYPE) == PX_ENT_RECT);
    }
    for (TVerbinding& connection : model_.verbindingen) {
        connection.selected = connection.textselected =
            !connection.deleted && counts(connection.selected, connection.textselected);
        if (!connection.selected)
            continue;
        selectEntity(connection.viewid);
        selectEntity(connection.textid);
    }
    // A free label is a single entity, so there is no pair of flags to combine.
    for (const Ttekst& label : model_.teksten)
        if (label.selected)
            selectEntity(label.id);
    reselecting_ = false;
    // Counted from the drawing and not from the flags, so pictures that were put back count as
    // well.
    int entities = 0;
    const PXHANDLE block = model_space(drawing_);
    for (PXHANDLE e = pxBlockGetFirstSel(block); e != 0; e = pxBlockGetNextSel(block, e))
        ++entities;
    return entities;
}

// Exactly one of the two buttons is enabled and default, so Enter applies when objects are
// selected and queries when none are.
void PropertyPanel::offerApply(bool apply)
{
    btn_toepassen->setEnabled(apply);
    btn_toepassen->setDefault(apply);
    btn_selecteer->setEnabled(!apply);
    btn_selecteer->setDefault(!apply);
}

// The buttons of the panel and the actions of its owner are switched together, so that both follow
// the same selection.
void PropertyPanel::showSelectionActions(bool hasSelection, bool rectangleArea)
{
    offerApply(hasSelection);
    notify(hooks_.selectionActions, hasSelection, rectangleArea);
}

// All four tabs are filled, not just the visible one; a tab without selected records becomes empty
// and can serve as a query form.
void PropertyPanel::fill()
{
    area_->fields.fill(selected_areas(model_, kind::gebied));
    stair_->fields.fill(selected_areas(model_, kind::trappenhuis));
    connection_->fields.fill(selected_records(model_.verbindingen));
    label_->fields.fill(selected_records(model_.teksten));
    // With different names the field shows "-" and is locked, so that one typed name cannot
    // replace the names of several records. The next fill unlocks it when the names agree.
    for (QLineEdit* name : {area_->ed_Gnaam, stair_->ed_Tnaam, connection_->ed_Vnaam})
        name->setReadOnly(name->text() == kMixed);
}

// In a mixed selection the first kind found wins: areas, then stair parts, then connections, then
// labels. With nothing selected the current tab stays.
void PropertyPanel::showFirstSelectedKind()
{
    if (!selected_areas(model_, kind::gebied).empty())
        PageControl1->setCurrentWidget(area_->fields.page);
    else if (!selected_areas(model_, kind::trappenhuis).empty())
        PageControl1->setCurrentWidget(stair_->fields.page);
    else if (!selected_records(model_.verbindingen).empty())
        PageControl1->setCurrentWidget(connection_->fields.page);
    else if (!selected_records(model_.teksten).empty())
        PageControl1->setCurrentWidget(label_->fields.page);
}

// Stores the fields into the records whose `selected` flag is set, so it must finish storing
// before the selection is cleared.
void PropertyPanel::apply()
{
    // Called before the first record is written, and also when no record turns out to be selected.
    notify(hooks_.changed);
    for (Tgebied& area : model_.gebieden) {
        const bool isArea = is_selected_object(area, kind::gebied);
        if (!isArea && !is_selected_object(area, kind::trappenhuis))
            continue;
        (isArea ? area_->fields : stair_->fields).store(area);
        // Comes after storing, because the colour depends on the `beschermdVR` that may just have
        // changed.
        colourOutline(area);
    }
    for (TVerbinding& connection : model_.verbindingen)
        if (!connection.deleted && connection.selected)
            connection_->fields.store(connection);
    applyLabels();
    // This covers the whole model and not just the changed records: counts from an earlier run
    // start again after every apply.
    panel::reset_persons_and_passages(model_);
    unselectAll();
    // The owner is told when the records are complete and the selection has been cleared.
    notify(hooks_.applied);
    showBar(false);
}

// Besides their fields, labels take the chosen alignment; with "Alle
// teksten op elkaar uitlijnen" they also stand at the first label's x.
void PropertyPanel::applyLabels()
{
    // An empty field or "-" gives no alignment, and then neither the alignment nor the position of
    // any label changes, even with the box checked.
    const std::optional<int> align = panel::alignment_in(field_text(label_->combo_Luitlijning));
    const std::optional<double> height = panel::rounded_in(label_->ed_Lfontsize->text(), panel::kLabelDecimals);
    std::optional<double> firstX;
    bool any = false;
    for (Ttekst& label : model_.teksten) {
        if (label.deleted || !label.selected)
            continue;
        any = true;
        label_->fields.store(label);
        // The other fields are already stored at this point; only alignment and placing are
        // skipped.
        if (!align)
            continue;
        label.align = *align;
        // The first selected label sets the line and does not move itself. Labels at x 2, 5 and 7
        // all end at 2 with the box checked and stay where they are without it.
        if (!firstX)
            firstX = label.x;
        else if (label_->cb_Luitlijnen->isChecked())
            label.x = *firstX;
    }
    // Called once after all labels are stored, and only when at least one was selected and the
    // height field holds a number.
    if (any && height)
        notify(hooks_.labelHeightApplied, *height);
}

// An area without an outline in the drawing is skipped; its record has still been stored.
void PropertyPanel::colourOutline(const Tgebied& area)
{
    if (const PXHANDLE outline = entity_by_id(drawing_, area.id))
        pxPropPutStr(outline, PX_PROP_ENT_COLOR, applied_outline_colour(area));
}

// Does nothing without a drawing, so apply and cancel can call it unconditionally.
void PropertyPanel::unselectAll()
{
    if (drawing_ != 0)
        pxBlockUnselect(model_space(drawing_));
}

// Drops the edits that still wait in the fields. Values that storeAtOnce or the project page
// already wrote into the model are not taken back.
void PropertyPanel::cancel()
{
    unselectAll();
    notify(hooks_.cancelled);
    showBar(false);
}

// Uses the fields as criteria, so they must keep their texts until every record has been compared;
// only afterwards may the panel be filled again.
void PropertyPanel::query()
{
    if (drawing_ == 0)
        return;
    // Every selected entity may report a selection change. Without the guard, the panel would
    // refill its fields from the first match and so lose the criteria for the rest.
    reselecting_ = true;
    const int found = selectMatches();
    reselecting_ = false;
    if (found > 0) {
        // Objects are counted, not entities: an area with an outline and a label adds 1.
        reporter_.status(QString::number(found) + QStringLiteral(" elementen geselecteerd"));
        // The panel shows what was found, ready to be changed; every found
        // object counts, also one whose label is not shown.
        onSelectionChanged(PX_SEL_WINDOW);
    } else {
        reporter_.message(QStringLiteral("Geen enkel element voldoet aan de zoekcriteria.."));
    }
    // Called whether or not anything was found, but not when there is no drawing.
    notify(hooks_.queried);
}

// Selects the objects of the active tab's kind that match its filled-in
// fields, with their labels; on any other tab the areas marked `toselect`.
// Returns the number of objects selected.
int PropertyPanel::selectMatches()
{
    QWidget* page = PageControl1->currentWidget();
    int found = 0;
    // Shared by the area and stair tabs, which search the same collection; `soort` keeps them
    // apart. Without a criterion nothing is selected, where otherwise every object of the kind
    // would be.
    const auto selectAreas = [&](const TabFields<Tgebied>& fields, const QString& soort) {
        if (!fields.hasCriterion())
            return;
        for (const Tgebied& area : model_.gebieden) {
            if (area.deleted || area.soort != soort || !fields.matches(area))
                continue;
            selectEntity(area.id);
            selectEntity(area.textid);
            ++found;
        }
    };
    if (page == area_->fields.page) {
        selectAreas(area_->fields, kind::gebied);
    } else if (page == stair_->fields.page) {
        selectAreas(stair_->fields, kind::trappenhuis);
    } else if (page == connection_->fields.page) {
        if (connection_->fields.hasCriterion()) {
            for (const TVerbinding& connection : model_.verbindingen) {
                if (connection.deleted || !connection_->fields.matches(connection))
                    continue;
                selectEntity(connection.viewid);
                selectEntity(connection.textid);
                // A connection has a second label id, which is selected along with the first.
                selectEntity(connection.textid2);
                ++found;
            }
        }
    } else if (page == label_->fields.page) {
        if (label_->fields.hasCriterion()) {
            for (const Ttekst& label : model_.teksten) {
                if (label.deleted || !label_->fields.matches(label))
                    continue;
                selectEntity(label.id);
                ++found;
            }
        }
    } else {
        // The project and issues tabs have no criteria, so here the `toselect` mark in the model
        // decides alone, for areas and stair parts alike.
        for (const Tgebied& area : model_.gebieden) {
            if (area.deleted || !area.toselect)
                continue;
            selectEntity(area.id);
            selectEntity(area.textid);
            ++found;
        }
    }
    return found;
}

// Changes only whether the bar can be seen; which of its buttons is enabled is up to offerApply.
void PropertyPanel::showBar(bool shown)
{
    pnl_knoppen->setVisible(shown);
}

} // namespace ravelin
