/*
 * Paints one step of a figure page into the PDF. Step 0 adds a page and draws its fixed content; a
 * later step adds a content stream to the last page of the document, so the steps of a page must
 * come in rising order with no other page inserted between them. Labels lie on white boxes over
 * those of the step before, which is why the last texts are kept in ReportState and outlive the
 * painter. The layout is computed again for each layer, so the model's geometry must not change
 * while a page is built.
 */
#include "figure_layer.h"

#include "calculation/model_queries.h"
#include "calculation/result_step.h"
#include "report/figure_layout.h"
#include "report/figure_notes.h"
#include "report/text_page.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ravelin {

namespace {

// Degrees in a radian: the model holds text angles in radians, the PDF calls take degrees. Divide
// by it before cos or sin.
constexpr double kGraden = 180 / std::numbers::pi;

struct Rgb {
    double r, g, b;
};

int align_code(pdf::TextAlign align)
{
    return static_cast<int>(align);
}

class LayerPainter {
public:
    // view_ is null when the option for display settings is off, and the label functions receive
    // that null. Results count as present once the scenario list has an entry, checked or not.
    LayerPainter(ReportState& state, const FigurePage& page, int k)
        : state_(state), pdf_(state.pdf), model_(state.model), page_(page), k_(k),
          layout_(figure_layout(state.model, state.view)),
          view_(state.options.viewinstelling ? &state.view : nullptr),
          resultaten_(!state.options.keuzelijst.empty())
    {
    }

    void draw()
    {
        // Origin 0 matches FigureLayout::map, which measures from the bottom left; the explanation
        // page leaves the origin at 1.
        pdf_.SetOrigin(0);
        if (k_ == 0) {
            ++state_.paginateller;
            pdf_.InsertPages(pdf_.PageCount() + 1, 1);
        }
        pdf_.SelectPage(pdf_.PageCount());
        pdf_.SetPageSize(layout_.pagina);
        if (k_ == 0)
            draw_base();
        pdf_.NewContentStream();
        // After step 13 of a fire scenario the stream stays empty but still goes into its layer.
        // Step 13 itself does draw, with the numbers cleared, so that its boxes cover the labels
        // of step 12.
        const bool leeg = page_.brandindex > 0 && k_ > kLaatsteBrandstap;
        if (!leeg) {
            status(QStringLiteral("verbindingen"));
            draw_connections();
            status(QStringLiteral("gebieden"));
            draw_area_labels();
        }
        // Must follow the drawing above: area notes are added with the outlines, connection notes
        // with the connections.
        if (page_.kind == FigureKind::Annotatie)
            shrink_note_icons();
        pdf_.SetContentStreamOptional(state_.tijdlagen[static_cast<std::size_t>(k_)]);
    }

private:
    // ---- the page at step 0 -------------------------------------------------
    QString title() const
    {
        switch (page_.kind) {
        case FigureKind::Meer100:
            return QStringLiteral("Figuur rekenmodel : Maximaal aantal passanten per verbinding (hulpmiddel paniekbeslag deuren)");
        case FigureKind::Annotatie:
            return QStringLiteral("Figuur rekenmodel : Weergave extra invoergegevens (annotatie)");
        case FigureKind::Scenario:
            break;
        }
        return page_.brandindex == 0 ? QStringLiteral("Scenario zonder brand")
                                     : QStringLiteral("Scenario brand in gebied : ") + area_name(model_, page_.brandindex);
    }

