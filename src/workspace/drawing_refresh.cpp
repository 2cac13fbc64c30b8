#include "drawing_refresh.h"

#include "floorplans/engine_lookup.h"
#include "model/value_domains.h"
#include "workspace/drawing_builder.h"
#include "workspace/label_pool.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ravelin {

namespace {

// Label colours.
constexpr const char* kFull = "255,0,0";          // an area at capacity, a passage used to the full
constexpr const char* kFlowBack = "210";          // more passages "terug" than "heen"
constexpr const char* kFlowOn = "100,100,255";    // more passages "heen"
constexpr const char* kNoFlow = "150,150,150";
constexpr const char* kStairLine = "50,50,50";

// Connection lines.
constexpr int kExitLineWidth = 55;
constexpr const char* kExitLinetype = "dash";
constexpr const char* kLinetype = "continu";

// A connection label without offsets stands this far to the right of the
// line's midpoint, clear of the line; offsets below the margin count as none.
constexpr double kLabelShift = 1.0;
constexpr double kOffsetMargin = 0.01;

// Above this the remembered label height counts as remembered.
constexpr double kRememberedMinimum = 0.00001;

bool is_labelled_area(const Tgebied& area)
{
    return !area.deleted && (area.soort == kind::gebied || area.soort == kind::trappenhuis);
}

bool is_protected_route(const Tgebied& area)
{
    return area.beschermdVR.toUpper() != kNee;
}

int persons_present(const Tgebied& area)
{
    return area.personen_act + area.quarantaine;
}

// Whether the area's label carries its name: ordinary areas, stair parts and
// protected escape routes each have their own setting.
bool shows_area_name(const Tgebied& area, const DisplaySettings& settings)
{
    const bool route = is_protected_route(area);
    return (settings.areaNames && area.soort == kind::gebied && !route)
           || (settings.stairNames && area.soort == kind::trappenhuis)
           || (settings.routeNames && route);
}

QString area_label_text(const Tgebied& area, const DisplaySettings& settings)
{
    QString text = shows_area_name(area, settings) ? area.naam : QStringLiteral(" ");
    if (settings.personsPresent)
        text += QLatin1Char(':') + QString::number(persons_present(area));
    return text;
}

const char* area_label_colour(const Tgebied& area)
{
    if (persons_present(area) >= area.opvangcapaciteit)
        return kFull;
    return kind_colour(area.soort);
}

void label_areas(Model& model, PXHANDLE drawing, const DisplaySettings& settings, ViewState& view)
{
    for (int i = 1; i <= model.gebieden.count(); ++i) {
        Tgebied& area = model.gebieden[i];
        if (const PXHANDLE outline = entity_by_id(drawing, area.id))
            pxPropPutInt(outline, PX_PROP_ENT_LINEWIDTH, settings.areaEngineWidth());
        if (!is_labelled_area(area))
            continue;
        const QString text = area_label_text(area, settings);
        const PXHANDLE label = get_Atekst(view.pools, model, drawing, settings, i, 0, text,
                                          QString::fromLatin1(area_label_colour(area)),
                                          area.px_x + area.text_dx, area.px_y + area.text_dy,
                                          area.px_textangle, PX_ALIGN_BC, settings.areaFontSize / 10.0);
        area.currTekst = text;
        if (label == 0)
            continue;
        area.textid = pxPropGetInt(label, PX_PROP_ENT_ID);
        pxEntToTop(label);
    }
}

// A free label drawn just now (or whose text went missing) gets its text,
// fitted into the rectangle the user drew, which then goes.
void make_free_label(Ttekst& label, PXHANDLE drawing, ViewState& view)
{
    const PXHANDLE text = get_tekst(drawing, view, label.tekst, QString::fromLatin1(colour::label), label.x,
                                    label.y, label.angle, PX_ALIGN_ML, label.h, label.w);
    if (text == 0)
        return;
    label.id = pxPropGetInt(text, PX_PROP_ENT_ID);
    label.align = PX_ALIGN_ML;
    if (const PXHANDLE rectangle = entity_by_id(drawing, label.rectid))
        pxEntErase(rectangle, PX_TRUE);
    pxEntToTop(text);
}

void update_free_label(const Ttekst& label, PXHANDLE text)
{
    pxPropPutStr(text, PX_PROP_TEXTB_TEXT, label.tekst.toUtf8().constData());
    pxPropPutFloat(text, PX_PROP_TEXTB_HEIGHT, label.h);
    pxPropPutFloat(text, PX_PROP_TEXTB_ROT, label.angle);
    pxPropPutFloat(text, PX_PROP_TEXTB_X, label.x);
    pxPropPutInt(text, PX_PROP_TEXTB_ALIGN, label.align);
    pxPropPutFloat(text, PX_PROP_TEXTB_Y, label.y);
}

void refresh_free_labels(Model& model, PXHANDLE drawing, ViewState& view)
{
    for (Ttekst& label : model.teksten) {
        const PXHANDLE text = entity_by_id(drawing, label.id);
        if (label.deleted) {
            if (text != 0)
                pxPropPutBool(text, PX_PROP_ENT_HIDDEN, PX_TRUE);
        } else if (text == 0) {
            make_free_label(label, drawing, view);
        } else {
            update_free_label(label, text);
        }
    }
}

// The results of a connection in a scenario; none when the scenario was
// not computed.
const Vresult* scenario_results(const TVerbinding& connection, int scenario)
{
    if (scenario < 0 || static_cast<std::size_t>(scenario) >= connection.resultaten.size())
        return nullptr;
    return &connection.resultaten[static_cast<std::size_t>(scenario)];
}

struct StepPassages {
    int heen = 0;
    int terug = 0;
};

// The passages during the time step on display in the scenario on display.
StepPassages passages_in_step(const Model& model, const TVerbinding& connection, const ViewState& view)
{
    const int t = view.timeStep;
    const Vresult* results = scenario_results(connection, model.brandindex);
    if (t <= 0 || !view.resultsValid || results == nullptr)
        return {};
    return {results->passheen_at(t) - results->passheen_at(t - 1),
            results->passterug_at(t) - results->passterug_at(t - 1)};
}

bool is_void(const TVerbinding& connection)
{
    return connection.typeheen.contains(QStringLiteral("vide"));
}

bool is_stair(const TVerbinding& connection)
{
    return connection.typeheen.contains(QStringLiteral("trap"));
}

// Name, passages "(...)" and passages of the time step "[...]", each when
// shown; a void carries its name only. `d` is the net flow "heen".
QString connection_label_text(const Model& model, const TVerbinding& connection, int d,
                              const DisplaySettings& settings, const ViewState& view)
{
    QString text = settings.connectionNames ? connection.naam : QStringLiteral(" ");
    if (is_void(connection))
        return text;
    if (settings.passages) {
        // The overview shows the most passages of any scenario, marked
        // before it is drawn.
        const int passages = view.overzicht100 ? std::max(connection.LT100passheen, connection.LT100passterug)
                                               : std::abs(d);
        text += QLatin1Char('(') + QString::number(passages) + QLatin1Char(')');
    }
    if (settings.passagesPerStep && !view.overzicht100) {
        const StepPassages step = passages_in_step(model, connection, view);
        const int net = d >= 0 ? step.heen - step.terug : step.terug - step.heen;
        text += QLatin1Char('[') + QString::number(net) + QLatin1Char(']');
    }
    return text;
}

const char* connection_label_colour(const TVerbinding& connection, int d)
{
    if (connection.gevuld)
        return kFull;
    if (d < 0)
        return kFlowBack;
    if (d > 0)
        return kFlowOn;
    return kNoFlow;
}

void set_erased(PXHANDLE entity, bool erased)
{
    if (entity != 0)
        pxEntErase(entity, erased ? PX_TRUE : PX_FALSE);
}

// The arrows show the direction of the net flow; both without flow. A void
// has no arrows.
void show_flow_arrows(LabelPools& pools, Model& model, PXHANDLE drawing, const DisplaySettings& settings,
                      const ViewState& view, int index, int d)
{
    TVerbinding& connection = model.verbindingen[index];
    if (is_void(connection)) {
        // Its former arrows may be handed out to other connections now.
        connection.pxPijlIndexheen = 0;
        connection.pxPijlindexterug = 0;
        return;
    }
    draw_pijlen(pools, model, drawing, settings, view.overzicht100, index);
    set_erased(connection.pxPijlIndexheen, d < 0);
    set_erased(connection.pxPijlindexterug, d > 0);
}

void style_connection_line(const TVerbinding& connection, PXHANDLE drawing, const DisplaySettings& settings)
{
    const PXHANDLE line = entity_by_id(drawing, connection.viewid);
    if (line == 0)
        return;
    if (connection.uitgang) {
        pxPropPutInt(line, PX_PROP_ENT_LINEWIDTH, kExitLineWidth);
        pxPropPutStr(line, PX_PROP_ENT_COLOR, colour::exit);
        pxPropPutStr(line, PX_PROP_ENT_LINETYPE, kExitLinetype);
        return;
    }
    pxPropPutStr(line, PX_PROP_ENT_LINETYPE, kLinetype);
    if (is_stair(connection)) {
        pxPropPutInt(line, PX_PROP_ENT_LINEWIDTH, 0);
        pxPropPutStr(line, PX_PROP_ENT_COLOR, kStairLine);
    } else {
        pxPropPutInt(line, PX_PROP_ENT_LINEWIDTH, settings.connectionEngineWidth());
        pxPropPutStr(line, PX_PROP_ENT_COLOR, connection_colour(connection));
    }
}

void refresh_connection(Model& model, PXHANDLE drawing, const DisplaySettings& settings, ViewState& view,
                        int index)
{
    TVerbinding& connection = model.verbindingen[index];
    const int d = connection.passheen - connection.passterug;
    const QString text = connection_label_text(model, connection, d, settings, view);
    double x = (connection.px_X0 + connection.px_X1) / 2 + connection.text_dx;
    const double y = (connection.px_Y0 + connection.px_Y1) / 2 + connection.text_dy;
    if (std::abs(connection.text_dx) < kOffsetMargin && std::abs(connection.text_dy) < kOffsetMargin)
        x += kLabelShift;
    const PXHANDLE label = get_Atekst(view.pools, model, drawing, settings, 0, index, text,
                                      QString::fromLatin1(connection_label_colour(connection, d)), x, y,
                                      connection.px_textangle, PX_ALIGN_BC,
                                      settings.connectionFontSize / 10.0);
    connection.currTekst = text;
    if (label != 0)
        connection.textid = pxPropGetInt(label, PX_PROP_ENT_ID);
    show_flow_arrows(view.pools, model, drawing, settings, view, index, d);
    connection.textid2 = -1;
    style_connection_line(connection, drawing, settings);
}

void refresh_connections(Model& model, PXHANDLE drawing, const DisplaySettings& settings, ViewState& view)
{
    for (int i = 1; i <= model.verbindingen.count(); ++i)
        if (!model.verbindingen[i].deleted)
            refresh_connection(model, drawing, settings, view, i);
}

// Area outlines lie below stair-part outlines, and both below everything
// else: what goes to the bottom last ends up lowest.
void stack_outlines(const Model& model, PXHANDLE drawing)
{
    for (const bool stairParts : {true, false})
        for (const Tgebied& area : model.gebieden)
            if (!area.deleted && (area.soort == kind::trappenhuis) == stairParts)
                if (const PXHANDLE outline = entity_by_id(drawing, area.id))
                    pxEntToBottom(outline);
}

// Floor plans follow key P: shown at their recorded place and size, at the
// bottom of the drawing, locked or not; or erased.
void refresh_pictures(const Model& model, PXHANDLE drawing, const DisplaySettings& settings,
                      const ViewState& view)
{
    for (const Tfiguur& picture : model.figuren) {
        if (picture.deleted)
            continue;
        const PXHANDLE reference = entity_by_id(drawing, picture.refid);
        if (reference == 0)
            continue;
        const bool erased = pxPropGetBool(reference, PX_PROP_ENT_ERASED);
        if (erased == view.floorPlansVisible)
            set_erased(reference, !view.floorPlansVisible);
        if (!view.floorPlansVisible)
            continue;
        pxPropPutFloat(reference, PX_PROP_IMAGEREF_X, picture.x);
        pxPropPutFloat(reference, PX_PROP_IMAGEREF_Y, picture.y);
        pxPropPutFloat(reference, PX_PROP_IMAGEREF_WIDTH, picture.w);
        pxPropPutFloat(reference, PX_PROP_IMAGEREF_HEIGHT, picture.h);
        pxPropPutStr(reference, PX_PROP_ENT_LAYER, settings.floorPlansLocked ? "plattegronden" : "tekenen");
        pxEntToBottom(reference);
    }
}

// Takes the label texts of this refresh as the last ones drawn; true when
// any of them changed.
template <class Records>
bool take_over_label_texts(Records& records)
{
    bool changed = false;
    for (auto& record : records) {
        if (record.currTekst == record.lastTekst)
            continue;
        record.lastTekst = record.currTekst;
        changed = true;
    }
    return changed;
}

// The engine keeps the texts' derived values current itself, so bringing
// changed labels on screen comes down to marking the views for repainting;
// stepping through time steps with unchanged labels marks nothing.
void regenerate(Model& model, PXHANDLE drawing, const ViewState& view)
{
    if (view.wholeRegeneration) {
        pxDrwRegenViews(drawing);
        return;
    }
    const bool areasChanged = take_over_label_texts(model.gebieden);
    const bool connectionsChanged = take_over_label_texts(model.verbindingen);
    if (areasChanged || connectionsChanged)
        pxDrwRegenViews(drawing);
}

// The width of the text as the engine draws it at height h, measured on a
// trial text that is erased again.
double trial_width(PXHANDLE drawing, const QByteArray& text, double x, double y, int align, double h)
{
    const PXHANDLE trial = pxBlockAddText2(model_space(drawing), text.constData(), x, y, align, h, 1.0, 0.0, 0.0);
    if (trial == 0)
        return 0;
    pxDrwRegenViews(drawing);
    const double width = pxPropGetFloat(trial, PX_PROP_TEXT_EXTENT);
    pxEntErase(trial, PX_TRUE);
    return width;
}

// A label never comes out wider than the rectangle drawn for it.
double fitted_height(double h, double width, double textWidth)
{
    if (width > 0 && textWidth >= width)
        return h * width / textWidth;
    return h;
}

} // namespace

