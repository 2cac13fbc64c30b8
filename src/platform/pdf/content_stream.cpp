/*
 * Turns paths, text runs and images into PDF operators appended to the piece being drawn. The
 * setters remember the last colour, width and font written and skip repeats, until a text run
 * closes the piece and that memory is cleared. The finished pieces leave either joined and wrapped
 * through bytes(), or unwrapped through take_pieces(), which also empties the stream.
 */
#include "platform/pdf/content_stream.h"

#include "platform/pdf/pdf_number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace ravelin::pdf {

namespace {

void append_colour(QByteArray& out, const Rgb& c)
{
    // Non-finite values become 0 first, because clamp would let a NaN through; 1.2 is written as
    // 1.
    const auto component = [&](double v, char after) {
        append_pdf_number(out, std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0));
        out += after;
    };
    component(c.red, ' ');
    component(c.green, ' ');
    component(c.blue, ' ');
}

void append_point(QByteArray& out, const QPointF& p)
{
    append_pdf_number(out, p.x());
    out += ' ';
    append_pdf_number(out, p.y());
    out += ' ';
}

void append_hex(QByteArray& out, const QByteArray& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    for (const char byte : bytes) {
        // Where char is signed, a byte such as 0xE9 would be negative and index outside the
        // digits; unsigned, it gives "e9".
        const auto value = static_cast<unsigned char>(byte);
        out += kDigits[value >> 4];
        out += kDigits[value & 0xf];
    }
}

// On average one text run in this many ends a piece.
constexpr std::size_t kTextsPerPiece = 4;

// FNV-1a over the bytes of the text and of its placement.
std::uint64_t run_hash(const TextRun& run)
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](const char* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= static_cast<unsigned char>(bytes[i]);
            hash *= 1099511628211ull;
        }
    };
    // Font resource and colour are left out, so runs differing only in those make the same choice.
    // The doubles enter by their bytes, so 0.0 and -0.0 hash differently although they compare
    // equal.
    add(run.winansi.constData(), static_cast<std::size_t>(run.winansi.size()));
    for (const double value : {run.origin.x(), run.origin.y(), run.angle, run.size})
        add(reinterpret_cast<const char*>(&value), sizeof value);
    return hash;
}

const char* paint_operator(PaintMode mode)
{
    switch (mode) {
    case PaintMode::Fill:
        return "f";
    case PaintMode::FillAndOutline:
        return "B";
    // Outline leaves the switch to share the final return, which also strokes for a value outside
    // the enum.
    case PaintMode::Outline:
        break;
    }
    return "S";
}

} // namespace

void ContentStream::set_fill(const Rgb& colour)
{
    if (fill_ == colour)
        return;
    fill_ = colour;
    append_colour(operators_, colour);
    operators_ += "rg\n";
}

void ContentStream::set_stroke(const Rgb& colour)
{
    if (stroke_ == colour)
        return;
    stroke_ = colour;
    append_colour(operators_, colour);
    operators_ += "RG\n";
}

void ContentStream::set_line_width(double width)
{
    if (line_width_ == width)
        return;
    // The requested width is remembered, not the written one: -1 followed by 0 writes a zero width
    // twice.
    line_width_ = width;
    append_pdf_number(operators_, std::max(width, 0.0));
    operators_ += " w\n";
}

void ContentStream::set_font(const QByteArray& resource, double size)
{
    if (font_ && font_->first == resource && font_->second == size)
        return;
    font_ = std::pair{resource, size};
    operators_ += '/';
    operators_ += resource;
    operators_ += ' ';
    append_pdf_number(operators_, size);
    operators_ += " Tf\n";
}

void ContentStream::path(const std::vector<QPointF>& points, bool closed, PaintMode mode,
                         const Rgb& stroke, const Rgb& fill, double line_width)
{
    if (points.empty())
        return;
    // Colours and width go out before the first point, since PDF does not allow these operators
    // between the start of a path and its painting. Only what the mode uses is set, which leaves
    // the other remembered values untouched.
    if (mode != PaintMode::Fill) {
        set_stroke(stroke);
        set_line_width(line_width);
    }
    if (mode != PaintMode::Outline)
        set_fill(fill);
    append_point(operators_, points.front());
    operators_ += "m\n";
    for (auto p = points.begin() + 1; p != points.end(); ++p) {
        append_point(operators_, *p);
        operators_ += "l\n";
    }
    if (closed)
        operators_ += "h\n";
    operators_ += paint_operator(mode);
    operators_ += '\n';
}

