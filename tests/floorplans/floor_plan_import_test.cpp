/*
 * Checks the import of floor plans from a chosen file to the placed picture: PDF pages are
 * rendered to JPEG files in the project folder, pictures from elsewhere are copied there, and each
 * gets a record in the model and an image reference in the drawing. The tests compare these three
 * places with each other, since an import has to keep them in step. Repeated imports must reuse
 * what exists, and refused ones must leave no trace of their own.
 */
#include "floor_plan_fixture.h"

#include "model/number_format.h"
#include "support/process_run.h"

#include <QFileInfo>
#include <QImageReader>

namespace ravelin {
namespace {

// The buffer starts zeroed, so the name is empty when the engine writes nothing into it.
QString layer_name(PXHANDLE layer)
{
    char name[64] = {};
    pxPropGetStr(layer, PX_PROP_LAYER_NAME, name, sizeof name);
    return QString::fromUtf8(name);
}

QString layer_of(PXHANDLE entity)
{
    return layer_name(pxPropGetHandle(entity, PX_PROP_ENT_LAYER));
}

using ImportTest = FloorPlanTest;

TEST_F(ImportTest, ATwoPagePdfPlacesTwoPicturesBelowEverythingElse)
{
    // The line is drawn before the import, so it can only end up on top if the pictures are put
    // below existing entities.
    const PXHANDLE line = pxBlockAddLine(model_space(drawing_), 0, 0, 10, 10);
    // Another layer is made current on purpose, so that the check at the end shows the import
    // itself choosing the layer.
    pxPropPutHandle(drawing_, PX_PROP_DRW_LAYER, pxDrwGetObjectByName(drawing_, PX_OBJ_LAYER, "tekenenlock"));
    write_plan_pdf(source(QStringLiteral("plan.pdf")), QPageSize::A4, 2);

    const FloorPlanImport result = import(source(QStringLiteral("plan.pdf")));

    EXPECT_EQ(result.placed, 2);
    ASSERT_EQ(model_.figuren.count(), 2);
    // Records are numbered from 1, like the pages and their _p1 and _p2 file names. Both pages are
    // expected at the same position.
    for (int v = 1; v <= 2; ++v) {
        const Tfiguur& page = model_.figuren[v];
        const QString file = inProject(QStringLiteral("plan_p%1.jpg").arg(v));
        EXPECT_EQ(page.naam, file);
        EXPECT_EQ(QImageReader(file).format(), "jpeg");
        EXPECT_TRUE(page.rerender);
        EXPECT_FALSE(page.deleted);
        EXPECT_EQ(page.nummer, v);
        EXPECT_DOUBLE_EQ(page.x, -250.0);
        EXPECT_DOUBLE_EQ(page.y, -100.0);
        EXPECT_DOUBLE_EQ(page.w, 0.0);
        EXPECT_DOUBLE_EQ(page.h, 100.0);
        EXPECT_NEAR(page.Pdfbreed, 0.210, 0.001);
        EXPECT_NEAR(page.PdfHoog, 0.297 * std::sqrt(2.0), 0.001);
        // The page sizes are in metres: for A4 the diagonal is the root of 0.210² + 0.297², about
        // 0.3637.
        EXPECT_NEAR(page.PdfDiagonaal, 0.3637, 0.001);
        // The record refers to the same entity twice, by its stored ID and by its handle, and the
        // two must agree.
        const PXHANDLE reference = pxDrwGetEntByID(drawing_, page.refid);
        EXPECT_EQ(page.hImage, reference);
        EXPECT_EQ(pxPropGetInt(reference, PX_PROP_ENT_TYPE), PX_ENT_IMAGEREF);
        EXPECT_EQ(layer_of(reference), QStringLiteral("plattegronden"));
        EXPECT_DOUBLE_EQ(pxPropGetFloat(reference, PX_PROP_IMAGEREF_X), -250.0);
        EXPECT_DOUBLE_EQ(pxPropGetFloat(reference, PX_PROP_IMAGEREF_Y), -100.0);
        // The engine's own size: the page's pixels at 200 dots per inch.
        EXPECT_NEAR(pxPropGetFloat(reference, PX_PROP_IMAGEREF_WIDTH), 210 / 25.4 * 200, 2.0);
    }
    // Two pages and the line make three entities. The list runs from bottom to top, so the line
    // comes last.
    const std::vector<PXHANDLE> listed = entities();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed.back(), line);
    EXPECT_EQ(layer_name(pxPropGetHandle(drawing_, PX_PROP_DRW_LAYER)), QStringLiteral("tekenen"));
    EXPECT_TRUE(reporter_.messages.isEmpty());
    EXPECT_TRUE(reporter_.statuses.contains(QStringLiteral("Renderen (3s per Mb) pag: 2")));
}

TEST_F(ImportTest, UnlockedFloorPlansGoOnTheDrawingLayer)
{
    plan_picture().save(source(QStringLiteral("scan.png")));

    import(source(QStringLiteral("scan.png")), false);

    ASSERT_EQ(model_.figuren.count(), 1);
    EXPECT_EQ(layer_of(pxDrwGetEntByID(drawing_, model_.figuren[1].refid)), QStringLiteral("tekenen"));
}

TEST_F(ImportTest, ImportingAPdfAgainRendersNothingAndPlacesTheExistingPagesAgain)
{
    write_plan_pdf(source(QStringLiteral("plan.pdf")), QPageSize::A4, 2);
    import(source(QStringLiteral("plan.pdf")));
    // Both page files get an old time, so rendering either of them again would show as a new time.
    for (const QString& name : {QStringLiteral("plan_p1.jpg"), QStringLiteral("plan_p2.jpg")})
        age(inProject(name));

    const FloorPlanImport again = import(source(QStringLiteral("plan.pdf")));

    EXPECT_EQ(again.placed, 2);
    ASSERT_EQ(model_.figuren.count(), 4);
    for (const QString& name : {QStringLiteral("plan_p1.jpg"), QStringLiteral("plan_p2.jpg")})
        EXPECT_EQ(QFileInfo(inProject(name)).lastModified(), long_ago()) << name.toStdString();
    EXPECT_EQ(projectFiles().size(), 2);
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(model_.figuren[i].rerender) << i;
    // Record 3 is page 1 placed again: it shares the file with record 1 but has an image reference
    // of its own.
    EXPECT_EQ(model_.figuren[3].naam, model_.figuren[1].naam);
    EXPECT_NE(model_.figuren[3].refid, model_.figuren[1].refid);
    EXPECT_EQ(entities().size(), 4u);
}

TEST_F(ImportTest, NewFloorPlansGoBelowTheLowestFloorPlanThatIsNotDeleted)
{
    plan_picture().save(source(QStringLiteral("scan.png")));
    // The deleted plan at -900 lies lowest but must not count, so the new plan takes its y from
    // the one at -400.
    Tfiguur low;
    low.y = -400;
    Tfiguur lowerButDeleted;
    lowerButDeleted.y = -900;
    lowerButDeleted.deleted = true;
    model_.figuren.add(low);
    model_.figuren.add(lowerButDeleted);

    import(source(QStringLiteral("scan.png")));

    ASSERT_EQ(model_.figuren.count(), 3);
    EXPECT_DOUBLE_EQ(model_.figuren[3].y, -400.0);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(model_.figuren[3].hImage, PX_PROP_IMAGEREF_Y), -400.0);
}

