/*
 * Writes models to project bytes, reads them back and compares values, bytes and messages.
 * sample_model supplies a project with areas, connections, a label and a picture; project_bytes
 * turns it into a file in memory and read_bytes loads that into a second model. A recording
 * reporter catches what both directions say, so an unexpected message can fail a test as well. The
 * last cases save to disk and check that a failed save leaves the folder as it was.
 */
#include "model/project_file.h"

#include "text/windows_1252.h"
#include "model/new_records.h"
#include "model/value_domains.h"
#include "test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace ravelin {
namespace {

using test::RecordingReporter;

// Decodes first, because the file holds Windows-1252 text. The final line end would give an empty
// extra entry; it is dropped so that size() equals the number of lines.
QStringList lines_of(const QByteArray& bytes)
{
    QStringList lines = decode_cp1252(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Accepts the base Reporter. The copy in the parameter backs the buffer during the whole read.
ReadResult read_bytes(Model& model, QByteArray bytes, Reporter& reporter)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return read_project(model, buffer, reporter);
}

// A small project with every kind of record, as the program would hold it.
Model sample_model()
{
    Model model;
    test::add_rect_area(model, 5, 5, 10, 10);
    test::add_poly_area(model, {{10, 0}, {14, 0}, {14, 6}, {10, 6}}, kind::trappenhuis, 0.5);
    model.gebieden[1].personen = 42;
    // The comma in the name is there for the test that writes with a comma as decimal separator.
    model.gebieden[1].naam = QStringLiteral("Zaal 1,5");
    // The first area is centred on (5, 5) and spans 0 to 10, so this connection starts in it and
    // ends in the stair, which spans x from 10 to 14. The next one leaves through the left edge.
    test::add_connection(model, 8, 3, 11, 3);
    test::add_connection(model, 1, 5, -1, 5, true);
    // Both directions get different table entries, so swapping them while reading or writing would
    // be noticed. Being known, they cause no message.
    for (TVerbinding& v : model.verbindingen) {
        v.typeheen = passage_type(6);
        v.typeterug = passage_type(7);
    }
    model.verbindingen[1].text_dx = 0.75;
    Ttekst label = new_tekst();
    // The dash exists in Windows-1252 but not in Latin-1, so the text also tests the encoding.
    label.tekst = QStringLiteral("Begane grond – zuid");
    label.kleur = QStringLiteral("125,125,125");
    label.x = 3;
    label.y = 12;
    label.h = 0.5;
    // Differs from 4, the alignment given to labels from files that do not store one.
    label.align = 3;
    model.teksten.add(label);
    Tfiguur picture;
    picture.naam = QStringLiteral("plattegrond_p1.jpg");
    picture.w = 30;
    picture.h = 20;
    model.figuren.add(picture);
    model.project = QStringLiteral("Kantoor");
    model.variant = QStringLiteral("Variant B");
    model.omschrijving = QStringList{QStringLiteral("regel één"), QStringLiteral("regel twee")};
    return model;
}

TEST(ProjectFile, ReadingAndWritingACurrentFileGivesTheSameBytes)
{
    const QByteArray original = test::file_bytes(test::test_data(QStringLiteral("versions/vX3.6.rvl")));
    ASSERT_FALSE(original.isEmpty());
    // The fixture stores what the reader never keeps (trapeinde, stored
    // maxima); one read and write settles those, from then on bytes are stable.
    RecordingReporter reporter;
    Model first;
    ASSERT_TRUE(read_bytes(first, original, reporter).ok);
    // From here on the bytes must be a fixed point: reading and writing them once more may change
    // nothing.
    const QByteArray settled = project_bytes(first, reporter);
    Model second;
    const ReadResult result = read_bytes(second, settled, reporter);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.checkOk);
    EXPECT_EQ(project_bytes(second, reporter), settled);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join(u'|').toStdString();
}

TEST(ProjectFile, TheExampleProjectIsWrittenBackByteForByte)
{
    const QString path = QStringLiteral(RAVELIN_EXAMPLES "/kantoor.rvl");
    RecordingReporter reporter;
    Model model;
    // The example has to be in the form the writer produces, including values the reader does not
    // keep, or the comparison below fails.
    ASSERT_TRUE(read_inputfile(model, path, reporter).checkOk);
    EXPECT_EQ(project_bytes(model, reporter), test::file_bytes(path));
}

TEST(ProjectFile, AWrittenModelReadsBackWithItsValues)
{
    RecordingReporter reporter;
    const Model model = sample_model();
    const QByteArray bytes = project_bytes(model, reporter);
    EXPECT_TRUE(bytes.startsWith("versie:X3.6\r\ngebieden\r\n2\r\n"));
    Model back;
    // checkOk is asserted instead of ok, so the check value that the writer stored must match what
    // the reader computes.
    ASSERT_TRUE(read_bytes(back, bytes, reporter).checkOk);
    ASSERT_EQ(back.gebieden.count(), 2);
    // The sample sets only personen; the actual number is filled in while reading.
    EXPECT_EQ(back.gebieden[1].personen_act, 42);
    EXPECT_EQ(back.gebieden[2].soort, kind::trappenhuis);
    EXPECT_DOUBLE_EQ(back.gebieden[2].nivo, 0.5);
    ASSERT_EQ(back.verbindingen.count(), 2);
    EXPECT_TRUE(back.verbindingen[2].uitgang);
    EXPECT_DOUBLE_EQ(back.verbindingen[1].text_dx, 0.75);
    EXPECT_EQ(back.verbindingen[1].typeterug, passage_type(7));
    ASSERT_EQ(back.teksten.count(), 1);
    EXPECT_EQ(back.teksten[1].tekst, QStringLiteral("Begane grond – zuid"));
    EXPECT_EQ(back.teksten[1].align, 3);
    ASSERT_EQ(back.figuren.count(), 1);
    EXPECT_DOUBLE_EQ(back.figuren[1].w, 30);
    EXPECT_EQ(back.omschrijving, model.omschrijving);
    EXPECT_EQ(back.variant, QStringLiteral("Variant B"));
}

TEST(ProjectFile, ARectangleComesBackAsAFourVertexPolygon)
{
    RecordingReporter reporter;
    Model model;
    test::add_rect_area(model, 5, 4, 10, 6);
    const QByteArray bytes = project_bytes(model, reporter);
    // The writer keeps the rectangle as such, with its centre (5, 4), width 10 and height 6 as
    // first values. The change to a polygon happens on reading.
    EXPECT_TRUE(bytes.contains("\r\nrect\r\n5.00000000\r\n4.00000000\r\n10.00000000\r\n6.00000000\r\n6.00000000\r\n"));
    Model back;
    read_bytes(back, bytes, reporter);
    const Tgebied& g = back.gebieden[1];
    EXPECT_EQ(g.pxtype, QStringLiteral("poly"));
    ASSERT_EQ(g.nr_vertex, 4);
    // Storage is 4 entries larger than the vertex count, here 4 + 4 = 8.
    EXPECT_EQ(g.vertices.size(), 8u);
    // Half the size on either side of the centre gives x = 5 - 5 = 0 and 5 + 5 = 10, y = 4 - 3 = 1
    // and 4 + 3 = 7. The order of the corners is checked too, starting at (0, 1).
    const double expected[4][2] = {{0, 1}, {0, 7}, {10, 7}, {10, 1}};
    for (int i = 0; i < 4; ++i) {
        // Vertices count from 1, hence the offset from the zero-based expected table.
        EXPECT_DOUBLE_EQ(g.vertices[i + 1].x, expected[i][0]) << "vertex " << i + 1;
        EXPECT_DOUBLE_EQ(g.vertices[i + 1].y, expected[i][1]) << "vertex " << i + 1;
    }
}

TEST(ProjectFile, AChangeBeforeTheCheckLineIsReportedAndOneAfterItIsNot)
{
    RecordingReporter writing;
    const QByteArray bytes = project_bytes(sample_model(), writing);

    QByteArray personChanged = bytes;
    personChanged.replace("\r\n42\r\n", "\r\n43\r\n");
    // Guards the test itself: if the pattern were not found, the bytes would be unchanged and the
    // check would rightly pass.
    ASSERT_NE(personChanged, bytes);
    RecordingReporter first;
    Model model;
    const ReadResult changed = read_bytes(model, personChanged, first);
    // A failed check is a warning only: ok stays true and the values are kept.
    EXPECT_TRUE(changed.ok);
    EXPECT_FALSE(changed.checkOk);
    EXPECT_EQ(first.messages, QStringList{kMeldingCrc});
    EXPECT_EQ(model.gebieden[1].personen, 43); // the project is used as read

    QByteArray labelChanged = bytes;
    labelChanged.replace(encode_cp1252(u"Begane grond"), "Eerste verdieping");
    ASSERT_NE(labelChanged, bytes);
    RecordingReporter second;
    // The model still holds the first project. Finding the new label at position 1 below shows
    // that reading replaces the old records instead of adding to them.
    EXPECT_TRUE(read_bytes(model, labelChanged, second).checkOk);
    EXPECT_TRUE(second.messages.isEmpty());
    EXPECT_EQ(model.teksten[1].tekst, QStringLiteral("Eerste verdieping – zuid"));
}

TEST(ProjectFile, ACommaSeparatorIsStoredAsAPointInNamesAndNumbers)
{
    RecordingReporter reporter;
    WriteOptions options;
    // Only the separator in the options changes here; the file must still use points, so it can be
    // read under any separator setting.
    options.decimalSeparator = QLatin1Char(',');
    const QStringList lines = lines_of(project_bytes(sample_model(), reporter, options));
    EXPECT_TRUE(lines.contains(QStringLiteral("Zaal 1.5")));
    EXPECT_FALSE(lines.contains(QStringLiteral("Zaal 1,5")));
    EXPECT_TRUE(lines.contains(QStringLiteral("0.50000000")));
    // Texts other than names keep their commas.
    EXPECT_TRUE(lines.contains(QStringLiteral("125,125,125")));
}

TEST(ProjectFile, The2018FormatReadsBackLineForLineWithItsLabels)
{
    RecordingReporter reporter;
    const Model model = sample_model();
    WriteOptions options;
    options.format2018 = true;
    const QByteArray old = project_bytes(model, reporter, options);
    const QStringList oldLines = lines_of(old);
    const QStringList currentLines = lines_of(project_bytes(model, reporter));
    // The older format carries its own version text, which is what makes the reader choose the
    // matching layout later on.
    EXPECT_EQ(oldLines.first(), QStringLiteral("versie:X3.4"));
    // Three label-position lines per connection and one align line per label.
    EXPECT_EQ(currentLines.size() - oldLines.size(), 2 * 3 + 1);

    Model back;
    const ReadResult result = read_bytes(back, old, reporter);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.checkOk);
    EXPECT_EQ(result.version, QStringLiteral("X3.4"));
    EXPECT_EQ(back.teksten.count(), 1);
    // The sample had alignment 3 and, below, a label offset of 0.75. The older format stores
    // neither, so the defaults 4 and 0 come back.
    EXPECT_EQ(back.teksten[1].align, 4);
    EXPECT_EQ(back.figuren.count(), 1);
    EXPECT_DOUBLE_EQ(back.verbindingen[1].text_dx, 0);
    EXPECT_TRUE(back.verbindingen[2].uitgang);
    EXPECT_EQ(back.figuren[1].naam, QStringLiteral("plattegrond_p1.jpg"));
}