    // Builds the page from the bottom up. A part that can be switched off gets its own stream,
    // made optional once it is filled; title, footer and outlines are in streams without a layer
    // and so stay visible.
    void draw_base()
    {
        pdf_.SetTextSize(8);
        pdf_.SetTextColor(0, 0, 0);
        pdf_.SetTextAlign(align_code(pdf::TextAlign::Left));
        pdf_.DrawRotatedText(5, layout_.H - 10, 0, title());
        pdf_.SetTextAlign(align_code(pdf::TextAlign::Right));
        pdf_.DrawRotatedText(layout_.W - 10, 10, 0, model_.variant + QLatin1Char(' ') + QString::number(state_.paginateller));
        pdf_.SetTextAlign(align_code(pdf::TextAlign::Left));
        pdf_.DrawRotatedText(5, 10, 0, QStringLiteral("Ravelin ") + state_.header.programmaversie);
        pdf_.DrawRotatedText(5, 4, 0, QStringLiteral("Printdatum: ") + state_.printdatum);
        if (state_.options.plattegronden) {
            pdf_.NewContentStream();
            draw_floor_plans();
            pdf_.SetContentStreamOptional(state_.laag_plattegrond);
        }
        pdf_.NewContentStream();
        status(QStringLiteral("gebieden"));
        draw_outlines();
        pdf_.NewContentStream();
        status(QStringLiteral("teksten"));
        draw_free_texts();
        pdf_.SetContentStreamOptional(state_.laag_labels);
    }

    void status(const QString& wat)
    {
        const QString naam = page_.brandindex > 0 ? area_name(model_, page_.brandindex) : QString();
        state_.reporter.status(QStringLiteral("figuurprinten scenario : ") + naam + wat);
        state_.reporter.processPendingMessages();
    }

    void draw_floor_plans()
    {
        for (const Tfiguur& f : model_.figuren) {
            // A figure without an image number is not drawn, though figure_layout still counts its
            // extent.
            if (f.deleted || f.pdfImageNr == 0)
                continue;
            state_.reporter.status(QStringLiteral("figuurprinten plattegrond : ") + QString::number(f.nummer));
            const QPointF a = layout_.map(f.x, f.y);
            const QPointF b = layout_.map(f.x + f.w, f.y + f.h);
            pdf_.SelectImage(f.pdfImageNr);
            pdf_.DrawRotatedImage(a.x(), a.y(), b.x() - a.x(), b.y() - a.y(), 0);
        }
    }

    // A later match wins: a stair part with beschermdVR other than NEE becomes pale green, not
    // blue. The choice is stored in outline_, so an area that matches no test takes the colour
    // chosen before it.
    Rgb outline_colour(const Tgebied& g)
    {
        if (is_stair_part(g))
            outline_ = {0.7, 0.7, 1};
        if (is_gebied(g))
            outline_ = {0.25, 1, 0.25};
        if (g.beschermdVR != QLatin1String("NEE"))
            outline_ = {0.7, 1, 0.7};
        return outline_;
    }

    bool in_fire_zone(int i) const
    {
        return page_.kind != FigureKind::Meer100 && page_.zones.brandzone.contains(i);
    }

    // Later passes paint over earlier ones, so on a shared edge the stair colour covers that of an
    // area and the red of a fire zone covers both. An area matches at most one pass, so its note
    // is added once.
    void draw_outlines()
    {
        pdf_.SetLineWidth(layout_.s * state_.view.areaLineWidth * 0.75);
        const auto pass = [&](bool trap, bool brand) {
            for (int i = 1; i <= model_.gebieden.count(); ++i) {
                const Tgebied& g = model_.gebieden[i];
                if (g.deleted || is_stair_part(g) != trap || in_fire_zone(i) != brand)
                    continue;
                const Rgb c = brand ? Rgb{0.7, 0, 0} : outline_colour(g);
                pdf_.SetLineColor(c.r, c.g, c.b);
                draw_outline(g);
                if (page_.kind == FigureKind::Annotatie)
                    add_area_note(i);
            }
        };
        pass(false, false);
        pass(true, false);
        pass(false, true);
    }

