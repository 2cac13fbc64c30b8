// Projects as editors, pipes and damaged disks hand them over: a byte-order
// mark, over-long lines, values that mean nothing below 0, memory running out.

#include "model/project_file.h"

#include "model/new_records.h"
#include "model/value_domains.h"
#include "support/address_sanitizer.h"
#include "test_support.h"

#include <QBuffer>

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace ravelin {
namespace {

using test::RecordingReporter;

// Taking the bytes by value lets the low-memory case move its large array in, and keeps the array
// alive for as long as the buffer reads from it.
ReadResult read_bytes(Model& model, QByteArray bytes, RecordingReporter& reporter)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return read_project(model, buffer, reporter);
}

TEST(ProjectFileInput, AByteOrderMarkBeforeTheFirstLineIsSkipped)
{
    // Without the skip the version would read "ie:2.0zz", which sorts after
    // every real version, and the file would be read in the wrong layout.
    const QByteArray plain = test::file_bytes(test::test_data(QStringLiteral("versions/v2.0zz.rvl")));
    ASSERT_TRUE(plain.startsWith("versie:2.0zz\r\n"));
    RecordingReporter reporter;
    Model withMark;
    // The mark must not count towards the check either: checkOk has to hold although three bytes
    // were put in front of the file.
    const ReadResult result = read_bytes(withMark, "\xEF\xBB\xBF" + plain, reporter);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.checkOk);
    EXPECT_EQ(result.version, QStringLiteral("2.0zz"));
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join(u'|').toStdString();

    Model without;
    ASSERT_TRUE(read_bytes(without, plain, reporter).ok);
    ASSERT_EQ(withMark.gebieden.count(), without.gebieden.count());
    // Records are numbered from 1 up to and including count(). text_dx is compared because its
    // presence depends on the version, so a wrongly chosen layout would show up here.
    for (int i = 1; i <= without.gebieden.count(); ++i) {
        EXPECT_EQ(withMark.gebieden[i].naam, without.gebieden[i].naam);
        EXPECT_EQ(withMark.gebieden[i].personen, without.gebieden[i].personen);
        EXPECT_EQ(withMark.gebieden[i].text_dx, without.gebieden[i].text_dx);
    }
}

TEST(ProjectFileInput, AByteOrderMarkFurtherOnIsPartOfTheValue)
{
    Model model;
    test::add_rect_area(model, 5, 5, 10, 10);
    model.gebieden[1].naam = QStringLiteral("G1");
    RecordingReporter reporter;
    QByteArray bytes = project_bytes(model, reporter);
    // Past the start of the file the three bytes are ordinary Windows-1252 characters: EF, BB and
    // BF each become one character of the name.
    bytes.replace("\r\nG1\r\n", "\r\n\xEF\xBB\xBFG1\r\n");
    Model back;
    // Only ok is required, since the bytes were edited after the check value had been written.
    ASSERT_TRUE(read_bytes(back, bytes, reporter).ok);
    EXPECT_EQ(back.gebieden[1].naam, QStringLiteral("\u00EF\u00BB\u00BFG1"));
}

// One line length, counted without its line end, and whether the reader must accept it.
struct LongLine {
    qsizetype bytes;
    bool read;
};

class ProjectLineLength : public ::testing::TestWithParam<LongLine> {};

TEST_P(ProjectLineLength, ALineLongerThanOneMegabyteIsDamage)
{
    Model model;
    test::add_rect_area(model, 5, 5, 10, 10);
    // A single odd character makes the project line easy to find and replace as a whole in the
    // written bytes.
    model.project = QStringLiteral("@");
    RecordingReporter reporter;
    QByteArray bytes = project_bytes(model, reporter);
    bytes.replace("\r\n@\r\n", "\r\n" + QByteArray(GetParam().bytes, 'p') + "\r\n");
    Model back;
    const ReadResult result = read_bytes(back, bytes, reporter);
    EXPECT_EQ(result.ok, GetParam().read);
    // The list is searched instead of compared as a whole, because changing the line after writing
    // can bring a check message as well.
    EXPECT_EQ(reporter.messages.contains(kMeldingOpenenMislukt), !GetParam().read);
    EXPECT_EQ(back.gebieden.count(), 1) << "the areas before the line stay";
    if (GetParam().read) {
        EXPECT_EQ(back.project.size(), GetParam().bytes);
    }
}

// The limit is inclusive: 1,048,576 bytes are accepted and 1,048,577 are not. The last value lies
// far beyond it.
INSTANTIATE_TEST_SUITE_P(Bytes, ProjectLineLength,
                         ::testing::Values(LongLine{1 << 20, true}, LongLine{(1 << 20) + 1, false},
                                           LongLine{3 << 20, false}));

TEST(ProjectFileInput, AnEndlessLineWithoutLineEndIsDamage)
{
    // The long run stands where the area count belongs and holds only digits, so its content alone
    // does not look wrong at any point. The reader has to stop on its length.
    QByteArray bytes = "versie:X3.6\r\ngebieden\r\n" + QByteArray(3 << 20, '7');
    Model model;
    RecordingReporter reporter;
    EXPECT_FALSE(read_bytes(model, bytes, reporter).ok);
    EXPECT_EQ(reporter.messages, QStringList{kMeldingOpenenMislukt});
}

