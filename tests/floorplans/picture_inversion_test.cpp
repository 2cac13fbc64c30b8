/*
 * Checks the inversion of floor plans in three layers: the file name, the pixels, and the selected
 * pictures in the drawing. An inversion writes or reuses a JPEG beside the plain picture, then
 * points the record in the model at it and replaces the image reference. A second inversion leads
 * back to the plain file by its name, so the naming rule and the reuse of existing files have to
 * fit together.
 */
#include "floor_plan_fixture.h"

#include "floorplans/picture_inversion.h"

#include <QFileInfo>
#include <QImageReader>

namespace ravelin {
namespace {

TEST(InvertedPictureName, AddsInvertOrGoesBackToThePlainPicture)
{
    // The extension becomes .jpg, and _invert is added or, when present, removed, even if it
    // occurs twice. Only a dot in the file name starts an extension, so the one in /p.d does not
    // count.
    for (const auto& [path, inverted] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("/p/plan.png"), QStringLiteral("/p/plan_invert.jpg")},
             {QStringLiteral("/p/plan.v2.jpg"), QStringLiteral("/p/plan.v2_invert.jpg")},
             {QStringLiteral("/p/plan_invert.jpg"), QStringLiteral("/p/plan.jpg")},
             {QStringLiteral("/p/a_invert_invert.png"), QStringLiteral("/p/a.jpg")},
             {QStringLiteral("/p.d/plan"), QStringLiteral("/p.d/plan_invert.jpg")}})
        EXPECT_EQ(inverted_picture_name(path), inverted) << path.toStdString();
}