    void draw_outline(const Tgebied& g)
    {
        std::vector<QPointF> punten;
        if (g.pxtype == QLatin1String("rect")) {
            const double x0 = g.px_x - g.px_breed / 2, x1 = g.px_x + g.px_breed / 2;
            const double y0 = g.px_y - g.px_hoog / 2, y1 = g.px_y + g.px_hoog / 2;
            punten = {layout_.map(x0, y0), layout_.map(x1, y0), layout_.map(x1, y1), layout_.map(x0, y1)};
        } else {
            // Vertices count from 1, so entry 0 is skipped. The loop ends at nr_vertex or at the
            // end of the vector, whichever comes first.
            for (int v = 1; v <= g.nr_vertex && v < static_cast<int>(g.vertices.size()); ++v)
                punten.push_back(layout_.map(g.vertices[static_cast<std::size_t>(v)].x, g.vertices[static_cast<std::size_t>(v)].y));
        }
        if (punten.size() < 2)
            return;
        pdf_.StartPath(punten[0].x(), punten[0].y());
        for (std::size_t p = 1; p < punten.size(); ++p)
            pdf_.AddLineToPath(punten[p].x(), punten[p].y());
        pdf_.ClosePath();
        pdf_.DrawPath(0);
    }

    void draw_free_texts()
    {
        pdf_.SetTextColor(0, 0, 0);
        for (const Ttekst& t : model_.teksten) {
            if (t.deleted)
                continue;
            // include_text in the layout reads align codes 3 and 4 the same way; change them
            // together.
            const pdf::TextAlign align = t.align == 3 ? pdf::TextAlign::Left
                                         : t.align == 4 ? pdf::TextAlign::Centre
                                                        : pdf::TextAlign::Right;
            pdf_.SetTextAlign(align_code(align));
            pdf_.SetTextSize(layout_.s * t.h * 3);
            const QPointF p = layout_.map(t.x, t.y);
            pdf_.DrawRotatedText(p.x(), p.y(), t.angle * kGraden, t.tekst);
        }
        pdf_.SetTextAlign(align_code(pdf::TextAlign::Centre));
    }

    // ---- labels ---------------------------------------------------------------
    // The label drawing operation: the text between blanks, on a white box
    // wide enough to cover the label drawn before it.
    void draw_label(bool box, const QString& text, QString* vorige, double angle, QPointF at)
    {
        const QString tekst = QLatin1Char(' ') + text.trimmed() + QLatin1Char(' ');
        // Widths depend on the text size now set, so callers set it first.
        double breedte = pdf_.GetTextWidth(tekst);
        // If the last label measures 24 mm and this one 18, the box becomes 24 wide and no end of
        // the old text sticks out. Null leaves the remembered text alone.
        if (vorige) {
            breedte = std::max(breedte, pdf_.GetTextWidth(*vorige));
            *vorige = tekst;
        }
        // With centred text, `at` is the middle of the baseline. The box starts half a width back
        // along the text and 0.2 of the height below it, turned with the angle: at angle 0, width
        // 20 and height 5 it starts at (x - 10, y - 1).
        if (box) {
            const double hoogte = pdf_.GetTextHeight();
            const double a = angle / kGraden;
            pdf_.SetFillColor(1, 1, 1);
            pdf_.DrawRotatedBox(at.x() + std::cos(a) * (-0.5 * breedte) + std::sin(a) * (0.2 * hoogte),
                                at.y() + std::sin(a) * (-0.5 * breedte) - std::cos(a) * (0.2 * hoogte), breedte, hoogte,
                                angle, 1);
        }
        pdf_.DrawRotatedText(at.x(), at.y(), angle, tekst);
    }

    // Grows the list on demand, so a first label finds an empty previous text. The pointer holds
    // only until the next resize, so use it at once. Entry 0 stays unused because areas and
    // connections count from 1.
    QString* previous(std::vector<QString>& labels, int index)
    {
        if (labels.size() <= static_cast<std::size_t>(index))
            labels.resize(static_cast<std::size_t>(index) + 1);
        return &labels[static_cast<std::size_t>(index)];
    }

