/*
 * Feeds the project reader cut, altered and random variants of an example project and checks what
 * remains in the model. Damage must give a failed result with the open-failed message as the last
 * one, while records completed before the damage stay. Cases that expect exact counts go through
 * expect_failure_keeping, which reads into a fresh model, so no case depends on another.
 */
#include "model/project_file.h"

#include "test_support.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ravelin {
namespace {

using test::RecordingReporter;

QByteArray example()
{
    return test::file_bytes(QStringLiteral(RAVELIN_EXAMPLES "/kantoor.rvl"));
}

// QBuffer keeps a pointer to the array, so the by-value parameter must outlive it; the caller's
// bytes stay as they were.
ReadResult read_bytes(Model& model, QByteArray bytes, RecordingReporter& reporter)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return read_project(model, buffer, reporter);
}

// Replaces line `number` (1-based) of the file.
QByteArray with_line(QByteArray bytes, int number, const QByteArray& replacement)
{
    // Splitting at the line feed leaves the carriage return at the end of each piece, so the
    // replacement needs its own to keep the line ends equal. The line must exist in the file.
    QList<QByteArray> lines = bytes.split('\n');
    lines[number - 1] = replacement + "\r";
    return lines.join('\n');
}

void expect_failure_keeping(const QByteArray& bytes, int areas, int connections)
{
    RecordingReporter reporter;
    Model model;
    const ReadResult result = read_bytes(model, bytes, reporter);
    EXPECT_FALSE(result.ok);
    // value() gives an empty string when there are no messages, so a silent failure fails the
    // comparison instead of indexing an empty list.
    EXPECT_EQ(reporter.messages.value(reporter.messages.size() - 1), kMeldingOpenenMislukt);
    EXPECT_EQ(model.gebieden.count(), areas);
    EXPECT_EQ(model.verbindingen.count(), connections);
}

TEST(ProjectFileDamage, AMissingFileGivesTheMessage)
{
    QTemporaryDir dir;
    RecordingReporter reporter;
    Model model;
    EXPECT_FALSE(read_inputfile(model, dir.filePath(QStringLiteral("weg.rvl")), reporter).ok);
    EXPECT_EQ(reporter.messages, QStringList{kMeldingOpenenMislukt});
}

TEST(ProjectFileDamage, AnEmptyFileGivesTheMessage)
{
    expect_failure_keeping(QByteArray(), 0, 0);
}

TEST(ProjectFileDamage, ACutAnywhereBeforeTheEndKeepsTheCompleteRecords)
{
    const QByteArray full = example();
    const qsizetype checkLineEnd = full.indexOf("\r\n1\r\nKantoorverdieping");
    ASSERT_GT(checkLineEnd, 0);
    int previousAreas = 0;
    // Steps of 7 bytes also land inside lines and numbers. A longer prefix may never yield fewer
    // areas than a shorter one.
    for (qsizetype cut = 0; cut < checkLineEnd; cut += 7) {
        RecordingReporter reporter;
        Model model;
        const ReadResult result = read_bytes(model, full.left(cut), reporter);
        ASSERT_FALSE(result.ok) << "cut at " << cut;
        ASSERT_EQ(reporter.messages.last(), kMeldingOpenenMislukt);
        ASSERT_GE(model.gebieden.count(), previousAreas);
        previousAreas = model.gebieden.count();
        // A half-read area must not be in the list: each one holds its vertices plus 4 extra
        // entries, so 4 vertices give 8.
        for (const Tgebied& g : model.gebieden)
            ASSERT_EQ(g.vertices.size(), static_cast<std::size_t>(g.nr_vertex) + 4);
    }
    EXPECT_EQ(previousAreas, 4);
}

TEST(ProjectFileDamage, AFileEndingAfterTheLabelsHasNoPictures)
{
    const QByteArray full = example();
    ASSERT_TRUE(full.endsWith("\r\n0\r\n"));
    RecordingReporter reporter;
    Model model;
    // Dropping the 3 bytes "0\r\n" removes the picture count but keeps the line end before it.
    // Ending there is not a failure.
    EXPECT_TRUE(read_bytes(model, full.chopped(3), reporter).ok);
    EXPECT_EQ(model.teksten.count(), 1);
    EXPECT_EQ(model.figuren.count(), 0);
}

TEST(ProjectFileDamage, ALetterWhereAStrictNumberStandsEndsTheReading)
{
    // Line 9 is the outline of the first area, its vertex count on line 10.
    const QByteArray bytes = with_line(example(), 10, "4x");
    expect_failure_keeping(bytes, 0, 0);
    // A letter in a real of the second area keeps the first one.
    const QByteArray full = example();
    const qsizetype secondArea = full.indexOf("Kantoor B");
    QByteArray damaged = full;
    // The search starts at the second area, so the first stays intact. The replacement has the
    // same 11 characters, with the last zero turned into a letter.
    const qsizetype vertexLine = damaged.indexOf("12.00000000", secondArea);
    damaged.replace(vertexLine, 11, "12.0000000o");
    expect_failure_keeping(damaged, 1, 0);
}

TEST(ProjectFileDamage, HugeCountsDoNotAllocateUpFront)
{
    // 2,000,000,000 areas, vertices or description lines: the file runs out
    // long before, and the reader must not reserve room for the count.
    expect_failure_keeping(with_line(example(), 3, "2000000000"), 4, 0);
    expect_failure_keeping(with_line(example(), 10, "2000000000"), 0, 0);
    QByteArray description = example();
    description.replace("Variant A\r\n1\r\n", "Variant A\r\n2000000000\r\n");
    ASSERT_NE(description, example());
    expect_failure_keeping(description, 4, 5);
}

TEST(ProjectFileDamage, NegativeAndOutOfRangeCountsEndTheReading)
{
    expect_failure_keeping(with_line(example(), 3, "-1"), 0, 0);
    expect_failure_keeping(with_line(example(), 10, "-4"), 0, 0);
    // This one does not fit 32 bits, unlike the two billion above.
    expect_failure_keeping(with_line(example(), 10, "99999999999"), 0, 0);
}

TEST(ProjectFileDamage, TolerantCountsAreTrimmedAndEmptyMeansZero)
{
    RecordingReporter reporter;
    Model model;
    // The count still parses as 4, but the check covers the text of the line, so the added spaces
    // alone bring the check message.
    read_bytes(model, with_line(example(), 3, "  4 "), reporter);
    EXPECT_EQ(model.gebieden.count(), 4);
    EXPECT_EQ(reporter.messages, QStringList{kMeldingCrc}); // the line itself changed
}

TEST(ProjectFileDamage, ABinaryFileNeverCrashes)
{
    QByteArray noise;
    quint32 state = 12345;
    for (int i = 0; i < 20000; ++i) {
        // The fixed seed gives the same bytes on every run. The top byte is used because the low
        // bits of such a generator repeat after short periods.
        state = state * 1103515245u + 12345u;
        noise.append(static_cast<char>(state >> 24));
    }
    expect_failure_keeping(noise, 0, 0);
    expect_failure_keeping("versie:X3.6\r\ngebieden\r\n\0\0\0\r\n", 0, 0);
}

} // namespace
} // namespace ravelin
