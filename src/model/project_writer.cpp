/*
 * Turns a model into the bytes of a project file and saves them. The record writers send each
 * field through LineWriter, which encodes it as one line and feeds the same text to the running
 * check, while ProgressCounter reports after each record. Lines carry no field names, so their
 * order must match the project reader exactly. The whole file is built in memory before the disk
 * is touched.
 */
#include "project_file.h"

#include "check_string.h"
#include "text/windows_1252.h"
#include "number_format.h"

#include "files/atomic_file.h"

#include <QFileInfo>

namespace ravelin {

namespace {

constexpr int kRealDecimals = 8;

// Collects the file's lines as Windows-1252 bytes with CRLF, each appended to
// the running check text as the reader will see it again.
class LineWriter {
public:
    explicit LineWriter(QChar decimalSeparator) : separator_(decimalSeparator) {}

    void text(QString line)
    {
        // One value per line: a line break inside a value would shift every
        // following line of the file.
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QByteArray encoded = encode_cp1252(line);
        // The check takes the decoded bytes rather than the original line, so a character changed
        // by the encoding still gives the text that the reader will see.
        check_.append(decode_cp1252(encoded));
        raw(encoded);
    }

    // A name or kind line: the user's decimal separator is stored as ".".
    void localised(QString line) { text(line.replace(separator_, QLatin1Char('.'))); }

    void integer(int value) { text(QString::number(value)); }
    void real(double value) { text(format_fixed(value, kRealDecimals)); }
    void flag(bool value) { text(value ? QStringLiteral("1") : QStringLiteral("0")); }

    // The check line: the check string of the running text, which then
    // replaces the running text; the line itself is not appended.
    void checkLine()
    {
        // Must be taken before fold(), which changes the running text that the value comes from.
        const QString value = check_.value();
        check_.fold();
        raw(value.toLatin1());
    }

    const QByteArray& bytes() const { return bytes_; }

private:
    // Leaves the check text alone, which is why checkLine() calls it directly instead of going
    // through text().
    void raw(const QByteArray& encoded)
    {
        bytes_ += encoded;
        bytes_ += "\r\n";
    }

    QChar separator_;
    RunningCheck check_;
    QByteArray bytes_;
};

// Reports progress after every object written.
class ProgressCounter {
public:
    ProgressCounter(Reporter& reporter, int total) : reporter_(reporter), total_(total) {}