    // ---- areas ------------------------------------------------------------------
    // Persons present at this step, -1 without results.
    int persons(const Tgebied& g) const
    {
        if (!resultaten_)
            return -1;
        // brandindex picks the scenario, 0 being the one without fire. When the area has no entry
        // for it the answer is 0 persons, not -1.
        const auto scenario = static_cast<std::size_t>(page_.brandindex);
        return scenario < g.resultaten.size() ? g.resultaten[scenario].personen_at(k_) : 0;
    }

    QPointF area_label_point(const Tgebied& g) const { return layout_.map(g.px_x + g.text_dx, g.px_y + g.text_dy); }

    double area_text_size() const { return state_.view.areaFontSize * layout_.s * 0.3; }

    void draw_area_labels()
    {
        pdf_.SetTextAlign(align_code(pdf::TextAlign::Centre));
        pdf_.SetTextSize(area_text_size());
        for (int i = 1; i <= model_.gebieden.count(); ++i) {
            const Tgebied& g = model_.gebieden[i];
            if (g.deleted)
                continue;
            const int aanwezig = persons(g);
            // Red as soon as the capacity is reached: 40 persons in an area for 40 is red, 39 is
            // black. The test on 0 keeps the -1 for no results out of the comparison.
            if (aanwezig >= 0 && aanwezig >= g.opvangcapaciteit)
                pdf_.SetTextColor(1, 0, 0);
            else
                pdf_.SetTextColor(0, 0, 0);
            const bool wissen = page_.brandindex > 0 && k_ == kLaatsteBrandstap;
            const double angle = g.pxtype == QLatin1String("rect") ? 0 : g.px_textangle * kGraden;
            draw_label(true, area_label(g, aanwezig, wissen, view_), previous(state_.gebied_labels, i), angle,
                       area_label_point(g));
        }
    }

    // Runs before the area labels are drawn, so it sets the text size and pads the label itself to
    // get the width of the text draw_label will print. The icon goes a quarter of that width right
    // of the centre: 5 mm for a label of 20.
    void add_area_note(int i)
    {
        const Tgebied& g = model_.gebieden[i];
        pdf_.SetTextSize(area_text_size());
        const QString label = QLatin1Char(' ') + area_label(g, persons(g), false, view_).trimmed() + QLatin1Char(' ');
        const QPointF p = area_label_point(g);
        const double left = p.x() + 0.5 * (pdf_.GetTextWidth(label) / 2);
        const double top = p.y() - 0.2 * (state_.view.areaFontSize * layout_.s / 6);
        const NoteText note = area_note(g, persons(g), time_label(k_), state_.calculation.decimaalteken);
        const int n = pdf_.AddNoteAnnotation(left, top, static_cast<int>(pdf::NoteIcon::Note), left, top, 15, 10, note.titel,
                                             note.inhoud, 1, 1, 1, false);
        if (n > 0)
            pdf_.SetAnnotRect(n, left, top, 100, 100);
    }

    void shrink_note_icons()
    {
        for (int n = 1; n <= pdf_.AnnotationCount(); ++n) {
            pdf_.SetAnnotDblProperty(n, static_cast<int>(pdf::AnnotProperty::Width), 3);
            pdf_.SetAnnotDblProperty(n, static_cast<int>(pdf::AnnotProperty::Height), 3);
        }
    }

    // ---- connections ---------------------------------------------------------------
    struct Passages {
        int heen = 0;  // cumulative at step k
        int terug = 0;
        bool gevuld = false;
        ConnectionCounts counts;
    };

