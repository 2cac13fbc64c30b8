#include "project_file.h"

#include "area_geometry.h"
#include "check_string.h"
#include "text/windows_1252.h"
#include "naming.h"
#include "new_records.h"
#include "value_domains.h"

#include <QFile>

#include <charconv>
#include <cmath>
#include <new>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace ravelin {

namespace {

// Ends the reading: a missing line, a malformed number or a line too long.
struct ReadFailure {};

// The longest line of a project, in bytes without its line end. No value
// comes near it; a longer line is damage, and is never held whole.
constexpr qint64 kMaxLineBytes = 1 << 20;

// The byte-order mark that editors put before UTF-8 text.
constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

// Hands out the file's lines, each appended to the running check text.
// Works on pipes too: the end is where a read finds nothing more.
class LineReader {
public:
    explicit LineReader(QIODevice& device) : device_(device) {}

    bool atEnd() { return !lookAhead(); }

    QString text()
    {
        if (!lookAhead())
            throw ReadFailure{};
        QString line = decode_cp1252(*next_);
        next_.reset();
        check_.append(line);
        return line;
    }

    // The check line, which is not part of the running text.
    QString checkLine()
    {
        RunningCheck saved = check_;
        QString line = text();
        check_ = saved;
        return line;
    }

    QString expectedCheck() const { return check_.value(); }

    void skip() { text(); }
    int strictInt() { return parse_int(text()); }
    double strictReal() { return parse_real(text()); }
    bool flag() { return text() == QLatin1String("1"); }

    // Trimmed, and 0 when empty.
    int tolerantInt()
    {
        const QString line = text().trimmed();
        return line.isEmpty() ? 0 : parse_int(line);
    }
    double tolerantReal()
    {
        const QString line = text().trimmed();
        return line.isEmpty() ? 0 : parse_real(line);
    }

    // A count of records or lines; a negative count marks a damaged file.
    int strictCount() { return non_negative(strictInt()); }
    int tolerantCount() { return non_negative(tolerantInt()); }

private:
    // Reads the next line, without its line end, unless it was read
    // already; false at the end of the file. A byte-order mark before the
    // first line is skipped: it belongs to no value.
    bool lookAhead()
    {
        if (next_)
            return true;
        buffer_.resize(kMaxLineBytes + 3); // the line, CR LF and the terminating zero
        const qint64 read = device_.readLine(buffer_.data(), buffer_.size());
        if (read <= 0)
            return false;
        QByteArray bytes(buffer_.constData(), read);
        if (first_ && bytes.startsWith(kUtf8ByteOrderMark))
            bytes.remove(0, sizeof kUtf8ByteOrderMark - 1);
        first_ = false;
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        if (bytes.size() > kMaxLineBytes)
            throw ReadFailure{};
        next_ = std::move(bytes);
        return true;
    }

    static int non_negative(int count)
    {
        if (count < 0)
            throw ReadFailure{};
        return count;
    }

    static int parse_int(const QString& line)
    {
        const std::string s = line.toStdString();
        int value = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec != std::errc{} || end != s.data() + s.size() || s.empty())
            throw ReadFailure{};
        return value;
    }

    static double parse_real(const QString& line)
    {
        const std::string s = line.toStdString();
        double value = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec != std::errc{} || end != s.data() + s.size() || s.empty() || !std::isfinite(value))
            throw ReadFailure{};
        return value;
    }

    QIODevice& device_;
    RunningCheck check_;
    QByteArray buffer_;
    std::optional<QByteArray> next_;
    bool first_ = true;
};

// What a file of a given version holds beyond the oldest layout.
struct VersionLayout {
    explicit VersionLayout(const QString& v)
        : areaLabelPosition(v >= QLatin1String("2.0zz")),
          vultijdHellend(v >= QLatin1String("X3.3zz")),
          opvangPerM2(v >= QLatin1String("2.2zz")),
          trapeinde(v >= QLatin1String("1.9")),
          connectionLabelPosition(v >= QLatin1String("X3.5")),
          labels(v > QLatin1String("3.0g")),
          labelAlign(v > QLatin1String("X3.4a"))
    {
    }
    bool areaLabelPosition;
    bool vultijdHellend;
    bool opvangPerM2;
    bool trapeinde;
    bool connectionLabelPosition;
    bool labels;
    bool labelAlign;
};

