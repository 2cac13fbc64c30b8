/*
 * Shows the issue list and turns clicks, keys and search terms into selections in the drawing and
 * calls of the owner's hooks. The list has two sources, the model's issues and the hits of a name
 * search, and `showingHits_` tells which one a row is looked up in. `rebuild`, `showLines` and
 * `clear` go back to the issues, and a changed search term switches to the hits. A click selects
 * the objects of the selected lines, while a double click selects and frames those of the current
 * line. Both handlers first clear the old selection and keep `listBusy` on while they work.
 */
#include "issue_page.h"

#include "calculation/issue_list.h"
#include "calculation/issues.h"
#include "calculation/model_queries.h"
#include "floorplans/engine_lookup.h"
#include "issue_selection.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace ravelin {

namespace {

// How far the list scrolls sideways at least, so that long messages can be read.
constexpr int kScrollWidth = 900;
// Seconds per time step of the slider.
constexpr int kStepSeconds = 30;

// Calling an empty std::function throws, so every hook goes through this check and an owner may
// fill in just the hooks it needs.
template <class Hook, class... Args>
void call(const Hook& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

// The time step at which an issue was found.
int issue_step(int tijd)
{
    // The small addition keeps a quotient that lands a hair under a whole number from losing a
    // step; the cast then cuts off the fraction. 90 seconds gives step 3, and 75 seconds gives 2.5
    // and so step 2.
    return static_cast<int>(static_cast<double>(tijd) / kStepSeconds + 0.00001);
}

bool is_copy_key(int key, Qt::KeyboardModifiers modifiers)
{
    // Other modifiers may be held as well: Ctrl+Shift+C also counts.
    return key == Qt::Key_C && modifiers.testFlag(Qt::ControlModifier);
}

QLabel* caption_label(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// Every line is at least `kScrollWidth` pixels wide, so that the list
// scrolls sideways that far whatever its lines hold.
class WideLines final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(std::max(size.width(), kScrollWidth));
        return size;
    }
};

} // namespace

// The list box: a click is the release of the left button over a line, but
// not the release that ends a double click; Ctrl+C is the page's, not the
// view's copy of the current line.
class IssuePage::IssueListBox final : public QListWidget {
public:
    // The event handlers below call these three without a check, so they must be set before the
    // box receives events; the page's constructor does so.
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;
    std::function<void(int key, Qt::KeyboardModifiers)> onKey;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // A new press starts afresh, even if the release after the last double click never reached
        // this box.
        afterDoubleClick_ = false;
        QListWidget::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Worked out before the flag is reset on the next line. `onClick` itself waits until the
        // base class has handled the release, so it finds the list's selection up to date.
        const bool click = event->button() == Qt::LeftButton && !afterDoubleClick_ && onLine(event);
        afterDoubleClick_ = false;
        QListWidget::mouseReleaseEvent(event);
        if (click)
            onClick();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QListWidget::mouseDoubleClickEvent(event);
        if (event->button() != Qt::LeftButton || !onLine(event))
            return;
        // Qt sends press, release, double click, release. The first release has already run
        // `onClick`; without this flag the second would run it again and replace the selection
        // that the double click made.
        afterDoubleClick_ = true;
        onDoubleClick();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // The page sees every key first. The copy key stops here, because the view would otherwise
        // put the current line on the clipboard over the text that `copyLines` has just written.
        onKey(event->key(), event->modifiers());
        if (is_copy_key(event->key(), event->modifiers())) {
            event->accept();
            return;
        }
        QListWidget::keyPressEvent(event);
    }

private:
    // The empty space below the last line has no valid index, so clicks there do nothing.
    bool onLine(const QMouseEvent* event) const { return indexAt(event->position().toPoint()).isValid(); }

    bool afterDoubleClick_ = false;
};