TEST(ProjectFileInput, NegativePersonsStepsAndAreasAreReportedByAreaAndTakenAsZero)
{
    Model model;
    test::add_rect_area(model, 5, 5, 10, 10);
    test::add_rect_area(model, 20, 5, 10, 10, kind::trappenhuis);
    test::add_rect_area(model, 35, 5, 10, 10);
    // The references are taken after the last area has been added, so a growing list cannot leave
    // them pointing at old storage.
    Tgebied& hal = model.gebieden[1];
    hal.naam = QStringLiteral("Hal");
    hal.personen = -30;
    hal.oppervlakte = -12.5;
    Tgebied& trap = model.gebieden[2];
    trap.naam = QStringLiteral("T2");
    trap.Tbreed = -1.2;
    trap.Tbreed_corr = -1;
    trap.ToppBovenbordes = -5;
    trap.ToppTussenbordes = -4;
    trap.Treden = -20;
    model.gebieden[3].naam = QStringLiteral("Zaal");
    model.gebieden[3].personen = 80;
    test::add_connection(model, 1, 5, -1, 5, true);
    // Known passage types keep a message about the type out of the exact list compared below.
    model.verbindingen[1].typeheen = passage_type(6);
    model.verbindingen[1].typeterug = passage_type(6);
    model.verbindingen[1].breedheen = -1; // the model checks name negative widths
    RecordingReporter reporter;
    // Writing and reading share one reporter, so a message from the writer would also break the
    // comparison. The negative values have to reach the file unchanged, otherwise the reader would
    // have nothing to report.
    const QByteArray bytes = project_bytes(model, reporter);

    Model back;
    const ReadResult result = read_bytes(back, bytes, reporter);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.checkOk);
    // Messages follow the order of the areas in the file, name the area and show the value in
    // short form, so -12.5 without trailing zeros.
    EXPECT_EQ(reporter.messages, (QStringList{QStringLiteral("Gebied Hal: Personen -30 is negatief; als 0 gelezen"),
                                              QStringLiteral("Gebied Hal: Opvang opp [m2] -12.5 is negatief; als 0 gelezen"),
                                              QStringLiteral("Gebied T2: Breedte trap [m] -1.2 is negatief; als 0 gelezen"),
                                              QStringLiteral("Gebied T2: Gecorr. breedte trap [m] -1 is negatief; als 0 gelezen"),
                                              QStringLiteral("Gebied T2: Oppervl. hoofdbordes [m2] -5 is negatief; als 0 gelezen"),
                                              QStringLiteral("Gebied T2: Oppervl. tussenbordes [m2] -4 is negatief; als 0 gelezen"),
                                              QStringLiteral("Gebied T2: Aantal treden -20 is negatief; als 0 gelezen")}));
    EXPECT_EQ(back.gebieden[1].personen, 0);
    // The value derived from personen must start from the corrected 0, not from -30.
    EXPECT_EQ(back.gebieden[1].personen_act, 0);
    EXPECT_EQ(back.gebieden[1].oppervlakte, 0);
    EXPECT_EQ(back.gebieden[2].Tbreed, 0);
    EXPECT_EQ(back.gebieden[2].Tbreed_corr, 0);
    EXPECT_EQ(back.gebieden[2].ToppBovenbordes, 0);
    EXPECT_EQ(back.gebieden[2].ToppTussenbordes, 0);
    EXPECT_EQ(back.gebieden[2].Treden, 0);
    // A positive number in the same file passes through untouched.
    EXPECT_EQ(back.gebieden[3].personen, 80);
    EXPECT_EQ(back.verbindingen[1].breedheen, -1);
}

// The address space the process uses now, in bytes.
rlim_t address_space_in_use()
{
    unsigned long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm) {
        // The first field of statm is the total virtual size in pages. If it cannot be read the
        // result is 0.
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    // Pages become bytes here: with pages of 4096 bytes, 1000 pages give 4,096,000. The casts come
    // before the product so that it is computed in the wide type.
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// In a child process: reads the project with 64 MB of address space to
// spare and ends with 0 when the read failed with the message.
[[noreturn]] void read_with_little_memory(QByteArray bytes)
{
    // The size is measured inside the child with the input already in memory, so the spare
    // 67,108,864 bytes are left for what the reading itself needs.
    const rlim_t limit = address_space_in_use() + (64u << 20);
    const rlimit small{limit, limit};
    ::setrlimit(RLIMIT_AS, &small);
    Model model;
    RecordingReporter reporter;
    const ReadResult result = read_bytes(model, std::move(bytes), reporter);
    // _Exit ends the child without running destructors or exit handlers, so its status depends on
    // this comparison alone. Only the last message counts, as others may come before it.
    std::_Exit(!result.ok && reporter.messages.value(reporter.messages.size() - 1) == kMeldingOpenenMislukt ? 0 : 1);
}

TEST(ProjectFileInput, RunningOutOfMemoryIsAFailedReadNotAnAbort)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
    // 80 description lines of a megabyte take twice that as text in memory.
    Model model;
    model.project = QStringLiteral("Groot");
    model.omschrijving << QStringLiteral("@");
    RecordingReporter reporter;
    QByteArray bytes = project_bytes(model, reporter);
    // Each line is one byte short of the length limit, so no line is refused for its size and
    // memory is what runs out: 80 lines of two-byte characters need about 160 MB.
    const QByteArray line = QByteArray((1 << 20) - 1, 'o') + "\r\n";
    QByteArray description;
    for (int i = 0; i < 80; ++i)
        description += line;
    // The pattern covers the project name, the empty variant, the description count and its single
    // line. Count and lines are replaced together so that they agree.
    bytes.replace("Groot\r\n\r\n1\r\n@\r\n", "Groot\r\n\r\n80\r\n" + description);
    // Shows that the replacement took place: 80 lines of 1,048,577 bytes with their line ends are
    // already 80 bytes over this bound.
    ASSERT_GT(bytes.size(), 80 << 20);
    // The address-space limit cannot be raised again by an ordinary process, so it is set in a
    // child that ends afterwards and the other tests keep their memory.
    EXPECT_EXIT(read_with_little_memory(std::move(bytes)), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace ravelin