void read_outline(LineReader& in, Tgebied& g)
{
    if (in.text() == QLatin1String("rect")) {
        g.px_x = in.strictReal();
        g.px_y = in.strictReal();
        g.px_breed = in.strictReal();
        g.px_hoog = in.strictReal();
        in.skip();
        convert_rect_to_poly(g);
        return;
    }
    g.pxtype = QStringLiteral("poly");
    const int k = in.strictCount();
    // Grown as vertices arrive: a damaged count must not allocate up front.
    std::vector<Tvertex> vertices(1);
    for (int i = 1; i <= k; ++i) {
        Tvertex vertex;
        vertex.x = in.strictReal();
        vertex.y = in.strictReal();
        vertices.push_back(vertex);
    }
    g.nr_vertex = k;
    vertices.resize(static_cast<std::size_t>(k) + 4);
    g.vertices = std::move(vertices);
    fit_bounding_box(g);
}

Tgebied read_area(LineReader& in, const VersionLayout& layout)
{
    Tgebied g;
    g.naam = in.text();
    g.soort = in.text();
    g.id = in.tolerantInt();
    g.index = in.tolerantInt();
    g.personen = in.strictInt();
    g.personen_act = g.personen;
    read_outline(in, g);
    if (layout.areaLabelPosition) {
        g.text_dx = in.strictReal();
        g.text_dy = in.strictReal();
        g.px_textangle = in.strictReal();
    }
    g.oppervlakte = in.strictReal();
    g.nivo = in.strictReal();
    g.ontruimingszone = in.text();
    g.opvangcapaciteit = in.strictReal();
    g.ToppBovenbordes = in.strictReal();
    g.ToppTussenbordes = in.strictReal();
    g.Tbreed = in.strictReal();
    g.Tbreed_corr = in.strictReal();
    g.Treden = in.strictInt();
    g.deleted = in.flag();
    g.moved = in.flag();
    g.bijeenkomstfunctie = in.text();
    g.vultijd = 60;
    g.hellend = kNee;
    if (layout.vultijdHellend) {
        g.vultijd = in.strictInt();
        g.hellend = in.text();
    }
    g.Uopvangcapaciteit = layout.opvangPerM2 ? in.strictInt() : 4;
    g.beschermdVR = in.text();
    g.vvr = in.text();
    if (layout.trapeinde)
        in.skip();
    g.trapeinde = kNee;
    return g;
}

// Persons, steps, reception and landing areas and stair widths mean
// nothing below 0: a negative one in the file is reported by the area's
// name and field caption and taken as 0. (Negative connection widths are
// left to the model checks, which name them.)
Tgebied without_negative_values(Tgebied g, Reporter& reporter)
{
    const auto check = [&](auto& value, const char* caption) {
        if (value >= 0)
            return;
        reporter.message(QStringLiteral("Gebied ") + g.naam + QStringLiteral(": ") + QLatin1String(caption)
                         + QLatin1Char(' ') + QString::number(value) + QStringLiteral(" is negatief; als 0 gelezen"));
        value = 0;
    };
    check(g.personen, "Personen");
    g.personen_act = g.personen;
    check(g.oppervlakte, "Opvang opp [m2]");
    check(g.Tbreed, "Breedte trap [m]");
    check(g.Tbreed_corr, "Gecorr. breedte trap [m]");
    check(g.ToppBovenbordes, "Oppervl. hoofdbordes [m2]");
    check(g.ToppTussenbordes, "Oppervl. tussenbordes [m2]");
    check(g.Treden, "Aantal treden");
    return g;
}

TVerbinding read_connection(LineReader& in, const VersionLayout& layout)
{
    TVerbinding v;
    v.naam = in.text();
    v.soort = in.text();
    v.viewid = in.strictInt();
    v.index = in.strictInt();
    v.van_index = in.strictInt();
    v.naar_index = in.strictInt();
    v.px_X0 = in.strictReal();
    v.px_X1 = in.strictReal();
    v.px_Y0 = in.strictReal();
    v.px_Y1 = in.strictReal();
    if (layout.connectionLabelPosition) {
        v.text_dx = in.strictReal();
        v.text_dy = in.strictReal();
        v.px_textangle = in.strictReal();
    }
    v.breedheen = in.strictReal();
    v.breedterug = in.strictReal();
    v.dc_heen = in.strictReal();
    v.dc_terug = in.strictReal();
    in.strictInt();
    in.strictInt();
    v.maxpersheen = 9999;
    v.maxpersterug = 9999;
    v.brandwh = in.text();
    v.typeheen = in.text();
    v.typeterug = in.text();
    v.uitvoering = in.text();
    v.deleted = in.flag();
    v.moved = in.flag();
    v.uitgang = in.flag();
    return v;
}

Ttekst read_label(LineReader& in, const VersionLayout& layout)
{
    Ttekst t = new_tekst();
    t.tekst = in.text();
    t.kleur = in.text();
    t.x = in.strictReal();
    t.y = in.strictReal();
    t.w = in.strictReal();
    t.h = in.strictReal();
    t.angle = in.strictReal();
    t.align = layout.labelAlign ? in.strictInt() : 4;
    return t;
}