IssuePage::IssuePage(Model& model, IssuePageHooks hooks, QWidget* parent)
    : QWidget(parent), model_(model), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("panel_fout"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(caption_label(QStringLiteral("Klik om object in de viewer te selecteren")));
    column->addWidget(caption_label(QStringLiteral("Dubbelklik om de objecten te centreren")));

    lbl_find = new QLabel(QStringLiteral("Vul zoekterm in"));
    lbl_find->setObjectName(QStringLiteral("lbl_find"));
    ed_find = new QLineEdit;
    ed_find->setObjectName(QStringLiteral("ed_find"));
    ed_find->setAccessibleName(lbl_find->text());
    lbl_find->setBuddy(ed_find);
    lbl_find->hide();
    ed_find->hide();
    // Lets `eventFilter` see the keys typed in the search field, of which Escape leaves the
    // search.
    ed_find->installEventFilter(this);
    connect(ed_find, &QLineEdit::textChanged, this, [this](const QString& term) { onSearchChanged(term); });
    column->addWidget(lbl_find);
    column->addWidget(ed_find);

    foutlist = new IssueListBox;
    foutlist->setObjectName(QStringLiteral("foutlist"));
    foutlist->setAccessibleName(QStringLiteral("issues"));
    foutlist->setToolTip(QStringLiteral(
        "Click regel om object te selecteren; dubbel-click om het object te centreren in de tekening"));
    foutlist->setSelectionMode(QAbstractItemView::SingleSelection);
    foutlist->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A view does not own its delegate; the list is passed as parent so that the delegate is
    // deleted with it.
    foutlist->setItemDelegate(new WideLines(foutlist));
    foutlist->onClick = [this] { onLineClicked(); };
    foutlist->onDoubleClick = [this] { onLineDoubleClicked(); };
    foutlist->onKey = [this](int key, Qt::KeyboardModifiers modifiers) { onListKey(key, modifiers); };
    column->addWidget(foutlist, 1);

    btn_checkmodel = new QPushButton(QStringLiteral("Suggesties probleemoplossing"));
    btn_checkmodel->setObjectName(QStringLiteral("btn_checkmodel"));
    btn_checkmodel->setAccessibleName(btn_checkmodel->text());
    btn_checkmodel->hide();
    connect(btn_checkmodel, &QPushButton::clicked, this, [this] { onSuggestions(); });
    column->addWidget(btn_checkmodel);
}

void IssuePage::setDrawing(PXHANDLE drawing, PXHANDLE window)
{
    // The click handlers select in `drawing_` and zoom in `window_`, so both must be set again
    // before the next click whenever the drawing is replaced.
    drawing_ = drawing;
    window_ = window;
}

void IssuePage::rebuild()
{
    const IssueList issues = rebuild_issue_list(model_);
    opmerkingen_ = issues.opmerkingen;
    showLines(issues.lines);
}

int IssuePage::opmerkingen() const
{
    return opmerkingen_;
}

void IssuePage::showLines(const QStringList& lines)
{
    // Dropping the hits and the flag together makes `issueOfLine` look rows up in the model's
    // issues again.
    hits_.clear();
    showingHits_ = false;
    foutlist->clear();
    foutlist->addItems(lines);
}

void IssuePage::clear()
{
    // With no issues left, `hasLinesOfObjects` is false and clicks on the single line shown below
    // have no effect.
    model_.fouten.clear();
    showLines({QStringLiteral("Geen bijzonderheden")});
}

void IssuePage::openSearch()
{
    // If the field still holds a term, as it does after Escape, this runs `onSearchChanged` with
    // an empty term and so empties the list. An already empty field sends no signal, and the
    // issues stay until the user types.
    ed_find->clear();
    ed_find->show();
    lbl_find->show();
    foutlist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    call(hooks_.searchMode, true);
    call(hooks_.showIssuesTab);
    ed_find->setFocus();
}

void IssuePage::endSearch()
{
    {
        // Without the blocker, clearing the field would run `onSearchChanged` and wipe the list,
        // which must stay as it is here.
        const QSignalBlocker quiet(ed_find);
        ed_find->clear();
    }
    ed_find->hide();
    lbl_find->hide();
    foutlist->setSelectionMode(QAbstractItemView::SingleSelection);
    call(hooks_.searchMode, false);
}

void IssuePage::setSuggestionsVisible(bool visible)
{
    btn_checkmodel->setVisible(visible);
}

QListWidget* IssuePage::list() const
{
    return foutlist;
}

bool IssuePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ed_find && event->type() == QEvent::KeyPress)
        onSearchKey(static_cast<QKeyEvent*>(event)->key());
    // The base class returns false, so the field still receives the key after the page has seen
    // it.
    return QWidget::eventFilter(watched, event);
}

bool IssuePage::hasLinesOfObjects() const
{
    return showingHits_ ? !hits_.empty() : !model_.fouten.empty();
}

// Finds what a row stands for, or null. The pointer leads into `hits_` or the model's issues and
// holds only until that list changes.
const Tfout* IssuePage::issueOfLine(int row) const
{
    if (showingHits_)
        return row >= 0 && static_cast<std::size_t>(row) < hits_.size() ? &hits_[static_cast<std::size_t>(row)]
                                                                         : nullptr;
    // Rows count from 0 and issues from 1, so row 0 is issue 1.
    const int slot = row + 1;
    return model_.fouten.contains(slot) ? &model_.fouten[slot] : nullptr;
}

void IssuePage::unselectAll()
{
    // Entity 0 stands for the whole selection here, not for a single object.
    pxBlockSelectEnt(model_space(drawing_), 0, PX_FALSE);
}