TEST(InvertGreyPixels, InvertsGreyPixelsBelowTheThresholdAndKeepsColouredOnes)
{
    struct Case {
        QRgb in;
        QRgb out;
    };
    // The differences between the three channels are added up. A sum of 48 is still grey, and each
    // channel c becomes 255 - c; a sum of 50 is coloured and stays. The sum is twice the gap
    // between the highest and lowest channel and so always even, which makes 48 and 50 neighbours.
    const std::vector<Case> cases{
        {qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {qRgb(10, 20, 30), qRgb(245, 235, 225)},     // differences 10 + 20 + 10 = 40
        {qRgb(100, 124, 100), qRgb(155, 131, 155)},  // 24 + 0 + 24 = 48
        {qRgb(100, 125, 100), qRgb(100, 125, 100)},  // 25 + 0 + 25 = 50: coloured
        {qRgb(200, 0, 0), qRgb(200, 0, 0)},
        {qRgba(0, 0, 0, 0), qRgb(0, 0, 0)},          // transparent counts as white
    };
    // This format stores alpha, which the transparent last pixel needs. It inverts to black
    // because it counts as white, and the result has no alpha channel.
    QImage picture(int(cases.size()), 1, QImage::Format_ARGB32);
    for (int x = 0; x < picture.width(); ++x)
        picture.setPixel(x, 0, cases[std::size_t(x)].in);

    const QImage inverted = invert_grey_pixels(picture);

    ASSERT_EQ(inverted.size(), picture.size());
    EXPECT_FALSE(inverted.hasAlphaChannel());
    for (int x = 0; x < picture.width(); ++x)
        EXPECT_EQ(inverted.pixel(x, 0), cases[std::size_t(x)].out) << "pixel " << x;
}

using InversionTest = FloorPlanTest;

TEST_F(InversionTest, TheInvertedFileHoldsJpegDataAndAnExistingOneIsUsedUnchanged)
{
    const QString plain = inProject(QStringLiteral("plan.png"));
    plan_picture().save(plain);

    const QString inverted = invert_picture_file(plain);

    ASSERT_EQ(inverted, inProject(QStringLiteral("plan_invert.jpg")));
    QImageReader reader(inverted);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage picture = reader.read();
    // JPEG loses some detail, so the values only have to be close to black and white. The point
    // (2, 2) lies well outside the square and (30, 20) is its centre, away from the blurred edges.
    EXPECT_LT(qGray(picture.pixel(2, 2)), 10);    // the white background
    EXPECT_GT(qGray(picture.pixel(30, 20)), 245); // the black square

    age(inverted);
    EXPECT_EQ(invert_picture_file(plain), inverted);
    EXPECT_EQ(QFileInfo(inverted).lastModified(), long_ago());
}

TEST_F(InversionTest, AnUnreadablePictureGivesNoInvertedFile)
{
    write_bytes(inProject(QStringLiteral("plan.png")), "no picture");

    // An empty path reports the failure, and no half-made inverted file may stay in the folder.
    EXPECT_TRUE(invert_picture_file(inProject(QStringLiteral("plan.png"))).isEmpty());
    EXPECT_EQ(projectFiles(), QStringList{QStringLiteral("plan.png")});
}

TEST_F(InversionTest, WithoutASelectedPictureTheUserIsAskedToSelectOne)
{
    plan_picture().save(inProject(QStringLiteral("plan.jpg")));
    import(inProject(QStringLiteral("plan.jpg")), false);
    const PXHANDLE block = model_space(drawing_);
    const PXHANDLE line = pxBlockAddLine(block, 0, 0, 5, 5);
    const QString before = model_.figuren[1].naam;

    // The first pass has nothing selected, the second only a line. Both must give the same
    // message, since an entity that is no picture does not count as a selection.
    for (const bool lineSelected : {false, true}) {
        pxBlockSelectEnt(block, line, lineSelected ? PX_TRUE : PX_FALSE);
        reporter_.messages.clear();

        EXPECT_EQ(invert_selected_floor_plans(model_, drawing_, reporter_).inverted, 0);

        EXPECT_EQ(reporter_.messages,
                  QStringList{QStringLiteral("selecteer één of meer plattegronden die u wilt inverteren...")});
        EXPECT_EQ(model_.figuren[1].naam, before);
        EXPECT_EQ(entities().size(), 2u);
    }
}

TEST_F(InversionTest, InvertingTwiceReturnsToThePlainPicture)
{
    const QString plain = inProject(QStringLiteral("plan.jpg"));
    plan_picture().save(plain);
    age(plain);
    import(plain, false);
    // The reference stays on the same record, so its name and handles can be read again after each
    // inversion.
    Tfiguur& picture = model_.figuren[1];
    // These values are set in the record only, not on the image in the drawing. Finding them on
    // the new reference shows that it is placed from the record.
    picture.x = 12;
    picture.y = -340;
    picture.w = 60;
    picture.h = 40;
    const PXHANDLE block = model_space(drawing_);
    const PXHANDLE line = pxBlockAddLine(block, 0, 0, 5, 5);
    // The old handle is kept to check below that this entity is erased and that its layer passes
    // to the new one.
    const PXHANDLE first = picture.hImage;

    pxBlockSelectEnt(block, first, PX_TRUE);
    EXPECT_EQ(invert_selected_floor_plans(model_, drawing_, reporter_).inverted, 1);

    EXPECT_EQ(picture.naam, inProject(QStringLiteral("plan_invert.jpg")));
    const PXHANDLE second = pxDrwGetEntByID(drawing_, picture.refid);
    EXPECT_EQ(picture.hImage, second);
    EXPECT_TRUE(pxPropGetBool(first, PX_PROP_ENT_ERASED));
    // The new picture takes the old one's place at the bottom, under the line.
    EXPECT_EQ(entities(), (std::vector<PXHANDLE>{second, line}));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(second, PX_PROP_IMAGEREF_X), 12.0);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(second, PX_PROP_IMAGEREF_Y), -340.0);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(second, PX_PROP_IMAGEREF_WIDTH), 60.0);
    EXPECT_EQ(pxPropGetHandle(second, PX_PROP_ENT_LAYER), pxPropGetHandle(first, PX_PROP_ENT_LAYER));
    // The selection is empty after an inversion, so the new picture has to be selected before the
    // next one.
    EXPECT_EQ(pxBlockGetFirstSel(block), 0);
    EXPECT_TRUE(reporter_.statuses.contains(QStringLiteral("Inverteren: 1: plan.jpg")));
    EXPECT_EQ(reporter_.statuses.last(), QStringLiteral("Importeren plattegrond gereed"));

    pxBlockSelectEnt(block, second, PX_TRUE);
    EXPECT_EQ(invert_selected_floor_plans(model_, drawing_, reporter_).inverted, 1);

    EXPECT_EQ(picture.naam, plain);
    // The old time shows that the way back used the existing plain file and did not write a new
    // one.
    EXPECT_EQ(QFileInfo(plain).lastModified(), long_ago());
    EXPECT_EQ(projectFiles(), (QStringList{QStringLiteral("plan.jpg"), QStringLiteral("plan_invert.jpg")}));
    const PXHANDLE third = pxDrwGetEntByID(drawing_, picture.refid);
    char name[64] = {};
    pxPropGetStr(pxPropGetHandle(third, PX_PROP_IMAGEREF_IMAGE), PX_PROP_IMAGE_NAME, name, sizeof name);
    // The drawing has to be back on the plain picture too, not just the name in the record.
    EXPECT_STREQ(name, "plan.jpg");
    EXPECT_TRUE(reporter_.messages.isEmpty());
}

TEST_F(InversionTest, ASelectedPictureOfNoFloorPlanIsLeftAlone)
{
    plan_picture().save(inProject(QStringLiteral("plan.jpg")));
    const PXHANDLE block = model_space(drawing_);
    // This reference is added straight to the drawing, so no record in the model belongs to it.
    const PXHANDLE stray = pxBlockAddImageRef(
        block, pxDrwAddImage(drawing_, "plan.jpg", inProject(QStringLiteral("plan.jpg")).toUtf8().constData()), 0, 0,
        0, 0);
    pxBlockSelectEnt(block, stray, PX_TRUE);

    EXPECT_EQ(invert_selected_floor_plans(model_, drawing_, reporter_).inverted, 0);

    // The selected picture keeps its entity, and no inverted file is written for it.
    EXPECT_EQ(entities(), std::vector<PXHANDLE>{stray});
    EXPECT_EQ(projectFiles(), QStringList{QStringLiteral("plan.jpg")});
}

} // namespace
} // namespace ravelin