TEST_F(ImportTest, APictureFromElsewhereIsCopiedWithItsModificationTime)
{
    plan_picture().save(source(QStringLiteral("scan.png")));
    // The source is aged first; otherwise a copy made moments later could have nearly the same
    // time without it being carried over.
    age(source(QStringLiteral("scan.png")));

    import(source(QStringLiteral("scan.png")));

    const QString copy = inProject(QStringLiteral("scan.png"));
    ASSERT_EQ(model_.figuren.count(), 1);
    EXPECT_EQ(model_.figuren[1].naam, copy);
    EXPECT_TRUE(model_.figuren[1].rerender);
    EXPECT_EQ(QFileInfo(copy).lastModified(), long_ago());
    EXPECT_EQ(QImage(copy), QImage(source(QStringLiteral("scan.png"))));
}

TEST_F(ImportTest, APictureInTheProjectFolderIsNotCopiedAndItsEngineImageIsReused)
{
    plan_picture().save(inProject(QStringLiteral("scan.png")));
    age(inProject(QStringLiteral("scan.png")));
    import(inProject(QStringLiteral("scan.png")));

    // Reached by another spelling of the same folder.
    import(dir_.filePath(QStringLiteral("bron/../project/scan.png")));

    // The second path runs through bron/../project, so comparing the folder names as plain text
    // would take the picture for one from elsewhere and copy it.
    ASSERT_EQ(model_.figuren.count(), 2);
    EXPECT_EQ(projectFiles(), QStringList{QStringLiteral("scan.png")});
    EXPECT_EQ(QFileInfo(inProject(QStringLiteral("scan.png"))).lastModified(), long_ago());
    EXPECT_FALSE(model_.figuren[2].rerender);
    // Two references share one image object, so the picture is not added to the drawing a second
    // time.
    EXPECT_EQ(pxDrwCountObjects(drawing_, PX_OBJ_IMAGE), 1);
    EXPECT_EQ(pxPropGetHandle(model_.figuren[1].hImage, PX_PROP_IMAGEREF_IMAGE),
              pxPropGetHandle(model_.figuren[2].hImage, PX_PROP_IMAGEREF_IMAGE));
}