void ContentStream::text(const TextRun& run)
{
    // The matrix is [cos sin -sin cos x y]; an angle of 90 gives 0 1 -1 0, so the text runs
    // upwards from its origin.
    const double radians = run.angle * std::numbers::pi / 180.0;
    const double cos_a = std::cos(radians);
    const double sin_a = std::sin(radians);
    operators_ += "BT\n";
    // Font and colour set inside a text object stay in force after ET, so the remembered values
    // hold for later drawing too.
    set_font(run.font_resource, run.size);
    set_fill(run.colour);
    for (const double entry : {cos_a, sin_a, -sin_a, cos_a}) {
        append_pdf_number(operators_, entry);
        operators_ += ' ';
    }
    append_point(operators_, run.origin);
    operators_ += "Tm\n<";
    append_hex(operators_, run.winansi);
    operators_ += "> Tj\nET\n";
    // Comes after ET, so that a piece never ends inside a text object.
    end_piece_after(run);
}

// The choice depends on the run alone, never on what came before, so that
// equal runs end pieces at the same place in every stream; and on nothing of
// the machine, so that a report's bytes are the same wherever it is made.
void ContentStream::end_piece_after(const TextRun& run)
{
    if (run_hash(run) % kTextsPerPiece != 0)
        return;
    pieces_.push_back(std::move(operators_));
    operators_ = QByteArray();
    // Without this the next piece would skip settings made in this one, and its bytes would depend
    // on what was drawn before.
    fill_.reset();
    stroke_.reset();
    line_width_.reset();
    font_.reset();
}

void ContentStream::image(const QByteArray& resource, const std::array<double, 6>& matrix)
{
    // The q and Q confine the matrix to the image; otherwise all later drawing would be
    // transformed as well. They also leave the remembered colours valid.
    operators_ += "q\n";
    for (const double value : matrix) {
        append_pdf_number(operators_, value);
        operators_ += ' ';
    }
    operators_ += "cm\n/" + resource + " Do\nQ\n";
}

QByteArray ContentStream::wrap_start(const QByteArray& layer_resource)
{
    // The marked content opens outside q, so wrap_end() must close in reverse, Q before EMC. Both
    // need the same layer name.
    return layer_resource.isEmpty() ? QByteArray("q\n") : "/OC /" + layer_resource + " BDC\nq\n";
}

QByteArray ContentStream::wrap_end(const QByteArray& layer_resource)
{
    return layer_resource.isEmpty() ? QByteArray("Q\n") : QByteArray("Q\nEMC\n");
}

QByteArray ContentStream::bytes(const QByteArray& layer_resource) const
{
    QByteArray out = wrap_start(layer_resource);
    for (const QByteArray& piece : pieces_)
        out += piece;
    // The open piece is copied, not closed, so drawing can go on afterwards.
    out += operators_ + wrap_end(layer_resource);
    return out;
}

std::vector<QByteArray> ContentStream::take_pieces()
{
    std::vector<QByteArray> pieces = std::move(pieces_);
    // The open piece goes last to keep drawing order, and is left out when empty, as after a run
    // that ended a piece.
    if (!operators_.isEmpty())
        pieces.push_back(std::move(operators_));
    restore(QByteArray());
    return pieces;
}

void ContentStream::restore(QByteArray operators)
{
    // Starting from a fresh stream drops any pieces held and forgets colours, width and font: what
    // the given operators leave set is unknown, so the next drawing writes its own. Only the layer
    // id is carried over.
    ContentStream fresh;
    fresh.optional_group = optional_group;
    fresh.operators_ = std::move(operators);
    *this = std::move(fresh);
}

} // namespace ravelin::pdf
