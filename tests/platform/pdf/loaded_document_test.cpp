/*
 * Checks PdfDocument as a reader of existing files. write() builds and saves a two-page file, and
 * the FloorPlanFiles tests load it into a fresh document to look at its page sizes, encryption,
 * rendering or read-only state. Failures are reported through return values. A successful load
 * does not mean that the pages can be reached, as a missing user password still keeps them closed.
 */
#include "pdf_test_support.h"

#include <QFile>
#include <QImageReader>

namespace ravelin::pdf::test {
namespace {

// Floor-plan files made with our own writer: an A4 page and an A3
// landscape page, plain, owner-protected (opens without a password) or
// protected by a user password.
class FloorPlanFiles : public PdfTest {
protected:
    QString write(const QString& name, const QString& user_password, bool encrypt)
    {
        PdfDocument document;
        set_up_text_page(document);
        document.SetTextSize(30);
        document.DrawRotatedText(20, 50, 0, "Plattegrond");
        document.InsertPages(2, 1);
        document.SetPageSize("A3 Landscape");
        // An empty user password still encrypts the file, but lets it open without one.
        if (encrypt)
            document.Encrypt("eigenaar", user_password, 1, document.EncodePermissions(true, false, false, false, false, false, false, true));
        // EXPECT rather than ASSERT, because ASSERT_TRUE returns without a value and does not
        // compile in a function that returns QString.
        EXPECT_TRUE(document.SaveToFile(path(name)));
        return path(name);
    }
};

TEST_F(FloorPlanFiles, APlainFileLoadsWithItsPageSizes)
{
    PdfDocument document;
    ASSERT_TRUE(document.LoadFromFile(write("plain.pdf", "", false), ""));
    EXPECT_EQ(document.EncryptionStatus(), 0);
    ASSERT_EQ(document.PageCount(), 2);
    document.SetMeasurementUnits(1);
    ASSERT_TRUE(document.SelectPage(1));
    EXPECT_NEAR(document.PageWidth(), 210, 0.01);
    EXPECT_NEAR(document.PageHeight(), 297, 0.01);
    ASSERT_TRUE(document.SelectPage(2));
    EXPECT_NEAR(document.PageWidth(), 420, 0.01);
    EXPECT_NEAR(document.PageHeight(), 297, 0.01);
    EXPECT_FALSE(document.SelectPage(3));
}

TEST_F(FloorPlanFiles, AnOwnerProtectedFileIsEncryptedButDecrypts)
{
    PdfDocument document;
    ASSERT_TRUE(document.LoadFromFile(write("owner.pdf", "", true), ""));
    EXPECT_EQ(document.EncryptionStatus(), 1);
    // The empty password given at loading is enough here.
    EXPECT_TRUE(document.Decrypt());
    EXPECT_EQ(document.PageCount(), 2);
}

TEST_F(FloorPlanFiles, AFileWithAUserPasswordLoadsButCanNotBeDecryptedWithoutIt)
{
    const QString file = write("user.pdf", "geheim", true);
    PdfDocument document;
    // Loading accepts the file even without its password; it is Decrypt() that fails, after which
    // no pages are counted and none render.
    ASSERT_TRUE(document.LoadFromFile(file, ""));
    EXPECT_EQ(document.EncryptionStatus(), 1);
    EXPECT_FALSE(document.Decrypt());
    EXPECT_EQ(document.PageCount(), 0);
    EXPECT_FALSE(document.RenderPageToFile(100, 1, 1, path("locked.jpg")));

    PdfDocument with_password;
    ASSERT_TRUE(with_password.LoadFromFile(file, "geheim"));
    EXPECT_TRUE(with_password.Decrypt());
    EXPECT_EQ(with_password.PageCount(), 2);
}

TEST_F(FloorPlanFiles, APageRendersToAJpegAtTheGivenResolution)
{
    PdfDocument document;
    ASSERT_TRUE(document.LoadFromFile(write("render.pdf", "", true), ""));
    // The arguments start with resolution, page and format. Decrypt() need not be called before
    // rendering an owner-protected file.
    ASSERT_TRUE(document.RenderPageToFile(200, 1, 1, path("render_p1.jpg")));
    QImageReader reader(path("render_p1.jpg"));
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    // 210 / 25.4 * 200 = 1653.5 pixels; the tolerance leaves room for rounding to whole pixels
    // either way.
    EXPECT_NEAR(image.width(), 210 / 25.4 * 200, 1.5);
    EXPECT_NEAR(image.height(), 297 / 25.4 * 200, 1.5);
    // The text drawn on the page shows.
    EXPECT_FALSE(ink_box(image).isEmpty());
}

TEST_F(FloorPlanFiles, RenderingRefusesOtherFormatsAndPagesThatDoNotExist)
{
    PdfDocument document;
    ASSERT_TRUE(document.LoadFromFile(write("bad.pdf", "", false), ""));
    // Format 2 is refused even though page 1 exists; the next calls use format 1 with pages 3 and
    // 0 and then a resolution of 0.
    EXPECT_FALSE(document.RenderPageToFile(100, 1, 2, path("p1.png")));
    EXPECT_FALSE(document.RenderPageToFile(100, 3, 1, path("p3.jpg")));
    EXPECT_FALSE(document.RenderPageToFile(100, 0, 1, path("p0.jpg")));
    EXPECT_FALSE(document.RenderPageToFile(0, 1, 1, path("dpi0.jpg")));
    EXPECT_FALSE(QFile::exists(path("p3.jpg")));
}

TEST_F(FloorPlanFiles, ALoadedFileIsReadOnly)
{
    PdfDocument document;
    ASSERT_TRUE(document.LoadFromFile(write("read.pdf", "", false), ""));
    EXPECT_FALSE(document.DrawLine(0, 0, 10, 10));
    // InsertPages() returns the number of the new page, so 0 means refused.
    EXPECT_EQ(document.InsertPages(1, 1), 0);
    EXPECT_FALSE(document.SaveToFile(path("copy.pdf")));
    EXPECT_EQ(document.PageCount(), 2);
}

TEST_F(PdfTest, FilesThatAreNoPdfDoNotLoad)
{
    QFile junk(path("junk.pdf"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // A PDF header alone must not be enough to load.
    junk.write("%PDF-1.4\nthis is not a PDF at all\n");
    junk.close();
    PdfDocument document;
    EXPECT_FALSE(document.LoadFromFile(path("junk.pdf"), ""));
    EXPECT_FALSE(document.LoadFromFile(path("missing.pdf"), ""));
    EXPECT_EQ(document.PageCount(), 0);
}

TEST_F(PdfTest, LoadingReplacesADocumentBeingBuilt)
{
    PdfDocument source;
    set_up_text_page(source);
    ASSERT_TRUE(source.SaveToFile(path("one.pdf")));
    PdfDocument document;
    // Five pages here against one in the file, so the count of 1 below can only come from the
    // loaded file.
    document.InsertPages(1, 5);
    ASSERT_TRUE(document.LoadFromFile(path("one.pdf"), ""));
    EXPECT_EQ(document.PageCount(), 1);
}

} // namespace
} // namespace ravelin::pdf::test
