/*
 * Draws labels, their backgrounds and the arrows of connections with entities kept in pools, so
 * that a redraw reuses them instead of adding new ones. For each pool a `nr` counter tells how
 * many entries this round has handed out and a `max` counter how many have ever been in use;
 * entries count from 1. A round starts with `hide_pooled_labels`, which sets the `nr` counters
 * back to 0, after which `get_Atekst` and `draw_pijlen` take entries in turn.
 * `erase_unused_arrows` and `stack_handed_out_labels` rely on the `nr` counters, so they belong
 * after the drawing and before the next reset.
 */
#include "label_pool.h"

#include "floorplans/engine_lookup.h"

#include <QByteArray>

#include <array>
#include <cmath>

namespace ravelin {

namespace {

using Quad = std::array<Tvertex, 4>;

// How far a label's background reaches below the text's base line, in
// units of the background's height.
constexpr double kAreaBackgroundDrop = 0.1;
constexpr double kConnectionBackgroundDrop = 0.25;
// An arrow is never longer than the connection divided by this.
constexpr double kArrowShare = 2.1;

// The entity's id stays in the pool, and the erased mark is taken off again with PX_FALSE when the
// entry is next handed out.
void erase_by_id(PXHANDLE drawing, int id)
{
    if (const PXHANDLE entity = entity_by_id(drawing, id))
        pxEntErase(entity, PX_TRUE);
}

// The pooled entity whose id is stored in `id`; when it is gone (or was
// never made) a new one is made and its id stored.
template <class Make>
PXHANDLE pooled_entity(PXHANDLE drawing, int& id, Make make)
{
    PXHANDLE entity = entity_by_id(drawing, id);
    if (entity == 0) {
        entity = make();
        // A failed make stores 0, so no stale id stays behind and the next use tries again.
        id = entity != 0 ? pxPropGetInt(entity, PX_PROP_ENT_ID) : 0;
    }
    return entity;
}

// Moves the polyline's four vertices to `points`, adding those it lacks.
void place_vertices(PXHANDLE polyline, const Quad& points)
{
    for (int i = 0; i < 4; ++i) {
        const Tvertex& p = points[static_cast<std::size_t>(i)];
        const PXHANDLE vertex = pxPlineGetVer(polyline, i);
        if (vertex == 0) {
            pxPlineAddVer(polyline, 0, p.x, p.y);
            continue;
        }
        pxPropPutFloat(vertex, PX_PROP_VER_X, p.x);
        pxPropPutFloat(vertex, PX_PROP_VER_Y, p.y);
    }
}

// Takes the next label entry of this round. The reference holds only until a later call, which may
// resize the list and move its entries.
Tid& next_label_entry(LabelPools& pools)
{
    ++pools.nrlabellijst;
    // The size is cast to int first, because subtracting 2 from an unsigned size of 0 would wrap
    // around. A list of 26 entries serves up to number 24; number 25 makes it 50 long.
    if (static_cast<int>(pools.labellijst.size()) - 2 < pools.nrlabellijst)
        pools.labellijst.resize(static_cast<std::size_t>(pools.nrlabellijst) + 25);
    Tid& entry = pools.labellijst[static_cast<std::size_t>(pools.nrlabellijst)];
    // The number rises by one per call, so raising the maximum by one keeps it at least equal. An
    // entry used for the first time starts without ids, which makes `pooled_entity` create its
    // entities.
    if (pools.nrlabellijst > pools.maxlabellijst) {
        ++pools.maxlabellijst;
        entry = Tid{};
    }
    return entry;
}

// Writes every property again, since a reused entity still has the text, colour and place of the
// label it showed before, and may be erased.
void shape_label(PXHANDLE label, const QString& text, const QString& colour, double x, double y,
                 double angle, int align, double height)
{
    pxPropPutBool(label, PX_PROP_ENT_NOSNAP, PX_TRUE);
    pxPropPutStr(label, PX_PROP_ENT_COLOR, colour.toUtf8().constData());
    pxPropPutStr(label, PX_PROP_TEXTB_TEXT, text.toUtf8().constData());
    pxPropPutFloat(label, PX_PROP_TEXTB_ROT, angle);
    pxPropPutInt(label, PX_PROP_TEXTB_ALIGN, align);
    pxPropPutFloat(label, PX_PROP_TEXTB_X, x);
    pxPropPutFloat(label, PX_PROP_TEXTB_Y, y);
    pxPropPutFloat(label, PX_PROP_TEXTB_HEIGHT, height);
    pxEntErase(label, PX_FALSE);
    pxEntToTop(label);
    pxPropPutStr(label, PX_PROP_ENT_LAYER, "tekenen");
}

// The corners of a label's background: W wide and H high around the
// insertion point (x, y), reaching `drop` below it, turned with the text.
Quad background_corners(double x, double y, double angle, double width, double height, double drop)
{
    // At angle 0 the corners run from lower left through upper left and upper right to lower
    // right. Width 10, height 4 and drop 0.4 around (0, 0) give (-5, -0.4), (-5, 3.6), (5, 3.6)
    // and (5, -0.4). The angle is in radians.
    const double b = -angle;
    const double c = std::cos(b);
    const double s = std::sin(b);
    const Tvertex v0{x - c * width / 2 - s * drop, y + s * width / 2 - c * drop};
    const Tvertex v1{v0.x + s * height, v0.y + c * height};
    const Tvertex v2{v1.x + c * width, v1.y - s * width};
    const Tvertex v3{v2.x - s * height, v2.y - c * height};
    return {v0, v1, v2, v3};
}

PXHANDLE new_background(PXHANDLE block)
{
    // Starts without vertices; `place_vertices` adds the four corners when the background is first
    // placed.
    const PXHANDLE polyline = pxBlockAddPolyline(block, PX_FIT_NONE, PX_FALSE, PX_FALSE);
    pxPropPutBool(polyline, PX_PROP_PLINE_CLOSED, PX_TRUE);
    return polyline;
}

void remember_background(Model& model, int area, int connection, int id)
{
    // A connection takes precedence over an area; when both are below 1, no owner is recorded.
    if (connection >= 1)
        model.verbindingen[connection].blokId = id;
    else if (area >= 1)
        model.gebieden[area].blokid = id;
}

// The opaque black rectangle behind a label, 1.4 times the text height
// high and as wide as the text is estimated to be.
void place_background(Tid& entry, Model& model, PXHANDLE drawing, int area, int connection,
                      const QString& text, double x, double y, double angle, double height)
{
    // Text "A1" at height 10 gives h = 14, an estimated text width of 0.7 * (1.5 + 0.95) = 1.715
    // and so w of about 19.8. The drop is 3.5 for a connection and 1.4 for an area.
    const double h = 1.4 * height;
    const double w = 0.97 * 0.85 * tekstbreedte(text) * h;
    const double drop = (connection >= 1 ? kConnectionBackgroundDrop : kAreaBackgroundDrop) * h;
    const PXHANDLE background =
        pooled_entity(drawing, entry.Lid, [&] { return new_background(model_space(drawing)); });
    if (background == 0)
        return;
    // The pooled background may have stood behind another owner's label before.
    remember_background(model, area, connection, entry.Lid);
    place_vertices(background, background_corners(x, y, angle, w, h, drop));
    pxPropPutBool(background, PX_PROP_ENT_NOSNAP, PX_TRUE);
    pxPropPutStr(background, PX_PROP_ENT_COLOR, "0,0,0");
    pxEntErase(background, PX_FALSE);
    // The background is opaque and goes to the bottom, while `shape_label` brings the text to the
    // top, so it does not cover its own text.
    pxEntToBottom(background);
    pxPropPutStr(background, PX_PROP_ENT_LAYER, "tekenenlock");
}

PXHANDLE new_arrow(PXHANDLE block)
{
    const PXHANDLE polyline = pxBlockAddPolyline(block, PX_FIT_NONE, PX_TRUE, PX_TRUE);
    // These corners only give the polyline its four vertices; `place_arrow` moves them to the real
    // position.
    place_vertices(polyline, {Tvertex{0, 0}, Tvertex{1, 1}, Tvertex{-1, 1}, Tvertex{-1, 1}});
    return polyline;
}

// The arrow of the line end `tip`, pointing away from `other`: one fifth of
// the font size long, but at most the connection's length / 2.1.
Tvertex arrow_vector(Tvertex tip, Tvertex other, double fontSize)
{
    const double dx = tip.x - other.x;
    const double dy = tip.y - other.y;
    const double length = std::hypot(dx, dy);
    // Guards both divisions below: a connection without length has no direction, and a font size
    // of 0 would make the arrow length 0.
    if (length == 0 || fontSize <= 0)
        return {};
    double arrow = fontSize / 5;
    // With font size 10 the arrow is 2 long. On a connection of length 3 the ratio is 1.5, so it
    // shrinks to 3 / 2.1 = 1.43, and arrows of that size at both ends still fit on the line.
    if (length / arrow < kArrowShare)
        arrow = length / kArrowShare;
    return {dx / length * arrow, dy / length * arrow};
}

// In the "> 100" overview only the directions passed by more than 100
// persons show an arrow, twice as long.
Tvertex overview_arrow(Tvertex u, bool overzicht100, bool over100)
{
    if (!overzicht100)
        return u;
    // Factor 0 makes all four corners of the arrow coincide at the line end. The arrow still takes
    // its pool entry, but has no extent.
    const double factor = over100 ? 2 : 0;
    return {u.x * factor, u.y * factor};
}

// A narrow-tipped trapezium: the tip on the line end, the base one arrow
// length `u` back along the line.
Quad arrow_corners(Tvertex tip, Tvertex u)
{
    // `w` stands square to the line and is a third of the arrow's length. Tip (0, 0) with `u` =
    // (3, 0) gives (0, -0.2), (0, 0.2), (-3, 1) and (-3, -1).
    const Tvertex w{-u.y / 3, u.x / 3};
    return {Tvertex{tip.x - 0.2 * w.x, tip.y - 0.2 * w.y}, Tvertex{tip.x + 0.2 * w.x, tip.y + 0.2 * w.y},
            Tvertex{tip.x + w.x - u.x, tip.y + w.y - u.y}, Tvertex{tip.x - w.x - u.x, tip.y - w.y - u.y}};
}

struct ArrowLook {
    const char* colour;
    const char* layer;
    bool noSnap;
};

PXHANDLE place_arrow(LabelPools& pools, PXHANDLE drawing, Tvertex tip, Tvertex u, const ArrowLook& look)
{
    // The pool is shared by both directions, so colour, layer and snapping are set each time and
    // not just when the arrow is made.
    const PXHANDLE arrow = get_pijl(pools, drawing);
    if (arrow == 0)
        return 0;
    place_vertices(arrow, arrow_corners(tip, u));
    pxPropPutStr(arrow, PX_PROP_ENT_COLOR, look.colour);
    pxPropPutStr(arrow, PX_PROP_ENT_LAYER, look.layer);
    pxPropPutBool(arrow, PX_PROP_ENT_NOSNAP, look.noSnap ? PX_TRUE : PX_FALSE);
    pxEntToTop(arrow);
    return arrow;
}

// A character's width relative to an ordinary one, which counts as 1. Only the capitals A to Z
// count as wide; accented capitals get 1.
double character_width(QChar c)
{
    if (QStringLiteral("():[]{}").contains(c))
        return 0.6;
    if (c == QLatin1Char('1'))
        return 0.95;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        return 1.5;
    return 1;
}

} // namespace

double tekstbreedte(const QString& text)
{
    // An empty text is measured as one space, giving 0.7, so that its background keeps some width.
    const QString counted = text.isEmpty() ? QStringLiteral(" ") : text;
    double sum = 0;
    for (const QChar c : counted)
        sum += character_width(c);
    return 0.7 * sum;
}

PXHANDLE get_Atekst(LabelPools& pools, Model& model, PXHANDLE drawing,
                    const DisplaySettings& settings, int area, int connection,
                    const QString& text, const QString& colour, double x, double y,
                    double angle, int align, double height)
{
    // The entry is used up even when no label can be made, in which case 0 is returned.
    Tid& entry = next_label_entry(pools);
    const QByteArray bytes = text.toUtf8();
    const PXHANDLE label = pooled_entity(drawing, entry.Tid, [&] {
        return pxBlockAddTextWin2(model_space(drawing), bytes.constData(), x, y, align, height, 1.0,
                                  angle, 0.0);
    });
    if (label == 0)
        return 0;
    shape_label(label, text, colour, x, y, angle, align, height);
    // `area` and `connection` matter only for the background. With backgrounds off, one left from
    // an earlier use of this entry is erased.
    if (settings.textBackground)
        place_background(entry, model, drawing, area, connection, text, x, y, angle, height);
    else
        erase_by_id(drawing, entry.Lid);
    return label;
}

PXHANDLE get_pijl(LabelPools& pools, PXHANDLE drawing)
{
    ++pools.nrpijllijst;
    if (pools.nrpijllijst > pools.maxpijllijst) {
        ++pools.maxpijllijst;
        // Growing happens before the reference below is taken, so the resize cannot invalidate it.
        if (static_cast<int>(pools.pijllijst.size()) - 1 < pools.maxpijllijst)
            pools.pijllijst.resize(pools.pijllijst.size() + 100);
        // An id of 0 makes `pooled_entity` create an arrow, whatever the slot held before.
        pools.pijllijst[static_cast<std::size_t>(pools.nrpijllijst)] = 0;
    }
    int& id = pools.pijllijst[static_cast<std::size_t>(pools.nrpijllijst)];
    const PXHANDLE arrow = pooled_entity(drawing, id, [&] { return new_arrow(model_space(drawing)); });
    if (arrow != 0)
        pxEntErase(arrow, PX_FALSE);
    return arrow;
}

void draw_pijlen(LabelPools& pools, Model& model, PXHANDLE drawing,
                 const DisplaySettings& settings, bool overzicht100, int connection)
{
    TVerbinding& v = model.verbindingen[connection];
    const Tvertex start{v.px_X0, v.px_Y0};
    const Tvertex end{v.px_X1, v.px_Y1};
    const double fontSize = settings.connectionFontSize;
    // Connections whose type contains "trap" keep snapping on for their arrows.
    const bool noSnap = !v.typeheen.contains(QStringLiteral("trap"));
    // An exit leads outside: nobody comes back through it.
    v.pxPijlindexterug = 0;
    // The arrow for the way back sits at the start and points away from the end. For an exit the
    // field keeps the 0 set above, so no handle of an earlier arrow remains.
    if (!v.uitgang) {
        const Tvertex u = overview_arrow(arrow_vector(start, end, fontSize), overzicht100, v.LT100terug);
        v.pxPijlindexterug = place_arrow(pools, drawing, start, u, {"200", "plattegronden", noSnap});
    }
    const Tvertex u = overview_arrow(arrow_vector(end, start, fontSize), overzicht100, v.LT100heen);
    v.pxPijlIndexheen = place_arrow(pools, drawing, end, u, {"50,50,255", "tekenenlock", noSnap});
}

void forget_pools(LabelPools& pools)
{
    // Forgets the ids without touching the drawing. The arrow ids need no wiping: with
    // `maxpijllijst` at 0, `get_pijl` zeroes each slot when it is first handed out again.
    for (Tid& entry : pools.labellijst)
        entry = Tid{};
    pools.nrlabellijst = 0;
    pools.maxlabellijst = 0;
    pools.nrpijllijst = 0;
    pools.maxpijllijst = 0;
}

void hide_pooled_labels(LabelPools& pools, PXHANDLE drawing)
{
    // Runs to the maximum and not to this round's number, so that labels left from a longer
    // earlier round are reached too.
    for (int i = 1; i <= pools.maxlabellijst; ++i) {
        const Tid& entry = pools.labellijst[static_cast<std::size_t>(i)];
        erase_by_id(drawing, entry.Tid);
        erase_by_id(drawing, entry.Lid);
    }
    pools.nrlabellijst = 0;
    // Arrows are not erased here, only made available again; `erase_unused_arrows` removes those
    // that the new round does not take.
    pools.nrpijllijst = 0;
}

void stack_handed_out_labels(const LabelPools& pools, PXHANDLE drawing)
{
    // Later entries end up above earlier ones for labels and below them for backgrounds.
    for (int i = 1; i <= pools.nrlabellijst; ++i) {
        const Tid& entry = pools.labellijst[static_cast<std::size_t>(i)];
        if (const PXHANDLE background = entity_by_id(drawing, entry.Lid))
            pxEntToBottom(background);
        if (const PXHANDLE label = entity_by_id(drawing, entry.Tid))
            pxEntToTop(label);
    }
}

void erase_unused_arrows(const LabelPools& pools, PXHANDLE drawing)
{
    // If 5 arrows were ever in use and this round took 3, numbers 4 and 5 are erased. Called right
    // after the counter is reset, it would erase them all.
    for (int i = pools.nrpijllijst + 1; i <= pools.maxpijllijst; ++i)
        erase_by_id(drawing, pools.pijllijst[static_cast<std::size_t>(i)]);
}

void erase_label_backgrounds(const LabelPools& pools, PXHANDLE drawing)
{
    // The ids stay in the entries, so the same backgrounds can return when labels are next drawn
    // with a background.
    for (int i = 1; i <= pools.maxlabellijst; ++i)
        erase_by_id(drawing, pools.labellijst[static_cast<std::size_t>(i)].Lid);
}

} // namespace ravelin