TEST_F(ImportTest, APathWithPdfInAFolderNameCountsAsAPdf)
{
    // A path counts as a PDF when .pdf occurs anywhere in it, in upper or lower case, even inside
    // a folder name or a longer extension. The folder named pdf lacks the dot and does not count.
    for (const auto& [path, pdf] : std::vector<std::pair<QString, bool>>{
             {QStringLiteral("/plans.pdf.d/scan.jpg"), true},
             {QStringLiteral("/plans/scan.Pdf"), true},
             {QStringLiteral("/plans/scan.pdfx"), true},
             {QStringLiteral("/plans/scan.jpg"), false},
             {QStringLiteral("/plans/pdf/scan.png"), false}})
        EXPECT_EQ(is_pdf_path(path), pdf) << path.toStdString();

    QDir(dir_.path()).mkpath(QStringLiteral("plans.pdf.d"));
    // The file name itself ends in .dat, so only the folder name makes this a PDF. The page file
    // takes the base name scan.
    const QString chosen = dir_.filePath(QStringLiteral("plans.pdf.d/scan.dat"));
    write_plan_pdf(chosen, QPageSize::A4, 1);

    EXPECT_EQ(import(chosen).placed, 1);
    EXPECT_EQ(projectFiles(), QStringList{QStringLiteral("scan_p1.jpg")});
}

TEST_F(ImportTest, PagesAreRenderedAtOneHundredFiftyDotsPerInchOverTheSquaredDiagonalAtMostTwoHundred)
{
    struct Case {
        double width;
        double height;
        int dpi;
    };
    // The diagonal is taken in metres. For 1189 x 841 its square is 1.4137 + 0.7073 = 2.121, and
    // 150 / 2.121 = 70.7, cut to 70. A4 would give about 1134 and is held at 200.
    for (const Case& c : {Case{1189, 841, 70}, Case{841, 1189, 70}, Case{841, 594, 141},
                          Case{210, 297, 200}, Case{297, 420, 200}, Case{1189, 1682, 35}})
        EXPECT_EQ(render_resolution(c.width, c.height), c.dpi) << c.width << " x " << c.height;

    write_plan_pdf(source(QStringLiteral("groot.pdf")), QPageSize::A0, 1);
    import(source(QStringLiteral("groot.pdf")));

    // At 70 dots per inch the A0 page is about 2318 by 3277 pixels; two pixels of room allow for
    // rounding.
    const QSize pixels = QImageReader(inProject(QStringLiteral("groot_p1.jpg"))).size();
    EXPECT_NEAR(pixels.width(), 841 / 25.4 * 70, 2);
    EXPECT_NEAR(pixels.height(), 1189 / 25.4 * 70, 2);
}

// Refused imports: the message, and no record, entity or file is left.
class RefusedImportTest : public FloorPlanTest {
protected:
    // Expects the project folder to exist without files beforehand, since any file found there
    // counts as left behind. Tests that put a file there first make their own checks.
    void expect_refused(const QString& chosen, const QString& message)
    {
        const FloorPlanImport result = import(chosen);
        EXPECT_EQ(result.placed, 0);
        EXPECT_EQ(reporter_.messages, QStringList{message});
        EXPECT_EQ(model_.figuren.count(), 0);
        EXPECT_TRUE(entities().empty());
        EXPECT_TRUE(projectFiles().isEmpty()) << projectFiles().join(QLatin1Char(' ')).toStdString();
    }
};

TEST_F(RefusedImportTest, AProjectWithoutFileNameIsSavedFirst)
{
    plan_picture().save(source(QStringLiteral("scan.png")));

    // The fixture's import() fills in the project file, so the function is called directly to pass
    // an empty name.
    import_floor_plan(model_, drawing_, QString(), source(QStringLiteral("scan.png")), true, reporter_);

    EXPECT_EQ(reporter_.messages, QStringList{QStringLiteral("Sla het model eerst op, voordat u een bitmap opent")});
    EXPECT_EQ(model_.figuren.count(), 0);
    EXPECT_TRUE(entities().empty());
}