    void objectWritten()
    {
        ++written_;
        // Widened to long long because written_ * 100 overflows an int above about 21 million
        // objects. The division rounds down: 3 of 8 gives 37.
        if (total_ > 0)
            reporter_.progress(static_cast<int>(static_cast<long long>(written_) * 100 / total_));
        reporter_.processPendingMessages();
    }

private:
    Reporter& reporter_;
    int total_;
    int written_ = 0;
};

// Has no switch for the 2018 layout: the reader expects all of these lines in an "X3.4" file too.
void write_area(LineWriter& out, const Tgebied& g)
{
    out.localised(g.naam);
    out.localised(g.soort);
    out.integer(g.id);
    out.integer(g.index);
    out.integer(g.personen);
    if (g.pxtype == QLatin1String("rect")) {
        out.text(QStringLiteral("rect"));
        out.real(g.px_x);
        out.real(g.px_y);
        out.real(g.px_breed);
        out.real(g.px_hoog);
        // The reader takes four values after "rect" and skips a fifth line. Without this line
        // every following field would shift by one.
        out.real(g.px_hoog);
    } else {
        out.text(QStringLiteral("poly"));
        out.integer(g.nr_vertex);
        // Vertices count from 1, as the reader stores them, so the vector must hold at least
        // nr_vertex + 1 elements.
        for (int i = 1; i <= g.nr_vertex; ++i) {
            out.real(g.vertices[i].x);
            out.real(g.vertices[i].y);
        }
    }
    out.real(g.text_dx);
    out.real(g.text_dy);
    out.real(g.px_textangle);
    out.real(g.oppervlakte);
    out.real(g.nivo);
    out.text(g.ontruimingszone);
    out.real(g.opvangcapaciteit);
    out.real(g.ToppBovenbordes);
    out.real(g.ToppTussenbordes);
    out.real(g.Tbreed);
    out.real(g.Tbreed_corr);
    out.integer(g.Treden);
    out.flag(g.deleted);
    out.flag(g.moved);
    out.text(g.bijeenkomstfunctie);
    out.integer(g.vultijd);
    out.text(g.hellend);
    out.integer(g.Uopvangcapaciteit);
    out.text(g.beschermdVR);
    out.text(g.vvr);
    // The reader skips this line and sets the field to kNee, so the value does not survive a
    // reload, but the line must be there.
    out.text(g.trapeinde);
}

void write_connection(LineWriter& out, const TVerbinding& v, bool format2018)
{
    out.localised(v.naam);
    out.localised(v.soort);
    out.integer(v.viewid);
    out.integer(v.index);
    out.integer(v.van_index);
    out.integer(v.naar_index);
    out.real(v.px_X0);
    out.real(v.px_X1);
    out.real(v.px_Y0);
    out.real(v.px_Y1);
    // The reader expects a label position only from version "X3.5" on, so these lines would be
    // misread in a file marked "X3.4".
    if (!format2018) {
        out.real(v.text_dx);
        out.real(v.text_dy);
        out.real(v.px_textangle);
    }
    out.real(v.breedheen);
    out.real(v.breedterug);
    out.real(v.dc_heen);
    out.real(v.dc_terug);
    // Both limits must be valid integers for the reader, which then discards them and sets 9999.
    out.integer(v.maxpersheen);
    out.integer(v.maxpersterug);
    out.text(v.brandwh);
    out.text(v.typeheen);
    out.text(v.typeterug);
    out.text(v.uitvoering);
    out.flag(v.deleted);
    out.flag(v.moved);
    out.flag(v.uitgang);
}

void write_label(LineWriter& out, const Ttekst& t, bool format2018)
{
    out.text(t.tekst);
    out.text(t.kleur);
    out.real(t.x);
    out.real(t.y);
    out.real(t.w);
    out.real(t.h);
    out.real(t.angle);
    // The reader takes an alignment only from versions above "X3.4a" and otherwise uses 4, so a
    // 2018 file does not keep the label's own alignment.
    if (!format2018)
        out.integer(t.align);
}

void write_picture(LineWriter& out, const Tfiguur& f)
{
    out.text(f.naam);
    out.real(f.x);
    out.real(f.y);
    out.real(f.w);
    out.real(f.h);
    out.real(f.angle);
}

template <class Record>
int count_not_deleted(const Collection<Record>& records)
{
    int n = 0;
    for (const Record& record : records)
        n += record.deleted ? 0 : 1;
    return n;
}

} // namespace

QString save_failure_message(const QString& reason)
{
    return kMeldingOpslaanMislukt + QStringLiteral("\nreden: ") + reason;
}

QByteArray project_bytes(const Model& model, Reporter& reporter, const WriteOptions& options)
{
    const bool format2018 = options.format2018;
    LineWriter out(options.decimalSeparator);
    ProgressCounter progress(reporter, model.gebieden.count() + model.verbindingen.count()
                                           + model.figuren.count() + model.teksten.count());

    // The reader drops the first 7 characters, the length of "versie:", and picks the layout by
    // comparing the rest as text, so the version must match the lines written below.
    out.text(QStringLiteral("versie:") + (format2018 ? kVersie2018 : kVersie));
    out.text(QStringLiteral("gebieden"));
    // Deleted areas and connections are written with their flag set and therefore counted here,
    // which keeps the positions of the others unchanged in the file.
    out.integer(model.gebieden.count());
    for (const Tgebied& g : model.gebieden) {
        write_area(out, g);
        progress.objectWritten();
    }
    out.text(QStringLiteral("verbindingen"));
    out.integer(model.verbindingen.count());
    for (const TVerbinding& v : model.verbindingen) {
        write_connection(out, v, format2018);
        progress.objectWritten();
    }
    out.text(QStringLiteral("ja"));
    out.text(model.project);
    out.text(model.variant);
    out.integer(static_cast<int>(model.omschrijving.size()));
    for (const QString& line : model.omschrijving)
        out.text(line);
    // Labels and pictures follow the check line, so the check string does not cover them.
    out.checkLine();

    // Labels and pictures have no deleted flag in the file. Deleted ones are left out, and the
    // count must leave them out too or the reader would run past the last one.
    out.integer(count_not_deleted(model.teksten));
    for (const Ttekst& t : model.teksten) {
        if (!t.deleted)
            write_label(out, t, format2018);
        // Counts deleted labels as well, because the total includes them; otherwise the progress
        // would end below 100.
        progress.objectWritten();
    }
    out.integer(count_not_deleted(model.figuren));
    for (const Tfiguur& f : model.figuren) {
        if (!f.deleted)
            write_picture(out, f);
        progress.objectWritten();
    }
    return out.bytes();
}

bool write_inputfile(const Model& model, const QString& path, Reporter& reporter,
                     const WriteOptions& options)
{
    const QString fileName = QFileInfo(path).fileName();
    reporter.status(QStringLiteral("Opslaan: ") + fileName);
    const QByteArray bytes = project_bytes(model, reporter, options);

    // Needs the complete bytes, so a failure while building them never reaches the existing file.
    const WriteOutcome saved = write_file_atomically(path, bytes);
    if (!saved.ok) {
        reporter.message(save_failure_message(saved.reason));
        return false;
    }
    reporter.status(fileName + QStringLiteral(" opgeslagen."));
    reporter.progress(0);
    return true;
}

} // namespace ravelin
