#pragma once

// The common pattern of the text pages: a new page at the end with its
// footer, texts placed from the top left in millimetres, and rows that go
// down the page with a gap after every fifth and a new page when a page is
// full.

#include "report/report_state.h"

#include <QString>

#include <functional>

namespace ravelin {

enum class PageShape { A4Landscape, A4Portrait };

// Adds 1 to the page counter, appends a page of that shape, makes it
// current with the origin top left and text size 8, and draws its footer.
void begin_text_page(ReportState& state, PageShape shape);

void draw_text(ReportState& state, double x, double y, const QString& text);

// Rows of a table: `per_page` rows from `first_y`, 6 mm apart and 12 mm
// after every fifth row; `new_page` draws a fresh page with its header.
class RowCursor {
public:
    RowCursor(std::function<void()> new_page, int per_page, double first_y);

    // Starts the first page.
    void start();
    // Starts a page when this page is full and returns the row's position.
    double next_row();
    // The number of rows a page holds from here on.
    void set_per_page(int per_page) { per_page_ = per_page; }

private:
    std::function<void()> new_page_;
    int per_page_;
    double first_y_;
    double y_ = 0;
    int rows_ = 0;
};

// The column texts of a header or a row at their x positions.
struct Column {
    double x;
    QString tekst;
};
void draw_columns(ReportState& state, double y, const std::vector<Column>& columns);

} // namespace ravelin