TEST(ProjectFile, DeletedLabelsAndPicturesAreNotWrittenButDeletedAreasAre)
{
    RecordingReporter reporter;
    Model model = sample_model();
    model.teksten[1].deleted = true;
    model.figuren[1].deleted = true;
    model.gebieden[2].deleted = true;
    Model back;
    // Labels and pictures vanish for good, whereas a deleted area keeps its position and its flag,
    // so the numbers of the other areas do not shift.
    read_bytes(back, project_bytes(model, reporter), reporter);
    EXPECT_EQ(back.teksten.count(), 0);
    EXPECT_EQ(back.figuren.count(), 0);
    ASSERT_EQ(back.gebieden.count(), 2);
    EXPECT_TRUE(back.gebieden[2].deleted);
}

TEST(ProjectFile, TypeTextsAreReplacedByTableEntriesAndUnknownOnesReported)
{
    RecordingReporter reporter;
    Model model = sample_model();
    // Three of these texts are other spellings of table entries and come back as the entry. The
    // fourth is unknown.
    model.verbindingen[1].typeheen = QStringLiteral("enkele deur (ohoek < 135°)");
    model.verbindingen[1].typeterug = QStringLiteral("deur tegen vluchtrichting, bestaand");
    model.verbindingen[2].typeheen = QStringLiteral("draaideur");
    model.verbindingen[2].typeterug = QStringLiteral("opentrap");
    Model back;
    read_bytes(back, project_bytes(model, reporter), reporter);
    EXPECT_EQ(back.verbindingen[1].typeheen, passage_type(6));
    EXPECT_EQ(back.verbindingen[1].typeterug, passage_type(1));
    // An unknown text is kept as it was, so nothing the user entered is lost, and only this one
    // leads to a message.
    EXPECT_EQ(back.verbindingen[2].typeheen, QStringLiteral("draaideur"));
    EXPECT_EQ(back.verbindingen[2].typeterug, passage_type(13));
    EXPECT_EQ(reporter.messages, QStringList{QStringLiteral("geen correct deurtype gevonden bij verbinding 2 v3")});
}