    // The results hold running totals, so a step's share is the difference with the step before.
    // With heen going from 30 to 42 and terug from 8 to 10, the label gets C = 42 and D = 12.
    // Equal totals count as heen.
    Passages passages(const TVerbinding& v) const
    {
        Passages p;
        const auto scenario = static_cast<std::size_t>(page_.brandindex);
        if (!resultaten_ || scenario >= v.resultaten.size())
            return p;
        const Vresult& r = v.resultaten[scenario];
        p.heen = r.passheen_at(k_);
        p.terug = r.passterug_at(k_);
        int stap_heen = 0;
        int stap_terug = 0;
        // Step 0 has no step before it, so its share stays 0 and it can't be full. Later, one full
        // direction is enough for gevuld, even when the label shows the other.
        if (k_ >= 1) {
            stap_heen = p.heen - r.passheen_at(k_ - 1);
            stap_terug = p.terug - r.passterug_at(k_ - 1);
            p.gevuld = passage_full(v.dc_heen, v.tviddheen, p.heen, stap_heen) ||
                       passage_full(v.dc_terug, v.tviddterug, p.terug, stap_terug);
        }
        p.counts.terug = p.terug > p.heen;
        p.counts.cumulatief = std::max(p.heen, p.terug);
        p.counts.stap = p.counts.terug ? stap_terug : stap_heen;
        return p;
    }

    // An exit's colour goes before its fire rating, and a trap type overrides both, width
    // included. The width is only stored, since draw_arrow_heads sets another one; draw_connection
    // applies it just before the line. With dikte 1 an exit is 0.375 wide, an ordinary connection
    // 0.1.
    void connection_style(const TVerbinding& v)
    {
        const double dikte = state_.view.connectionLineWidth * layout_.s;
        Rgb c{0.5, 0.7, 0.7};
        double breedte = dikte * 0.1;
        if (v.uitgang) {
            c = {0.2, 0.2, 1};
            breedte = dikte * 0.375;
        } else if (v.brandwh == QLatin1String("B60")) {
            c = {0, 1, 0};
        } else if (v.brandwh == QLatin1String("B30")) {
            c = {1, 0, 0};
        } else if (v.brandwh == QLatin1String("B20")) {
            c = {0, 0, 1};
        }
        if (v.typeheen.contains(QLatin1String("trap"))) {
            c = {0.6, 0.6, 0.6};
            breedte = layout_.s * 0.01;
        }
        pdf_.SetLineColor(c.r, c.g, c.b);
        line_width_ = breedte;
    }

    void draw_connections()
    {
        pdf_.SetTextAlign(align_code(pdf::TextAlign::Centre));
        for (int i = 1; i <= model_.verbindingen.count(); ++i) {
            const TVerbinding& v = model_.verbindingen[i];
            if (!v.deleted)
                draw_connection(i, v);
        }
    }

    // The order decides what stays readable. The label goes first, its box hiding the former
    // label; the line and arrow heads then run over that box, and the text is repeated without a
    // box to lie on top of them. The second call passes null because the first has already stored
    // the text.
    void draw_connection(int i, const TVerbinding& v)
    {
        connection_style(v);
        const QPointF p1 = layout_.map(v.px_X0, v.px_Y0);
        const QPointF p2 = layout_.map(v.px_X1, v.px_Y1);
        const Passages p = passages(v);
        const QPointF at = layout_.map((v.px_X0 + v.px_X1) / 2 + v.text_dx, (v.px_Y0 + v.px_Y1) / 2 + v.text_dy);
        if (p.gevuld)
            pdf_.SetTextColor(1, 0, 0);
        else
            pdf_.SetTextColor(0, 0, 0);
        pdf_.SetTextSize(state_.view.connectionFontSize * layout_.s * 0.3);
        const QString tekst = connection_label(v, p.counts, k_, page_.kind, view_);
        const double angle = v.px_textangle * kGraden;
        draw_label(true, tekst, previous(state_.verbinding_labels, i), angle, at);
        pdf_.SetLineWidth(line_width_);
        pdf_.DrawLine(p1.x(), p1.y(), p2.x(), p2.y());
        draw_arrow_heads(v, p1, p2, p.heen - p.terug);
        draw_label(false, tekst, nullptr, angle, at);
        if (page_.kind == FigureKind::Annotatie)
            add_connection_note(v, p.counts, at, tekst);
    }