TEST_F(RefusedImportTest, AFileAboveFiftyMillionBytesIsTooLarge)
{
    QFile big(source(QStringLiteral("groot.jpg")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(kMaxFloorPlanBytes + 1)); // sparse: nothing is written
    big.close();

    // One byte over the limit still shows as 50.0, because the size is given with one decimal,
    // using the system's decimal separator.
    expect_refused(big.fileName(), QStringLiteral("Bestand te groot om te openen (>50 Mb): 50")
                                       + system_decimal_separator() + QStringLiteral("0 Mb"));
}

TEST_F(RefusedImportTest, AFileOfExactlyFiftyMillionBytesIsNotTooLarge)
{
    QFile big(source(QStringLiteral("groot.jpg")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(kMaxFloorPlanBytes));
    big.close();

    // The limit itself is allowed. The file then fails in the next stage, as a picture that cannot
    // be read, and the different message shows that the size check let it through.
    expect_refused(big.fileName(), QStringLiteral("Figuur kon niet worden gelezen: ") + big.fileName());
}

TEST_F(RefusedImportTest, ADamagedPdfGivesAMessageAndNoPicture)
{
    // The header and end marker look like a PDF, but there are no objects between them to read.
    write_bytes(source(QStringLiteral("plan.pdf")), "%PDF-1.4\nthis is no PDF at all\n%%EOF\n");

    expect_refused(source(QStringLiteral("plan.pdf")),
                   QStringLiteral("Bestand kon niet worden gelezen als pdf: ") + source(QStringLiteral("plan.pdf")));
}

TEST_F(RefusedImportTest, AnEncryptedPdfGivesAMessageAndNoPicture)
{
    write_plan_pdf(source(QStringLiteral("open.pdf")), QPageSize::A4, 1);
    // Needs the qpdf program on the machine. It sets a user password, so the resulting file cannot
    // be opened without one.
    const ProcessRun run = run_process(QStringLiteral("qpdf"),
                                       {QStringLiteral("--encrypt"), QStringLiteral("user"), QStringLiteral("owner"),
                                        QStringLiteral("256"), QStringLiteral("--"), source(QStringLiteral("open.pdf")),
                                        source(QStringLiteral("plan.pdf"))});
    // Stops here when the encryption failed, so that a missing plan.pdf is not mistaken for a
    // refused one.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    expect_refused(source(QStringLiteral("plan.pdf")), QStringLiteral("Bestand kon niet worden geopend"));
}

TEST_F(RefusedImportTest, AnUnreadablePictureGivesAMessageAndIsNotCopied)
{
    write_bytes(source(QStringLiteral("scan.jpg")), "no picture");

    expect_refused(source(QStringLiteral("scan.jpg")),
                   QStringLiteral("Figuur kon niet worden gelezen: ") + source(QStringLiteral("scan.jpg")));
}

TEST_F(RefusedImportTest, APageThatCannotBeWrittenGivesAMessageAndNoPicture)
{
    write_plan_pdf(source(QStringLiteral("plan.pdf")), QPageSize::A4, 1);
    // With the project folder gone, the PDF can still be read but its page has nowhere to be
    // written.
    ASSERT_TRUE(QDir(projectFolder()).removeRecursively());

    import(source(QStringLiteral("plan.pdf")));

    EXPECT_EQ(reporter_.messages, QStringList{QStringLiteral("Pagina 1 van %1 kon niet worden omgezet naar een figuur")
                                                  .arg(source(QStringLiteral("plan.pdf")))});
    EXPECT_EQ(model_.figuren.count(), 0);
    EXPECT_TRUE(entities().empty());
}

TEST_F(RefusedImportTest, AnUnreadablePageFileRemovesThePagesThisImportRendered)
{
    write_plan_pdf(source(QStringLiteral("plan.pdf")), QPageSize::A4, 2);
    // An existing page file is used as it is. Page 1 is therefore rendered, while page 2 comes
    // from this broken file and makes the import fail.
    write_bytes(inProject(QStringLiteral("plan_p2.jpg")), "no picture");

    import(source(QStringLiteral("plan.pdf")));

    EXPECT_EQ(reporter_.messages,
              QStringList{QStringLiteral("Figuur kon niet worden gelezen: ") + inProject(QStringLiteral("plan_p2.jpg"))});
    EXPECT_EQ(model_.figuren.count(), 0);
    EXPECT_TRUE(entities().empty());
    // The clean-up removes plan_p1.jpg, which this import made, but not the page file that was
    // there before.
    EXPECT_EQ(projectFiles(), QStringList{QStringLiteral("plan_p2.jpg")});
}

} // namespace
} // namespace ravelin
