#include "view_actions.h"

#include "calculation/calc_context.h"
#include "calculation/fire_neighbours.h"
#include "calculation/model_queries.h"
#include "calculation/network_basics.h"
#include "floorplans/engine_lookup.h"
#include "model/summary.h"
#include "model/value_domains.h"
#include "record_lookup.h"

#include <algorithm>
#include <cmath>

namespace ravelin {

namespace {

// What the window shows of a model that holds nothing yet.
constexpr ZoomBox kEmptyModelView{-250, -100, 250, 100};
// The engine's built-in command that shows the whole drawing.

const QString kSeparator = QStringLiteral("..........");

void widen(std::optional<ZoomBox>& box, const ZoomBox& part)
{
    if (!box) {
        box = part;
        return;
    }
    box->xmin = std::min(box->xmin, part.xmin);
    box->ymin = std::min(box->ymin, part.ymin);
    box->xmax = std::max(box->xmax, part.xmax);
    box->ymax = std::max(box->ymax, part.ymax);
}

ZoomBox area_extent(const Tgebied& g)
{
    return {g.px_x - g.px_breed / 2, g.px_y - g.px_hoog / 2, g.px_x + g.px_breed / 2, g.px_y + g.px_hoog / 2};
}

// A label's extent is estimated, not measured: every character counts for
// half the text height along the label's direction.
ZoomBox label_extent(const Ttekst& t)
{
    const double length = static_cast<double>(t.tekst.size()) * 0.5 * t.h;
    const double hx = std::abs(std::cos(t.angle)) * length;
    const double hy = std::abs(std::sin(t.angle)) * length;
    double x0 = t.x - hx;
    double x1 = t.x;
    if (t.align == 3) {
        x0 = t.x;
        x1 = t.x + hx;
    } else if (t.align == 4) {
        x0 = t.x - hx / 2;
        x1 = t.x + hx / 2;
    }
    return {x0, t.y - hy, x1, t.y + hy};
}

// A twentieth of the box's size around it: half of that on the left, the
// whole margin on the other sides. A box without width or height (one
// straight connection, one unturned label) borrows the other direction's
// margin, so that the window still gets a rectangle to show.
ZoomBox with_margins(const ZoomBox& box)
{
    double mx = std::abs(box.xmax - box.xmin) / 20;
    double my = std::abs(box.ymax - box.ymin) / 20;
    if (mx == 0)
        mx = my;
    if (my == 0)
        my = mx;
    return {box.xmin - mx / 2, box.ymin - my, box.xmax + mx, box.ymax + my};
}

bool has_pictures(const Model& model)
{
    return std::any_of(model.figuren.begin(), model.figuren.end(), [](const Tfiguur& f) { return !f.deleted; });
}

// The fire walks report nothing; the calculation context still wants a reporter.
class Unheard : public Reporter {
public:
    void message(const QString&) override {}
    Answer ask(const QString&, bool) override { return Answer::Cancel; }
};

// The fire neighbour lists of a fire in `brandindex`, walked over neighbour
// lists built afresh from the connections, so that they follow the model as
// it is now rather than as the last calculation found it.
struct FireZones {
    VisitedList brandburenlijst;   // the fire area and its fire group
    VisitedList brandburen60lijst; // the areas threatened within 60 minutes
};

FireZones fire_zones(Model& model, int brandindex)
{
    build_neighbour_lists(model);
    Unheard unheard;
    CalcContext ctx(model, unheard);
    ctx.run.brandindex = brandindex;
    build_fire_neighbours(ctx);
    return {ctx.network.brandburenlijst, ctx.network.brandburen60lijst};
}

QString summary_line(const char* caption, long long value)
{
    return QLatin1String(caption) + QLatin1Char('\t') + summary_number(value);
}

// The persons in an area at a time step of a scenario, from the stored results.
int persons_at(const Tgebied& g, int scenario, int step)
{
    if (scenario < 0 || static_cast<std::size_t>(scenario) >= g.resultaten.size())
        return 0;
    return g.resultaten[static_cast<std::size_t>(scenario)].personen_at(step);
}

QStringList result_summary_lines(Model& model, int step)
{
    const int scenario = model.brandindex;
    const VisitedList threatened = scenario > 0 ? fire_zones(model, scenario).brandburen60lijst : VisitedList();
    long long total = 0, inStairs = 0, inAreas = 0, inThreatened = 0;
    for (int i = 1; i <= model.gebieden.count(); ++i) {
        const Tgebied& g = model.gebieden[i];
        if (g.deleted)
            continue;
        total += g.personen;
        const int p = persons_at(g, scenario, step);
        if (is_stair_part(g)) {
            inStairs += p;
            continue;
        }
        inAreas += p;
        if (threatened.contains(i))
            inThreatened += p;
    }
    QStringList lines = {kSeparator, summary_line("Personen in trap : ", inStairs)};
    lines << (scenario > 0 ? summary_line("Personen bedreigd: ", inThreatened)
                           : summary_line("Personen overig  : ", inAreas));
    lines << summary_line("Personen buiten  : ", total - inAreas - inStairs);
    return lines;
}

// What the first selected entity makes of the fire: an area outline or an
// area's label toggle the fire in that area, a connection's label puts it
// out, any other entity leaves it (no value).
struct Pick {
    std::optional<int> brandindex;
    bool label = false;
};

Pick pick_fire(const Model& model, int entityId)
{
    const EntityOwner owner = entity_owner(model, entityId);
    if (owner.isArea())
        return {owner.index == model.brandindex ? 0 : owner.index, owner.kind == Owner::AreaLabel};
    if (owner.kind == Owner::ConnectionLabel)
        return {0, true};
    return {};
}

bool is_protected_route(const Tgebied& g)
{
    return !g.beschermdVR.isEmpty() && g.beschermdVR != kNee;
}

// Puts the fire out where it cannot burn, with the reason for the user.
// The fire area, when there is one, is an area of the model.
void refuse_unfit_fire_area(Model& model, FireAreaChoice& choice, Reporter& reporter)
{
    if (model.brandindex == 0)
        return;
    const Tgebied& g = model.gebieden[model.brandindex];
    if (is_protected_route(g) || is_stair_part(g)) {
        reporter.message(QStringLiteral("Een (extra) beschermde vluchtroute of trappenhuis kan niet als "
                                        "brand(sub)compartiment worden gekozen"));
        choice.focusDrawing = true;
        model.brandindex = 0;
    } else if (g.dummy) {
        reporter.message(QStringLiteral("Een gebied zonder verbindingen en personen (dummy) kan niet als "
                                        "brand(sub)compartiment worden gekozen"));
        model.brandindex = 0;
    }
}

} // namespace

std::optional<ZoomBox> model_extent(const Model& model)
{
    std::optional<ZoomBox> box;
    for (const Tgebied& g : model.gebieden)
        if (!g.deleted)
            widen(box, area_extent(g));
    for (const TVerbinding& v : model.verbindingen) {
        if (v.deleted)
            continue;
        widen(box, {v.px_X0, v.px_Y0, v.px_X0, v.px_Y0});
        widen(box, {v.px_X1, v.px_Y1, v.px_X1, v.px_Y1});
    }
    for (const Ttekst& t : model.teksten)
        if (!t.deleted)
            widen(box, label_extent(t));
    return box;
}

void zoom_to_model(const Model& model, PXHANDLE window)
{
    if (has_pictures(model)) {
        pxWndExeCommand(window, PX_CMD_ZOOM_ALL);
        return;
    }
    const std::optional<ZoomBox> extent = model_extent(model);
    const ZoomBox shown = extent ? with_margins(*extent) : kEmptyModelView;
    pxWndZoomRect(window, shown.xmin, shown.ymin, shown.xmax, shown.ymax);
}

QStringList model_summary_lines(Model& model, const ViewState& view)
{
    QStringList lines = summary_count_lines(model);
    if (!view.resultsValid)
        return lines << kSeparator << QStringLiteral("Resultaten niet actueel")
                     << QStringLiteral("Voer nieuwe berekening uit");
    return lines << result_summary_lines(model, view.timeStep);
}

FireAreaChoice choose_fire_area(Model& model, PXHANDLE drawing, ViewState& view, Reporter& reporter)
{
    FireAreaChoice choice;
    const PXHANDLE block = model_space(drawing);
    const PXHANDLE first = pxBlockGetFirstSel(block);
    if (first == 0) {
        model.brandindex = 0;
    } else {
        pxBlockSelectEnt(block, first, PX_FALSE);
        const Pick pick = pick_fire(model, pxPropGetInt(first, PX_PROP_ENT_ID));
        model.brandindex = pick.brandindex.value_or(model.brandindex);
        choice.forgetDraggedLabel = pick.label;
    }
    // A fire left behind in an area that is gone is put out as well.
    if (!is_area_index(model, model.brandindex) || model.gebieden[model.brandindex].deleted)
        model.brandindex = 0;
    refuse_unfit_fire_area(model, choice, reporter);
    view.brandburenlijst = fire_group(model, model.brandindex);
    return choice;
}

VisitedList fire_group(Model& model, int brandindex)
{
    return brandindex > 0 ? fire_zones(model, brandindex).brandburenlijst : VisitedList();
}

QString result_line(const Model& model, const ViewState& view, const QString& timeCaption,
                    const QString& upToDateCaption)
{
    if (!view.resultsValid)
        return upToDateCaption;
    const QString scenario = model.brandindex > 0
                                 ? QStringLiteral("    Brandruimte: ") + area_name(model, model.brandindex)
                                 : QStringLiteral("    Ontruiming zonder brand");
    return scenario + QStringLiteral("  tijd: ") + timeCaption;
}

} // namespace ravelin