    // dif is heen minus terug. Above 0 the head points to p2, below 0 to p1. At 0 a scenario page
    // shows none, while the extra pages allow both; an exit never gets a terug head.
    void draw_arrow_heads(const TVerbinding& v, QPointF p1, QPointF p2, int dif)
    {
        const double o = state_.view.connectionFontSize * layout_.s;
        const bool extra = page_.kind != FigureKind::Scenario;
        const double lengte = QLineF(p1, p2).length();
        pdf_.SetLineWidth(layout_.s * 0.01);
        const int optie = v.uitgang ? 2 : (v.typeheen.contains(QLatin1String("trap")) ? 0 : 1);
        if (!v.uitgang && dif < 1 && (dif < 0 || extra)) {
            const double maat = head_scale(v.LT100terug) * std::min(o / 6, lengte / 2.1);
            pdf_.SetFillColor(1, 0, 1);
            draw_head(p1, p2, maat, optie);
        }
        if (dif >= 0 && (dif >= 1 || extra)) {
            pdf_.SetFillColor(0, 1, 1);
            draw_head(p2, p1, head_scale(v.LT100heen) * o / 6, optie);
        }
    }

    // On the 100-persons page only the heads of directions with more than
    // 100 persons are drawn, twice as large.
    double head_scale(bool meer100) const
    {
        if (page_.kind != FigureKind::Meer100)
            return 1;
        // Size 0 makes draw_head return without drawing. The flags must be set by
        // mark_passages_over_100 before this page is drawn.
        return meer100 ? 2 : 0;
    }

    // A triangle with its tip at `tip`, pointing away from `from`.
    void draw_head(QPointF tip, QPointF from, double maat, int optie)
    {
        const QLineF richting(from, tip);
        // Also prevents a division by zero below when both ends of a connection coincide.
        if (maat <= 0 || richting.length() <= 0)
            return;
        const QPointF v = (tip - from) * (maat / richting.length());
        // A third of the length to each side. From (0, 0) to tip (30, 0) with maat 6, v is (6, 0)
        // and dwars (0, 2), so the base corners are (24, 2) and (24, -2).
        const QPointF dwars(-v.y() / 3, v.x() / 3);
        const QPointF basis = tip - v;
        pdf_.StartPath(tip.x(), tip.y());
        pdf_.AddLineToPath(basis.x() + dwars.x(), basis.y() + dwars.y());
        pdf_.AddLineToPath(basis.x() - dwars.x(), basis.y() - dwars.y());
        pdf_.ClosePath();
        pdf_.DrawPath(optie);
    }

    void add_connection_note(const TVerbinding& v, const ConnectionCounts& counts, QPointF at, const QString& tekst)
    {
        // Relies on the text size that draw_connection has set for the label.
        const double breedte = pdf_.GetTextWidth(QLatin1Char(' ') + tekst.trimmed() + QLatin1Char(' '));
        const NoteText note = connection_note(model_, v, counts, time_label(k_), state_.calculation.decimaalteken);
        pdf_.AddNoteAnnotation(at.x() + breedte / 4, at.y(), static_cast<int>(pdf::NoteIcon::Note), at.x() + breedte / 2,
                               at.y(), 75, 50, note.titel, note.inhoud, 0.8, 0.8, 0.8, false);
    }

    ReportState& state_;
    pdf::PdfDocument& pdf_;
    const Model& model_;
    const FigurePage& page_;
    int k_;
    FigureLayout layout_;
    const DisplaySettings* view_;
    bool resultaten_;
    Rgb outline_{0, 0, 0};
    double line_width_ = 0;
};

} // namespace

void draw_figure_layer(ReportState& state, const FigurePage& page, int k)
{
    // draw takes its layer by this index, so a step without a layer is skipped. At step 0 that
    // means no page is made either.
    if (k < 0 || static_cast<std::size_t>(k) >= state.tijdlagen.size())
        return;
    LayerPainter(state, page, k).draw();
}

} // namespace ravelin
