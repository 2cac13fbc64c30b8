// Finished pages: compressed when left, with repeated drawing kept once as
// forms, and drawing the same as before.

#include "platform/pdf/shared_content.h"

#include "platform/pdf/document_writer.h"

#include "pdf_test_support.h"

#include <QFileInfo>

namespace ravelin::pdf {
namespace {

const Rgb kBlack{};
const Rgb kWhite{1, 1, 1};

// A labelled box per row, as the figures draw their labels; `step` changes
// the text of the last row only.
void draw_labels(ContentStream& stream, int rows, int step)
{
    for (int row = 0; row < rows; ++row) {
        const double y = 20.0 + 12 * row;
        stream.path({{10, y}, {90, y}, {90, y + 9}, {10, y + 9}}, true, PaintMode::Fill, kBlack, kWhite, 1);
        const QByteArray text = row + 1 == rows ? "step " + QByteArray::number(step) : "room " + QByteArray::number(row);
        stream.text({"F1", 8, {12, y + 2}, 0, text, kBlack});
    }
}

// Builds one stream per layer and passes the layer number on as the step. The layers therefore
// repeat each other except for their last label, which gives pack_page something to share within a
// single page.
Page page_of_layers(QSizeF size, int layers, int rows)
{
    Page page;
    page.size = size;
    for (int layer = 0; layer < layers; ++layer) {
        page.streams.emplace_back();
        page.streams.back().optional_group = layer;
        draw_labels(page.streams.back(), rows, layer);
    }
    return page;
}

// Writes out each stream in page order, with the layer that belongs to its optional group, so that
// two states of a page can be compared byte for byte.
std::vector<QByteArray> bytes_of(const Page& page)
{
    std::vector<QByteArray> bytes;
    for (const ContentStream& stream : page.streams)
        bytes.push_back(stream.bytes(stream_layer(stream.optional_group)));
    return bytes;
}

// A4 in points: 210 mm / 25.4 * 72 = 595.2756 and 297 mm / 25.4 * 72 = 841.8898.
const QSizeF kA4(595.2756, 841.8898);

TEST(SharedContent, APackedPageUnpacksToTheSameDrawing)
{
    Page page = page_of_layers(kA4, 6, 40);
    // The bytes have to be taken before packing, because pack_page empties page.streams.
    // Afterwards there is one packed entry per stream, and unpack_page needs the shared forms to
    // put the repeated drawing back in place.
    const std::vector<QByteArray> drawn = bytes_of(page);
    SharedForms shared;
    pack_page(page, shared);
    EXPECT_TRUE(page.streams.empty());
    EXPECT_EQ(page.packed.size(), drawn.size());
    EXPECT_FALSE(page.forms.empty());
    unpack_page(page, shared.forms);
    EXPECT_TRUE(page.packed.empty());
    EXPECT_EQ(bytes_of(page), drawn);
}

TEST(SharedContent, ALaterPageOfTheSameSizeDrawsTheFormsOfAnEarlierOne)
{
    // One SharedForms serves all four pages and remembers what was drawn. The first page leaves
    // its drawing in place, the second repeats it and so turns it into forms, and the third must
    // use those same forms without adding new ones. The landscape page has another size, so it may
    // share none of them.
    SharedForms shared;
    Page first = page_of_layers(kA4, 1, 40);
    pack_page(first, shared);
    EXPECT_TRUE(first.forms.empty()); // drawn once so far: in place
    Page second = page_of_layers(kA4, 1, 40);
    pack_page(second, shared);
    ASSERT_FALSE(second.forms.empty());
    const std::size_t forms = shared.forms.size();
    Page third = page_of_layers(kA4, 1, 40);
    pack_page(third, shared);
    EXPECT_EQ(third.forms, second.forms);
    EXPECT_EQ(shared.forms.size(), forms);
    Page landscape = page_of_layers(kA4.transposed(), 1, 40);
    pack_page(landscape, shared);
    for (const int form : landscape.forms)
        EXPECT_FALSE(second.forms.contains(form)) << form;
}

class SharedDrawing : public test::PdfTest {
protected:
    // A file of pages that each draw the same labels in five layers.
    qint64 file_size(int pages)
    {
        // The setup already supplies page 1, so the loop inserts pages from 2 on. The groups are
        // created once for the document and then addressed as 1 to 5, although their names count
        // from 0. Each group's stream is opened first, filled, and only then assigned to its
        // group.
        PdfDocument document;
        test::set_up_text_page(document);
        for (int k = 0; k < 5; ++k)
            document.NewOptionalContentGroup(QStringLiteral("tijd %1").arg(k));
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                document.InsertPages(page, 1);
            for (int k = 1; k <= 5; ++k) {
                document.NewContentStream();
                for (int row = 0; row < 40; ++row) {
                    document.SetFillColor(1, 1, 1);
                    document.DrawRotatedBox(10, 20 + 6 * row, 60, 5, 0, 1);
                    document.DrawRotatedText(12, 24 + 6 * row, 0, QStringLiteral("kamer %1").arg(row));
                }
                document.SetContentStreamOptional(k);
            }
        }
        document.CompressContent();
        // Naming the file after its page count keeps the runs of one test apart. The field
        // last_file_ holds the most recent one for checks that follow.
        const QString file = path(QStringLiteral("%1.pdf").arg(pages));
        EXPECT_TRUE(document.SaveToFile(file));
        last_file_ = file;
        return QFileInfo(file).size();
    }

    QString last_file_;
};

TEST_F(SharedDrawing, EachFurtherPageAddsLittleAndNoMoreThanThePagesBefore)
{
    const qint64 one = file_size(1);
    const qint64 eleven = file_size(11);
    const qint64 twentyone = file_size(21);
    // Averages the cost of pages 2 to 11, which must stay below a quarter of the one-page file.
    // Pages 12 to 21 may cost no more than that on average, so the size must not grow faster as
    // the document gets longer.
    const double per_page = (eleven - one) / 10.0;
    EXPECT_LT(per_page, one / 4.0);
    EXPECT_LE((twentyone - eleven) / 10.0, per_page);
    // The last file written is the one with 21 pages, where the forms are shared the most.
    EXPECT_EQ(test::run_program(QStringLiteral("qpdf"), {QStringLiteral("--check"), last_file_}).exit_code, 0);
    EXPECT_TRUE(test::text_of(last_file_).contains(QStringLiteral("kamer 39")));
}

using LeftPage = test::PdfTest;

TEST_F(LeftPage, DrawingIntoItAgainKeepsWhatItHad)
{
    PdfDocument document;
    test::set_up_text_page(document);
    document.DrawRotatedText(20, 30, 0, QStringLiteral("eerste"));
    document.InsertPages(2, 1);
    document.DrawRotatedText(20, 30, 0, QStringLiteral("tweede"));
    // Page 1 was left when page 2 was inserted, so going back has to restore its content before
    // more is added. A page that started afresh would lose "eerste".
    ASSERT_TRUE(document.SelectPage(1));
    document.DrawRotatedText(20, 60, 0, QStringLiteral("erbij"));
    const QString file = path(QStringLiteral("terug.pdf"));
    ASSERT_TRUE(document.SaveToFile(file));
    const QStringList pages = test::text_of(file).split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so the split also gives a part after the last
    // page. The test therefore asks for at least two parts.
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("eerste")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("erbij")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("tweede")));
}

} // namespace
} // namespace ravelin::pdf
