/*
 * Appends report pages and places text on them. begin_text_page raises the page counter, adds the
 * page, sets its origin, text size and colour, and only then draws the footer, which prints the
 * new counter and relies on those settings. RowCursor draws nothing itself: it asks its callback
 * for a fresh page and hands back the y at which the caller draws the next row.
 */
#include "text_page.h"

#include <utility>

namespace ravelin {

namespace {

constexpr double kRegel = 6;
constexpr double kBlokRegel = 12;
constexpr int kRegelsPerBlok = 5;

struct FooterPlace {
    double variant_x;
    double regel_y;
};

FooterPlace footer_place(PageShape shape)
{
    return shape == PageShape::A4Landscape ? FooterPlace{290, 200} : FooterPlace{200, 280};
}

void draw_footer(ReportState& state, const FooterPlace& place)
{
    pdf::PdfDocument& pdf = state.pdf;
    // Right alignment makes variant_x the right edge of the text; left alignment is restored so
    // that the two lines at x = 10 start there.
    pdf.SetTextAlign(static_cast<int>(pdf::TextAlign::Right));
    draw_text(state, place.variant_x, place.regel_y, state.model.variant + QLatin1Char(' ') + QString::number(state.paginateller));
    pdf.SetTextAlign(static_cast<int>(pdf::TextAlign::Left));
    draw_text(state, 10, place.regel_y, QStringLiteral("Ravelin ") + state.header.programmaversie);
    draw_text(state, 10, place.regel_y + 5, QStringLiteral("Printdatum: ") + state.printdatum);
}

} // namespace

void begin_text_page(ReportState& state, PageShape shape)
{
    pdf::PdfDocument& pdf = state.pdf;
    ++state.paginateller;
    pdf.InsertPages(pdf.PageCount() + 1, 1);
    pdf.SetPageSize(shape == PageShape::A4Landscape ? QStringLiteral("A4 Landscape") : QStringLiteral("A4"));
    pdf.SetOrigin(1);
    pdf.SetTextSize(8);
    pdf.SetTextColor(0, 0, 0);
    draw_footer(state, footer_place(shape));
}

void draw_text(ReportState& state, double x, double y, const QString& text)
{
    state.pdf.DrawRotatedText(x, y, 0, text);
}

void draw_columns(ReportState& state, double y, const std::vector<Column>& columns)
{
    for (const Column& column : columns)
        draw_text(state, column.x, y, column.tekst);
}

RowCursor::RowCursor(std::function<void()> new_page, int per_page, double first_y)
    : new_page_(std::move(new_page)), per_page_(per_page), first_y_(first_y)
{
}

void RowCursor::start()
{
    new_page_();
    rows_ = 0;
}

double RowCursor::next_row()
{
    // The test is >= because set_per_page can lower the limit below the number of rows already
    // placed.
    if (rows_ >= per_page_)
        start();
    // With first_y 30 the rows land at 30, 36, 42, 48, 54 and, after the gap, 66.
    y_ = rows_ == 0 ? first_y_ : y_ + (rows_ % kRegelsPerBlok == 0 ? kBlokRegel : kRegel);
    ++rows_;
    return y_;
}

} // namespace ravelin
