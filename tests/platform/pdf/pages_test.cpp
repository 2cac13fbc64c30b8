/*
 * Checks how a PdfDocument is built up and saved: inserting, selecting and sizing pages, the
 * opening destination, the information entries and the file itself. Pages are numbered from 1, and
 * drawing and page sizes act on the current page, which InsertPages() and SelectPage() change.
 * Page handling is mostly checked in memory; what ends up in the file is read back with qpdf,
 * poppler and text_of().
 */
#include "pdf_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <poppler-qt6.h>

namespace ravelin::pdf::test {
namespace {

TEST(Pages, ANewDocumentHasNone)
{
    PdfDocument document;
    EXPECT_EQ(document.PageCount(), 0);
    EXPECT_EQ(document.PageWidth(), 0.0);
    EXPECT_FALSE(document.DrawLine(0, 0, 10, 10));
}

TEST(Pages, InsertPagesMakesTheNewPageCurrent)
{
    PdfDocument document;
    EXPECT_EQ(document.InsertPages(1, 1), 1);
    document.SetPageSize("A4 Landscape");
    EXPECT_EQ(document.InsertPages(document.PageCount() + 1, 1), 2);
    EXPECT_EQ(document.PageCount(), 2);
    document.SetPageSize("A3 Landscape");
    ASSERT_TRUE(document.SelectPage(1));
    // No unit is set, so widths are in points: 297 mm is 841.9 and 420 mm is 1190.6.
    EXPECT_NEAR(document.PageWidth(), 842, 0.5);
    ASSERT_TRUE(document.SelectPage(2));
    EXPECT_NEAR(document.PageWidth(), 1191, 0.5);
}

TEST(Pages, InsertPagesBeyondTheEndAppends)
{
    PdfDocument document;
    document.InsertPages(1, 2);
    // The result is the number the page really gets, 3 after two pages, not the 40 asked for.
    EXPECT_EQ(document.InsertPages(40, 1), 3);
}

TEST(Pages, SelectPageOutsideTheDocumentLeavesTheCurrentPage)
{
    PdfDocument document;
    document.SetMeasurementUnits(1);
    document.InsertPages(1, 1);
    document.InsertPages(2, 1);
    // Page 2 gets a different height, 1189 mm, so that 297 below shows that page 1 is still
    // current.
    document.SetPageSize("A0");
    document.SelectPage(1);
    for (const int page : {3, 0, -1}) {
        EXPECT_FALSE(document.SelectPage(page));
        EXPECT_NEAR(document.PageHeight(), 297, 1e-9) << page;
    }
}

TEST(Pages, NewPagesAreA4PortraitAndTakeNamedSizes)
{
    PdfDocument document;
    document.SetMeasurementUnits(1);
    document.InsertPages(1, 1);
    EXPECT_NEAR(document.PageWidth(), 210, 1e-9);
    EXPECT_NEAR(document.PageHeight(), 297, 1e-9);
    EXPECT_TRUE(document.SetPageSize("A0 Landscape"));
    EXPECT_NEAR(document.PageWidth(), 1189, 1e-9);
    // A refused name leaves the size as it was.
    EXPECT_FALSE(document.SetPageSize("A4 sideways"));
    EXPECT_NEAR(document.PageWidth(), 1189, 1e-9);
}

TEST_F(PdfTest, PagesInsertedBeforeOthersComeFirstInTheFile)
{
    PdfDocument document;
    set_up_text_page(document);
    document.DrawRotatedText(10, 20, 0, "Tweede");
    // Inserting at 1 makes the existing page number 2 and the new one current, so Eerste is drawn
    // on the first page.
    document.InsertPages(1, 1);
    document.DrawRotatedText(10, 20, 0, "Eerste");
    ASSERT_TRUE(document.SaveToFile(path("order.pdf")));
    const QString text = text_of(path("order.pdf"));
    EXPECT_LT(text.indexOf("Eerste"), text.indexOf("Tweede"));
    EXPECT_NE(text.indexOf("Tweede"), -1);
}

TEST_F(PdfTest, WrittenFilesPassQpdfCheck)
{
    PdfDocument document;
    set_up_text_page(document);
    document.SetInformation(1, "");
    document.SetInformation(2, QString::fromUtf16(u"Rapport \u00E9\u4E2D"));
    document.SetOpenActionDestinationFull(1, 0, 2, 0, 0, 0, 0);
    document.DrawRotatedText(10, 20, 0, "Hoofdpagina");
    document.InsertPages(2, 1);
    document.SetLineWidth(0.5);
    document.DrawLine(10, 10, 100, 100);
    ASSERT_TRUE(document.SaveToFile(path("check.pdf")));
    const ProgramRun check = run_program("qpdf", {"--check", path("check.pdf")});
    EXPECT_EQ(check.exit_code, 0) << check.output.toStdString();
    EXPECT_TRUE(check.output.contains("No syntax or stream encoding errors")) << check.output.toStdString();
}

TEST_F(PdfTest, ADocumentWithoutPagesIsStillASoundFile)
{
    PdfDocument document;
    ASSERT_TRUE(document.SaveToFile(path("empty.pdf")));
    EXPECT_EQ(run_program("qpdf", {"--check", path("empty.pdf")}).exit_code, 0);
}

// The catalog's /OpenAction as qpdf reads it: the destination after the page.
QJsonArray open_action_of(const QString& pdf)
{
    const ProgramRun json = run_program("qpdf", {"--json", "--json-key=qpdf", pdf});
    // The second element of qpdf's array maps object names to objects. A stream object has no
    // value entry and becomes an empty object, which the type check passes over.
    const QJsonObject all = QJsonDocument::fromJson(json.output.toUtf8())["qpdf"][1].toObject();
    for (const QJsonValue& object : all) {
        const QJsonObject value = object["value"].toObject();
        if (value["/Type"] == "/Catalog") {
            QJsonArray destination = value["/OpenAction"].toArray();
            // The first element refers to the page object, whose number depends on how the file
            // was written, so only the destination type and its numbers are returned.
            if (!destination.isEmpty())
                destination.removeFirst();
            return destination;
        }
    }
    return {};
}

struct DestinationCase {
    int type;
    QJsonArray destination;
};

// PdfTest already is a gtest fixture, so only the parameter interface is added, not TestWithParam.
class OpenAction : public PdfTest, public ::testing::WithParamInterface<DestinationCase> {};

// Left 10, top 20, right 100, bottom 200 mm from the top left of an A4 page.
TEST_P(OpenAction, WritesTheDestinationOfItsType)
{
    PdfDocument document;
    set_up_text_page(document);
    ASSERT_TRUE(document.SetOpenActionDestinationFull(1, 150, GetParam().type, 10, 20, 100, 200));
    ASSERT_TRUE(document.SaveToFile(path("open.pdf")));
    const QJsonArray destination = open_action_of(path("open.pdf"));
    // A shorter array would make the indexing below run past its end, so the test stops here.
    ASSERT_EQ(destination.size(), GetParam().destination.size()) << GetParam().type;
    EXPECT_EQ(destination[0], GetParam().destination[0]);
    for (qsizetype i = 1; i < destination.size(); ++i)
        EXPECT_NEAR(destination[i].toDouble(), GetParam().destination[i].toDouble(), 1e-3) << i;
}

// Positions become points from the bottom left: top 20 mm is 841.8898 - 56.6929 = 785.1969 and
// bottom 200 mm is 274.9606. The zoom of 150 is written as 1.5. /FitR takes left, bottom, right
// and top, an order that differs from the call's; the other types write just the values they need.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenAction,
    ::testing::Values(DestinationCase{1, {"/XYZ", 28.3465, 785.1969, 1.5}}, DestinationCase{2, {"/Fit"}},
                      DestinationCase{3, {"/FitH", 785.1969}}, DestinationCase{4, {"/FitV", 28.3465}},
                      DestinationCase{5, {"/FitR", 28.3465, 274.9606, 283.4646, 785.1969}},
                      DestinationCase{6, {"/FitB"}}, DestinationCase{7, {"/FitBH", 785.1969}},
                      DestinationCase{8, {"/FitBV", 28.3465}}));

TEST_F(PdfTest, AnOpenActionToAPageThatDoesNotExistIsLeftOut)
{
    PdfDocument document;
    set_up_text_page(document);
    EXPECT_FALSE(document.SetOpenActionDestinationFull(1, 0, 9, 0, 0, 0, 0));
    // Type 9 is refused by the call itself, but page 2 of a one-page document is accepted here and
    // left out when the file is written.
    ASSERT_TRUE(document.SetOpenActionDestinationFull(2, 0, 2, 0, 0, 0, 0));
    ASSERT_TRUE(document.SaveToFile(path("open.pdf")));
    EXPECT_TRUE(open_action_of(path("open.pdf")).isEmpty());
    EXPECT_EQ(run_program("qpdf", {"--check", path("open.pdf")}).exit_code, 0);
}

TEST_F(PdfTest, InformationEntriesKeepTheirText)
{
    PdfDocument document;
    set_up_text_page(document);
    const QString title = QString::fromUtf16(u"Rapport \u00E9 \u4E2D");
    // Key 2 is the title and key 1 the author; an empty author is still written as an entry.
    ASSERT_TRUE(document.SetInformation(2, title));
    ASSERT_TRUE(document.SetInformation(1, ""));
    EXPECT_FALSE(document.SetInformation(7, "x"));
    ASSERT_TRUE(document.SaveToFile(path("info.pdf")));
    std::unique_ptr<Poppler::Document> read = Poppler::Document::load(path("info.pdf"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->info("Title"), title);
    EXPECT_TRUE(read->infoKeys().contains("Author"));
    EXPECT_EQ(read->info("Author"), "");
}

TEST_F(PdfTest, SavingReplacesAnExistingFileAndFailsOnAFolderThatDoesNotExist)
{
    PdfDocument document;
    set_up_text_page(document);
    EXPECT_TRUE(document.SaveToFile(path("twice.pdf")));
    EXPECT_TRUE(document.SaveToFile(path("twice.pdf")));
    // Missing folders are not created.
    EXPECT_FALSE(document.SaveToFile(path("missing/folder/out.pdf")));
}

} // namespace
} // namespace ravelin::pdf::test
