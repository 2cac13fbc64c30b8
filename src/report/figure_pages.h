#pragma once

// The figure pages: the explanation page, one page per checked scenario
// with a layer per time step, the page of connections that more than 100
// persons pass, and the page with the model's data as note annotations.

#include "report/report_state.h"

namespace ravelin {

// The explanation page's text size in points. The page is A3 landscape with
// lines 9 mm apart; 10 points keeps its longest line within the page.
inline constexpr double kToelichtingTekstgrootte = 10;

// The message when a checked scenario has no area of its name.
inline const QString kFiguurNietGeprint = QStringLiteral(
    "Voordat een figuur geprint kan worden dient u het geselecteerde scenario te berekenen\n\nFiguur niet geprint....");

void draw_explanation_page(ReportState& state);
void draw_figure_pages(ReportState& state);

} // namespace ravelin