PXHANDLE get_tekst(PXHANDLE drawing, ViewState& view, const QString& text, const QString& colour,
                   double x, double y, double angle, int align, double height, double width)
{
    const QByteArray bytes = text.toUtf8();
    double hs = fitted_height(height, width, trial_width(drawing, bytes, x, y, align, height));
    if (view.repeatLabelSize && view.rememberedLabelHeight > kRememberedMinimum)
        hs = view.rememberedLabelHeight;
    else
        view.rememberedLabelHeight = hs;
    const PXHANDLE label = pxBlockAddTextWin2(model_space(drawing), bytes.constData(), x, y, align, hs, 1.0, 0.0, 0.0);
    if (label == 0)
        return 0;
    pxPropPutStr(label, PX_PROP_ENT_COLOR, colour.toUtf8().constData());
    pxPropPutStr(label, PX_PROP_TEXT_STRING, bytes.constData());
    pxPropPutFloat(label, PX_PROP_TEXT_ROT, angle);
    pxPropPutFloat(label, PX_PROP_TEXT_HEIGHT, hs);
    return label;
}

void refresh_drawing(Model& model, PXHANDLE drawing, PXHANDLE window, const DisplaySettings& settings,
                     ViewState& view)
{
    hide_pooled_labels(view.pools, drawing);
    label_areas(model, drawing, settings, view);
    refresh_free_labels(model, drawing, view);
    refresh_connections(model, drawing, settings, view);
    stack_handed_out_labels(view.pools, drawing);
    stack_outlines(model, drawing);
    refresh_pictures(model, drawing, settings, view);
    erase_unused_arrows(view.pools, drawing);
    if (!settings.textBackground)
        erase_label_backgrounds(view.pools, drawing);
    regenerate(model, drawing, view);
    if (window != 0)
        pxWndRedraw(window);
}

} // namespace ravelin
