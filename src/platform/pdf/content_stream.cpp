#include "platform/pdf/content_stream.h"

#include "platform/pdf/pdf_number.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ravelin::pdf {

namespace {

QByteArray colour_operands(const Rgb& c)
{
    const auto component = [](double v) { return pdf_number(std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0)); };
    return component(c.red) + ' ' + component(c.green) + ' ' + component(c.blue);
}

QByteArray point_operands(const QPointF& p)
{
    return pdf_number(p.x()) + ' ' + pdf_number(p.y());
}

const char* paint_operator(PaintMode mode)
{
    switch (mode) {
    case PaintMode::Fill:
        return "f";
    case PaintMode::FillAndOutline:
        return "B";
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
    operators_ += colour_operands(colour) + " rg\n";
}

void ContentStream::set_stroke(const Rgb& colour)
{
    if (stroke_ == colour)
        return;
    stroke_ = colour;
    operators_ += colour_operands(colour) + " RG\n";
}

void ContentStream::set_line_width(double width)
{
    if (line_width_ == width)
        return;
    line_width_ = width;
    operators_ += pdf_number(std::max(width, 0.0)) + " w\n";
}

void ContentStream::set_font(const QByteArray& resource, double size)
{
    const std::pair<QByteArray, double> font{resource, size};
    if (font_ == font)
        return;
    font_ = font;
    operators_ += '/' + resource + ' ' + pdf_number(size) + " Tf\n";
}

void ContentStream::path(const std::vector<QPointF>& points, bool closed, PaintMode mode,
                         const Rgb& stroke, const Rgb& fill, double line_width)
{
    if (points.empty())
        return;
    if (mode != PaintMode::Fill) {
        set_stroke(stroke);
        set_line_width(line_width);
    }
    if (mode != PaintMode::Outline)
        set_fill(fill);
    operators_ += point_operands(points.front()) + " m\n";
    for (auto p = points.begin() + 1; p != points.end(); ++p)
        operators_ += point_operands(*p) + " l\n";
    if (closed)
        operators_ += "h\n";
    operators_ += paint_operator(mode);
    operators_ += '\n';
}

void ContentStream::text(const TextRun& run)
{
    const double radians = run.angle * std::numbers::pi / 180.0;
    const double cos_a = std::cos(radians);
    const double sin_a = std::sin(radians);
    operators_ += "BT\n";
    set_font(run.font_resource, run.size);
    set_fill(run.colour);
    operators_ += pdf_number(cos_a) + ' ' + pdf_number(sin_a) + ' ' + pdf_number(-sin_a) + ' ' + pdf_number(cos_a)
                  + ' ' + point_operands(run.origin) + " Tm\n";
    operators_ += '<' + run.winansi.toHex() + "> Tj\nET\n";
}

void ContentStream::image(const QByteArray& resource, const std::array<double, 6>& matrix)
{
    operators_ += "q\n";
    for (const double value : matrix)
        operators_ += pdf_number(value) + ' ';
    operators_ += "cm\n/" + resource + " Do\nQ\n";
}

QByteArray ContentStream::bytes(const QByteArray& layer_resource) const
{
    QByteArray out;
    if (!layer_resource.isEmpty())
        out += "/OC /" + layer_resource + " BDC\n";
    out += "q\n" + operators_ + "Q\n";
    if (!layer_resource.isEmpty())
        out += "EMC\n";
    return out;
}

} // namespace ravelin::pdf
