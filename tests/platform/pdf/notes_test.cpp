/*
 * Checks text notes by writing them with PdfDocument and, where the file matters, reading them
 * back with poppler. Notes are numbered from 1 on the current page, and AddNoteAnnotation()
 * returns that number, or 0 when it refuses. Their rectangles are set from the upper left corner,
 * so notes_of() converts what poppler returns to mm from the same corner.
 */
#include "pdf_test_support.h"

#include <poppler-qt6.h>

namespace ravelin::pdf::test {
namespace {

constexpr int kNoteIcon = 103;

struct ReadNote {
    QString title;
    QString contents;
    QRectF rect_mm;
};

// The text notes of a page as poppler reads them, rectangles in mm from the top left.
std::vector<ReadNote> notes_of(const QString& pdf, int page)
{
    std::vector<ReadNote> notes;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
    // An unreadable file gives no notes, which the size checks in the tests then report.
    if (!document)
        return notes;
    // Poppler counts pages from 0, the caller from 1.
    const std::unique_ptr<Poppler::Page> loaded = document->page(page - 1);
    const QSizeF size = loaded->pageSizeF() * 25.4 / 72.0;
    for (const std::unique_ptr<Poppler::Annotation>& annotation : loaded->annotations()) {
        if (annotation->subType() != Poppler::Annotation::AText)
            continue;
        // Boundaries are fractions of the page size, so 0.5 across an A4 page is 105 mm.
        const QRectF box = annotation->boundary();
        notes.push_back({annotation->author(), annotation->contents(),
                         QRectF(box.x() * size.width(), box.y() * size.height(), box.width() * size.width(),
                                box.height() * size.height())});
    }
    return notes;
}

class Notes : public PdfTest {
protected:
    void SetUp() override { set_up_text_page(document_); }

    int add_note(const QString& title, const QString& contents)
    {
        return document_.AddNoteAnnotation(50, 60, kNoteIcon, 55, 60, 75, 50, title, contents, 0.8, 0.8, 0.8, false);
    }

    PdfDocument document_;
};

TEST_F(Notes, CarryTheirTitleAndContents)
{
    // The line breaks and a character outside WinAnsi must come back unchanged.
    const QString contents = QString::fromUtf16(u"Brandwerendheid: B30\nVan:  G1\nNaar: Buiten \u4E2D\n");
    ASSERT_EQ(add_note("Verbinding v1 : 12 pers. (02'30'')", contents), 1);
    ASSERT_TRUE(document_.SaveToFile(path("notes.pdf")));
    EXPECT_EQ(run_program("qpdf", {"--check", path("notes.pdf")}).exit_code, 0);
    const std::vector<ReadNote> notes = notes_of(path("notes.pdf"), 1);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].title, "Verbinding v1 : 12 pers. (02'30'')");
    EXPECT_EQ(notes[0].contents, contents);
}

TEST_F(Notes, AreCountedPerPage)
{
    add_note("a", "");
    add_note("b", "");
    EXPECT_EQ(document_.AnnotationCount(), 2);
    document_.InsertPages(2, 1);
    EXPECT_EQ(document_.AnnotationCount(), 0);
    // Numbering starts again at 1 because InsertPages() made the new page current.
    EXPECT_EQ(add_note("c", ""), 1);
    document_.SelectPage(1);
    EXPECT_EQ(document_.AnnotationCount(), 2);
}

TEST_F(Notes, TakeTheirRectangleFromTheUpperLeftCorner)
{
    add_note("a", "");
    add_note("b", "");
    // Both notes start as 100 by 100 mm at (40, 30). Properties 107 and 108 then shrink them to 3
    // by 3, and 105 and 106 move the second note to left 70 and top 80 without changing its size.
    ASSERT_TRUE(document_.SetAnnotRect(1, 40, 30, 100, 100));
    ASSERT_TRUE(document_.SetAnnotRect(2, 40, 30, 100, 100));
    // The report's final step: width and height of every note 3 mm.
    for (int note = 1; note <= document_.AnnotationCount(); ++note) {
        ASSERT_TRUE(document_.SetAnnotDblProperty(note, 107, 3));
        ASSERT_TRUE(document_.SetAnnotDblProperty(note, 108, 3));
    }
    ASSERT_TRUE(document_.SetAnnotDblProperty(2, 105, 70));
    ASSERT_TRUE(document_.SetAnnotDblProperty(2, 106, 80));
    ASSERT_TRUE(document_.SaveToFile(path("rect.pdf")));
    const std::vector<ReadNote> notes = notes_of(path("rect.pdf"), 1);
    ASSERT_EQ(notes.size(), 2u);
    const auto near = [](QRectF a, QRectF b) {
        return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01
               && std::abs(a.width() - b.width()) < 0.01 && std::abs(a.height() - b.height()) < 0.01;
    };
    EXPECT_TRUE(near(notes[0].rect_mm, QRectF(40, 30, 3, 3)));
    EXPECT_TRUE(near(notes[1].rect_mm, QRectF(70, 80, 3, 3)));
}

TEST_F(Notes, RefuseUnknownNotesIconsAndProperties)
{
    EXPECT_EQ(document_.AddNoteAnnotation(50, 60, 999, 55, 60, 75, 50, "t", "c", 0, 0, 0, false), 0);
    add_note("a", "");
    // Only note 1 exists, so numbers 2 and 0 are refused; 109 is refused as a property of a note
    // that does exist.
    EXPECT_FALSE(document_.SetAnnotRect(2, 0, 0, 1, 1));
    EXPECT_FALSE(document_.SetAnnotDblProperty(0, 107, 3));
    EXPECT_FALSE(document_.SetAnnotDblProperty(1, 109, 3));
}

} // namespace
} // namespace ravelin::pdf::test