TEST(ProjectFile, ALineBreakInsideAValueCannotShiftTheLines)
{
    RecordingReporter reporter;
    Model model = sample_model();
    // Values are stored one per line, so a break written as it stands would move every later value
    // down by one line. It becomes a space instead.
    model.project = QStringLiteral("twee\nregels");
    Model back;
    EXPECT_TRUE(read_bytes(back, project_bytes(model, reporter), reporter).checkOk);
    EXPECT_EQ(back.project, QStringLiteral("twee regels"));
    // The picture comes near the end of the file, so finding it shows that the lines in between
    // still match.
    EXPECT_EQ(back.figuren.count(), 1);
}

TEST(ProjectFile, SavingReportsProgressAndTheSavedFile)
{
    QTemporaryDir dir;
    RecordingReporter reporter;
    const QString path = dir.filePath(QStringLiteral("kantoor.rvl"));
    ASSERT_TRUE(write_inputfile(sample_model(), path, reporter));
    EXPECT_EQ(reporter.statuses, (QStringList{QStringLiteral("Opslaan: kantoor.rvl"),
                                              QStringLiteral("kantoor.rvl opgeslagen.")}));
    ASSERT_FALSE(reporter.progressValues.empty());
    // The last two values are 100 and then 0: the progress is completed first and cleared
    // afterwards.
    EXPECT_EQ(reporter.progressValues[reporter.progressValues.size() - 2], 100);
    EXPECT_EQ(reporter.progressValues.back(), 0);
    // Saving to disk must give the same bytes as writing to memory. The sample is built anew each
    // time with equal values.
    EXPECT_EQ(test::file_bytes(path), project_bytes(sample_model(), reporter));
}