void IssuePage::onLineClicked()
{
    if (!hasLinesOfObjects())
        return;
    call(hooks_.clearMeasuring);
    // Must be matched by the false at the end: a return added in between would leave the owner in
    // its busy state.
    call(hooks_.listBusy, true);
    if (const QListWidgetItem* current = foutlist->currentItem())
        call(hooks_.statusLine, current->text());
    // A remark belongs to no scenario and no moment: the results on display stay.
    if (const Tfout* fout = issueOfLine(foutlist->currentRow()); fout != nullptr && !is_remark(*fout))
        call(hooks_.showScenarioStep, fout->brandindex, issue_step(fout->tijd));
    unselectAll();
    call(hooks_.refresh);
    // Search mode allows several selected lines, so each of them adds its objects to the
    // selection; outside it at most one line is selected.
    for (int row = 0; row < foutlist->count(); ++row) {
        const Tfout* fout = issueOfLine(row);
        if (fout && foutlist->item(row)->isSelected())
            select_issue_objects(model_, drawing_, *fout);
    }
    call(hooks_.showIssuesTab);
    call(hooks_.listBusy, false);
}

void IssuePage::onLineDoubleClicked()
{
    if (!hasLinesOfObjects())
        return;
    call(hooks_.clearMeasuring);
    call(hooks_.listBusy, true);
    unselectAll();
    if (const Tfout* fout = issueOfLine(foutlist->currentRow())) {
        // The burning area on display is framed but not selected. An issue that names no object
        // gives no box, and the view then stays where it is.
        if (const auto box = select_and_frame_issue(model_, drawing_, *fout, model_.brandindex)) {
            // The square reaches the box's larger extent to each side of the centre. A box from
            // (0, 0) to (100, 40) has centre (50, 20) and gives x from -50 to 150 and y from -80
            // to 120.
            const ZoomBox square = issue_zoom_square(*box);
            pxWndZoomRect(window_, square.xmin, square.ymin, square.xmax, square.ymax);
        }
    }
    call(hooks_.refresh);
    call(hooks_.progressText, QStringLiteral("Fout geselecteerd"));
    call(hooks_.showIssuesTab);
    call(hooks_.listBusy, false);
}

void IssuePage::onListKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Any key pressed in the list ends the display of the measured distance, not just the copy
    // key.
    call(hooks_.clearMeasuring);
    if (is_copy_key(key, modifiers))
        copyLines();
}

// Every line is preceded by a carriage return alone, so the text starts with one.
void IssuePage::copyLines()
{
    QString text;
    // Lines A and B become CR, A, CR, B. The text comes from the list itself, so during a search
    // the hits are copied.
    for (int row = 0; row < foutlist->count(); ++row)
        text += QLatin1Char('\r') + foutlist->item(row)->text();
    QGuiApplication::clipboard()->setText(text);
    call(hooks_.statusLine, QStringLiteral("foutmeldingen naar klembord gecopieerd!!!!"));
}

// The hits take the issues' place in the list, not in the model, whose
// issues the report still prints: connections first, then areas and stair
// parts, each in table order. A hit belongs to the scenario without fire at
// time 0, so that a click on it shows the first step of that scenario.
void IssuePage::onSearchChanged(const QString& term)
{
    foutlist->clear();
    hits_.clear();
    // Set before the return for an empty term, so that the emptied list counts as having no hits
    // and rows are not looked up in the issues.
    showingHits_ = true;
    const QString wanted = term.toUpper();
    if (wanted.isEmpty())
        return;
    // Adds the line and its hit together, which keeps row k equal to `hits_[k]`. The table index
    // goes into `o1` for a connection and into `o2` for an area, with 0 for the one that does not
    // apply.
    const auto addHit = [this](const QString& line, int o1, int o2) {
        foutlist->addItem(line);
        Tfout hit;
        hit.o1 = o1;
        hit.o2 = o2;
        hit.foutstr = line;
        hits_.push_back(hit);
    };
    // Deleted records are skipped but keep their place in the table, so `i` is the index that the
    // selection code needs. Both sides are in upper case, so "deur" also finds "Voordeur".
    for (int i = 1; i <= model_.verbindingen.count(); ++i) {
        const TVerbinding& v = model_.verbindingen[i];
        if (!v.deleted && v.naam.toUpper().contains(wanted))
            addHit(v.naam + QStringLiteral(" verbinding"), i, 0);
    }
    for (int i = 1; i <= model_.gebieden.count(); ++i) {
        const Tgebied& g = model_.gebieden[i];
        if (!g.deleted && g.naam.toUpper().contains(wanted))
            addHit(g.naam + (is_gebied(g) ? QStringLiteral(" gebied") : QStringLiteral(" trappenhuis")), 0, i);
    }
}

void IssuePage::onSearchKey(int key)
{
    if (key != Qt::Key_Escape)
        return;
    // Unlike `endSearch`, this leaves the term, the hits and the extended selection in place.
    ed_find->hide();
    lbl_find->hide();
    call(hooks_.showProjectTab);
    call(hooks_.searchMode, false);
}

void IssuePage::onSuggestions()
{
    // The suggestions must be among the issues before `rebuild` makes the lines from them.
    call(hooks_.addSuggestions);
    rebuild();
    call(hooks_.showIssuesTab);
    call(hooks_.focusDrawing);
}

} // namespace ravelin
