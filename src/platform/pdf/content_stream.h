#pragma once

// One content stream of a page while it is drawn: the operators in PDF user
// space (points, origin bottom left) and the layer it belongs to. Colour and
// line width are written only when they change within a piece; the stream
// is saved between q and Q, so nothing it sets reaches the next stream.
//
// The operators come in pieces: a piece ends after a text run that its
// content (position and text) picks, about one in kTextsPerPiece, and the
// next piece sets every colour, width and font it uses again. Equal drawing
// thus gives equal pieces wherever it stands, which lets a page keep a
// repeated piece once (see shared_content.h).

#include <QByteArray>
#include <QPointF>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace ravelin::pdf {

struct Rgb {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// Written out: the file that builds the PDF objects is compiled as C++17.
inline bool operator==(const Rgb& a, const Rgb& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Codes of DrawPath and DrawRotatedBox.
enum class PaintMode { Outline = 0, Fill = 1, FillAndOutline = 2 };

// A text run placed by its text matrix: rotation about the start of the base
// line at `origin`, in degrees counter-clockwise.
struct TextRun {
    QByteArray font_resource;
    double size = 0;
    QPointF origin;
    double angle = 0;
    QByteArray winansi;
    Rgb colour;
};

class ContentStream {
public:
    // 0 for no layer, else the id of the optional content group.
    int optional_group = 0;

    void path(const std::vector<QPointF>& points, bool closed, PaintMode mode,
              const Rgb& stroke, const Rgb& fill, double line_width);
    void text(const TextRun& run);
    // Draws an image XObject into the unit square mapped by the matrix
    // [a b c d e f].
    void image(const QByteArray& resource, const std::array<double, 6>& matrix);

    bool empty() const { return pieces_.empty() && operators_.isEmpty(); }
    // The stream's bytes, wrapped in q … Q and, for a layer, in
    // /OC /<layer_resource> BDC … EMC.
    QByteArray bytes(const QByteArray& layer_resource) const;
    // The pieces drawn so far; the stream is empty afterwards.
    std::vector<QByteArray> take_pieces();
    // Continues drawing after operators drawn before (one piece).
    void restore(QByteArray operators);

    static QByteArray wrap_start(const QByteArray& layer_resource);
    static QByteArray wrap_end(const QByteArray& layer_resource);

private:
    void end_piece_after(const TextRun& run);
    void set_fill(const Rgb& colour);
    void set_stroke(const Rgb& colour);
    void set_line_width(double width);
    void set_font(const QByteArray& resource, double size);

    std::vector<QByteArray> pieces_;
    QByteArray operators_; // of the piece being drawn
    std::optional<Rgb> fill_;
    std::optional<Rgb> stroke_;
    std::optional<double> line_width_;
    std::optional<std::pair<QByteArray, double>> font_;
};

} // namespace ravelin::pdf