Tfiguur read_picture(LineReader& in)
{
    Tfiguur f;
    f.naam = in.text();
    f.x = in.tolerantReal();
    f.y = in.tolerantReal();
    f.w = in.tolerantReal();
    f.h = in.tolerantReal();
    f.angle = in.tolerantReal();
    return f;
}

// Reads the file's content in layout order; throws ReadFailure on damage.
// Records are added only when complete.
void read_layout(LineReader& in, Model& model, Reporter& reporter, ReadResult& result)
{
    result.version = in.text().mid(7);
    const VersionLayout layout(result.version);

    in.skip(); // "gebieden"
    const int n = in.tolerantCount();
    for (int i = 1; i <= n; ++i)
        model.gebieden.add(without_negative_values(read_area(in, layout), reporter));

    in.skip(); // "verbindingen"
    const int m = in.strictCount();
    for (int i = 1; i <= m; ++i)
        model.verbindingen.add(read_connection(in, layout));

    in.skip(); // "ja"
    model.project = in.text();
    model.variant = in.text();
    model.omschrijving.clear();
    const int c = in.strictCount();
    for (int i = 1; i <= c; ++i)
        model.omschrijving << in.text();

    const QString expected = in.expectedCheck();
    result.checkOk = in.checkLine() == expected;
    if (!result.checkOk)
        reporter.message(kMeldingCrc);

    if (layout.labels) {
        const int t = in.strictCount();
        for (int i = 1; i <= t; ++i) {
            const int index = model.teksten.add(read_label(in, layout));
            model.teksten[index].naam = automatic_label_name(index);
            model.teksten[index].nummer = index;
        }
    }
    if (in.atEnd())
        return;
    const int f = in.tolerantCount();
    for (int i = 1; i <= f; ++i) {
        const int index = model.figuren.add(read_picture(in));
        model.figuren[index].nummer = index;
    }
}

// The entry of the passage-type table that an old type text stands for, or 0.
int passage_type_entry_for(const QString& text)
{
    struct Key {
        const char* word;
        int entry;
    };
    static const Key keys[] = {
        {"bestaand", 1}, {"nieuw", 2},     {"37/min", 3}, {"tegen", 2},       {"ruimte", 4},
        {"dubbel", 5},   {"enkel", 6},     {"opentrap", 13}, {"trap", 7},     {"hellingbaan", 8},
        {"vide", 9},     {"45 p/", 10},    {"90 p/", 11}, {"andere", 12},
    };
    for (const Key& key : keys)
        if (text.contains(QLatin1String(key.word)))
            return key.entry;
    return 0;
}

// Replaces a type text by its table entry; false when none matches.
bool normalise_type(QString& text)
{
    const int entry = passage_type_entry_for(text);
    if (entry == 0)
        return false;
    text = passage_type(entry);
    return true;
}

void normalise_type_texts(Model& model, Reporter& reporter)
{
    for (int i = 1; i <= model.verbindingen.count(); ++i) {
        TVerbinding& v = model.verbindingen[i];
        for (QString* type : {&v.typeheen, &v.typeterug})
            if (!normalise_type(*type))
                reporter.message(QStringLiteral("geen correct deurtype gevonden bij verbinding ")
                                 + QString::number(i) + QLatin1Char(' ') + v.naam);
    }
}

// Opens a file, a pipe (/dev/stdin) or a FIFO. A FIFO is opened without
// waiting for a writer: without one it reads as empty, like a pipe whose
// writer has gone, instead of blocking for ever.
bool open_for_reading(QFile& file, const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // From here on a read waits for the writer's data, as on any pipe.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

} // namespace

ReadResult read_project(Model& model, QIODevice& device, Reporter& reporter)
{
    model.clear();
    ReadResult result;
    LineReader in(device);
    bool complete = false;
    try {
        read_layout(in, model, reporter, result);
        complete = true;
    } catch (const ReadFailure&) {
    } catch (const std::bad_alloc&) {
        // Out of memory: a failed read like any other, never an abort.
    }
    if (!complete) {
        reporter.message(kMeldingOpenenMislukt);
        return result;
    }
    normalise_type_texts(model, reporter);
    result.ok = true;
    return result;
}

ReadResult read_inputfile(Model& model, const QString& path, Reporter& reporter)
{
    QFile file;
    if (!open_for_reading(file, path)) {
        model.clear();
        reporter.message(kMeldingOpenenMislukt);
        return {};
    }
    return read_project(model, file, reporter);
}

} // namespace ravelin