TEST(ProjectFile, AFailedSaveLeavesThePreviousFileUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kantoor.rvl"));
    {
        // The inner block closes the file, and so flushes it, before the limit is set and the save
        // begins.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous project\r\n");
    }
    // Let every write beyond 64 bytes fail, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error; the default action would end
    // the test program. The present limits are kept to be put back.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit goes down. The hard limit stays, so the process may raise the soft one
    // again.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    RecordingReporter reporter;
    const bool ok = write_inputfile(sample_model(), path, reporter);
    // The limit holds for the whole process, so it is restored before the checks, whose own output
    // or later test files could otherwise fail.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(ok);
    EXPECT_EQ(reporter.messages, QStringList{kMeldingOpslaanMislukt + QStringLiteral("\nreden: bestand te groot")});
    EXPECT_FALSE(reporter.statuses.contains(QStringLiteral("kantoor.rvl opgeslagen.")));
    EXPECT_EQ(test::file_bytes(path), QByteArray("previous project\r\n"));
    // The folder may hold nothing but the old project, so no partly written file is left beside
    // it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kantoor.rvl")});
}

TEST(ProjectFile, SavingIntoAMissingFolderFailsWithTheMessage)
{
    QTemporaryDir dir;
    RecordingReporter reporter;
    // The save does not create the folder; it reports the reason on a second line of the message.
    EXPECT_FALSE(write_inputfile(sample_model(), dir.filePath(QStringLiteral("nope/x.rvl")), reporter));
    EXPECT_EQ(reporter.messages, QStringList{kMeldingOpslaanMislukt + QStringLiteral("\nreden: map bestaat niet")});
}

} // namespace
} // namespace ravelin
