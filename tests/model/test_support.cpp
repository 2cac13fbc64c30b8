/*
 * Builds areas and connections for the model tests and loads files for them. The add functions
 * fill a new record, add it to the model and then set its index and automatic name, returning the
 * position.
 */
#include "test_support.h"

#include "model/area_geometry.h"
#include "model/naming.h"
#include "model/new_records.h"

#include <QFile>

namespace ravelin::test {

int add_rect_area(Model& model, double x, double y, double breed, double hoog, const QString& soort,
                  double nivo)
{
    Tgebied g = new_gebied(soort);
    g.pxtype = QStringLiteral("rect");
    g.px_x = x;
    g.px_y = y;
    g.px_breed = breed;
    g.px_hoog = hoog;
    g.nivo = nivo;
    // Works from the centre and size, so those fields must be set before.
    set_rect_corners(g);
    const int index = model.gebieden.add(g);
    model.gebieden[index].index = index;
    // The name is derived from the list with the new record already in it, so this comes after the
    // add.
    model.gebieden[index].naam = automatic_area_name(model.gebieden, soort);
    return index;
}

int add_poly_area(Model& model, const std::vector<Tvertex>& points, const QString& soort, double nivo)
{
    Tgebied g = new_gebied(soort);
    g.pxtype = QStringLiteral("poly");
    g.nivo = nivo;
    // Takes the outline from the points instead of a centre and size.
    set_polygon(g, points);
    const int index = model.gebieden.add(g);
    model.gebieden[index].index = index;
    model.gebieden[index].naam = automatic_area_name(model.gebieden, soort);
    return index;
}

int add_connection(Model& model, double x0, double y0, double x1, double y1, bool uitgang)
{
    TVerbinding v = new_verbinding(uitgang);
    v.px_X0 = x0;
    v.px_Y0 = y0;
    v.px_X1 = x1;
    v.px_Y1 = y1;
    const int index = model.verbindingen.add(v);
    model.verbindingen[index].index = index;
    model.verbindingen[index].naam = automatic_connection_name(model.verbindingen);
    return index;
}

// A file that cannot be opened gives the same empty array as an empty file, so callers that need
// content must check for it.
QByteArray file_bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString test_data(const QString& relative)
{
    // The macro must be a string literal, because it is joined to the slash at compile time.
    return QStringLiteral(RAVELIN_TEST_DATA "/") + relative;
}

} // namespace ravelin::test
