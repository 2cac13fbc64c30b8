/*
 * Checks the encryption and compression of saved files, mostly through qpdf's own report on them.
 * The fixture draws one text, turns on repeatable output and compression, encrypts and saves, so
 * its tests start from a finished report.pdf. Other tests work without that file: they check the
 * permission number by itself, the refusal of other strengths, and compression on unencrypted
 * documents.
 */
#include "pdf_test_support.h"

#include "platform/pdf/permissions.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ravelin::pdf::test {
namespace {

const QString kOwnerPassword = "pqwuetoizbvmxncwqoeuryzt";

// The report's permissions: printing, copying (also for accessibility),
// assembling and full-quality printing; no changes, notes or form filling.
int report_permissions(const PdfDocument& document)
{
    return document.EncodePermissions(true, true, false, false, false, true, true, true);
}

class EncryptedReport : public PdfTest {
protected:
    // A failed ASSERT in here makes GoogleTest skip the test body, so no test goes on to read a
    // report.pdf that was not written. Repeatable output is set before the save because
    // IsRepeatable compares this file with a second one.
    void SetUp() override
    {
        set_up_text_page(document_);
        document_.DrawRotatedText(10, 25, 0, "Versleuteld rapport");
        document_.SetRepeatableOutput(true);
        ASSERT_TRUE(document_.CompressContent());
        ASSERT_TRUE(document_.Encrypt(kOwnerPassword, "", 1, report_permissions(document_)));
        ASSERT_TRUE(document_.SaveToFile(path("report.pdf")));
    }

    PdfDocument document_;
};

TEST(EncodePermissions, GivesThePermissionBitsOfThePdfFormat)
{
    PdfDocument document;
    // The value qpdf itself writes for these permissions.
    EXPECT_EQ(report_permissions(document), -300);
    EXPECT_EQ(document.EncodePermissions(false, false, false, false, false, false, false, false), -3904);
    EXPECT_EQ(document.EncodePermissions(true, true, true, true, true, true, true, true), -4);
}

TEST(EncodePermissions, DecodesToWhatWasEncoded)
{
    // Eight flags make 256 combinations, and each bit of the counter sets one flag in the order of
    // the struct's members.
    for (int bits = 0; bits < 256; ++bits) {
        const Permissions permissions{bool(bits & 1), bool(bits & 2), bool(bits & 4), bool(bits & 8),
                                      bool(bits & 16), bool(bits & 32), bool(bits & 64), bool(bits & 128)};
        const Permissions back = decode_permissions(encode_permissions(permissions));
        // Encoding the decoded flags again must give the same number. Two members are also
        // compared directly, which would catch a decoder and encoder that swap flags in matching
        // ways.
        EXPECT_EQ(encode_permissions(back), encode_permissions(permissions)) << bits;
        EXPECT_EQ(back.change, permissions.change);
        EXPECT_EQ(back.print_full, permissions.print_full);
    }
}

TEST_F(EncryptedReport, PassesQpdfCheck)
{
    const ProgramRun check = run_program("qpdf", {"--check", path("report.pdf")});
    EXPECT_EQ(check.exit_code, 0) << check.output.toStdString();
}

TEST_F(EncryptedReport, Uses128BitRc4WithAnEmptyUserPassword)
{
    const ProgramRun shown = run_program("qpdf", {"--show-encryption", "--show-encryption-key", path("report.pdf")});
    EXPECT_EQ(shown.exit_code, 0) << shown.output.toStdString();
    // Revision 3 of the standard security handler is the one that allows RC4 keys longer than 40
    // bits.
    EXPECT_TRUE(shown.output.contains("R = 3\n")) << shown.output.toStdString();
    EXPECT_TRUE(shown.output.contains("User password = \n"));
    EXPECT_TRUE(shown.output.contains("Supplied password is user password"));
    const QRegularExpressionMatch key = QRegularExpression("Encryption key = ([0-9a-f]+)\n").match(shown.output);
    ASSERT_TRUE(key.hasMatch()) << shown.output.toStdString();
    // qpdf prints the key in hexadecimal with two digits per byte, so 32 digits are 16 bytes.
    EXPECT_EQ(key.captured(1).size(), 32) << "a 16-byte (128-bit) key";
}

TEST_F(EncryptedReport, GrantsExactlyTheReportsPermissions)
{
    const QString shown = run_program("qpdf", {"--show-encryption", path("report.pdf")}).output;
    // The first entry is the raw number from the EncodePermissions test; the others are qpdf's own
    // reading of its bits, so the meaning of each bit is checked independently of our decoder.
    for (const char* line : {"P = -300", "extract for accessibility: allowed", "extract for any purpose: allowed",
                             "print low resolution: allowed", "print high resolution: allowed",
                             "modify document assembly: allowed", "modify forms: not allowed",
                             "modify annotations: not allowed", "modify other: not allowed"})
        EXPECT_TRUE(shown.contains(line)) << line << "\n" << shown.toStdString();
}

TEST_F(EncryptedReport, OpensWithTheOwnerPasswordAsOwner)
{
    const QString shown = run_program("qpdf", {"--show-encryption", "--password=" + kOwnerPassword, path("report.pdf")}).output;
    EXPECT_TRUE(shown.contains("Supplied password is owner password")) << shown.toStdString();
}

TEST_F(EncryptedReport, ReadsWithoutAPassword)
{
    // text_of hands pdftotext no password, so the text has to be reachable without one.
    EXPECT_TRUE(text_of(path("report.pdf")).contains("Versleuteld rapport"));
}

TEST_F(EncryptedReport, IsRepeatable)
{
    // Saves the same document a second time. In the standard PDF scheme the file identifier goes
    // into the encryption key, so an identifier that changed between saves would alter the
    // encrypted bytes as well.
    ASSERT_TRUE(document_.SaveToFile(path("again.pdf")));
    QFile first(path("report.pdf"));
    QFile second(path("again.pdf"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), second.readAll());
}

TEST(Encrypt, OffersOnly128BitRc4)
{
    PdfDocument document;
    // The fixture encrypts with strength 1. Its neighbours and a negative value must be refused,
    // not quietly replaced by another strength.
    for (const int strength : {0, 2, 3, -1})
        EXPECT_FALSE(document.Encrypt("owner", "", strength, -4)) << strength;
}

TEST_F(PdfTest, CompressedContentIsSmallerAndStillSound)
{
    // Both files get the same 40 rows, and only the compression differs, so the size comparison
    // measures nothing else. The last row is at 20 + 39 * 6 = 254 mm, still on the 297 mm page.
    const auto write = [&](const QString& name, bool compress) {
        PdfDocument document;
        set_up_text_page(document);
        for (int row = 0; row < 40; ++row)
            document.DrawRotatedText(10, 20 + row * 6, 0, QString("Rij %1 van de tabel").arg(row));
        if (compress)
            document.CompressContent();
        return document.SaveToFile(path(name));
    };
    ASSERT_TRUE(write("plain.pdf", false));
    ASSERT_TRUE(write("packed.pdf", true));
    EXPECT_LT(QFileInfo(path("packed.pdf")).size(), QFileInfo(path("plain.pdf")).size());
    EXPECT_EQ(run_program("qpdf", {"--check", path("packed.pdf")}).exit_code, 0);
    // Row 39 is the last one drawn, so finding it shows that the content unpacks right to its end.
    EXPECT_TRUE(text_of(path("packed.pdf")).contains("Rij 39 van de tabel"));
}

} // namespace
} // namespace ravelin::pdf::test
