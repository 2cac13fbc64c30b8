/*
 * Turns the model's areas, connections, labels and floor plans into entities of a drawing, and
 * restyles the area outlines that are already in it. build_drawing creates the entities and writes
 * their ids back into the records; those ids are the link by which recolour_areas, and the code
 * that captures or edits the drawing, matches records and entities later. Recolouring therefore
 * needs a drawing whose area ids have been stored first. The colours are worked out from the
 * record and the fire scenario alone, so drawing and recolouring an area follow the same rules.
 */
#include "drawing_builder.h"

#include "floorplans/engine_lookup.h"
#include "floorplans/picture_placement.h"
#include "model/value_domains.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <functional>

namespace ravelin {

namespace {

const QString kPoly = QStringLiteral("poly");

// The match is case-sensitive and on part of the text, so "trap" anywhere in `typeheen` is enough.
bool is_stair_connection(const TVerbinding& connection)
{
    return connection.typeheen.contains(QStringLiteral("trap"));
}

void style_entity(PXHANDLE entity, const char* colourText, int lineWidth)
{
    pxPropPutStr(entity, PX_PROP_ENT_COLOR, colourText);
    pxPropPutInt(entity, PX_PROP_ENT_LINEWIDTH, lineWidth);
}

void draw_areas(Model& model, PXHANDLE block, int areaLineWidth, const VisitedList& brandburenlijst)
{
    // Records are numbered from 1, and the number itself is passed on because area_colour compares
    // it with `brandindex`. A deleted area's id becomes 0, so no id from an earlier drawing stays
    // behind.
    for (int i = 1; i <= model.gebieden.count(); ++i) {
        if (model.gebieden[i].deleted)
            model.gebieden[i].id = 0;
        else
            add_area_entity(model, i, block, areaLineWidth, brandburenlijst);
    }
}

void draw_connections(Model& model, PXHANDLE block, int areaLineWidth)
{
    for (TVerbinding& connection : model.verbindingen) {
        if (connection.deleted)
            connection.viewid = 0;
        else
            add_connection_entity(connection, block, areaLineWidth);
    }
}

// Every label's text, centred on its position; a deleted label gets none.
void draw_labels(Model& model, PXHANDLE block)
{
    for (Ttekst& label : model.teksten) {
        // Set before the checks, so that a deleted label and a label for which the engine returned
        // no text both end with -1 instead of an old id.
        label.id = -1;
        if (label.deleted)
            continue;
        const PXHANDLE text = pxBlockAddTextWin2(block, label.tekst.toUtf8().constData(), label.x,
                                                 label.y, PX_ALIGN_MC, label.h, 1.0, label.angle, 0.0);
        if (text == 0)
            continue;
        pxPropPutStr(text, PX_PROP_ENT_COLOR, colour::label);
        label.id = pxPropGetInt(text, PX_PROP_ENT_ID);
    }
}

// The picture file that a floor plan shows: in the project folder under its
// own file name, else at its stored path; empty when neither exists.
QString find_picture_file(const Tfiguur& picture, const QString& projectFolder)
{
    const QString inProject = QDir(projectFolder).filePath(picture_file_name(picture.naam));
    // The empty folder has to be ruled out here: QDir takes an empty path as the working
    // directory, where a file of the same name could be picked up by chance.
    if (!projectFolder.isEmpty() && QFileInfo(inProject).isFile())
        return inProject;
    if (QFileInfo(picture.naam).isFile())
        return picture.naam;
    return QString();
}

// The image reference of a floor plan whose file was found, at its stored
// place and below everything else; 0 when the engine cannot load the file.
PXHANDLE place_picture(PXHANDLE drawing, const Tfiguur& picture, const QString& file, bool floorPlansLocked)
{
    const PXHANDLE image = picture_image(drawing, file);
    return image == 0 ? 0 : place_floor_plan(drawing, image, picture, floor_plan_layer(drawing, floorPlansLocked));
}

QString missing_pictures_question(const QStringList& names)
{
    return QStringLiteral("De volgende bestanden konden niet worden gevonden: ") + QLatin1Char('\n')
        + names.join(QLatin1Char('\n')) + QStringLiteral("\n\n")
        + QStringLiteral("Verwijzigingen verwijderen?");
}

// Places every floor plan that is not deleted. A floor plan found in the
// project folder takes that path as its `naam`, so the report reads the file
// the drawing shows. Missing files are listed in one question; Yes removes
// their floor plans.
void place_pictures(Model& model, PXHANDLE drawing, bool floorPlansLocked, const QString& projectFolder,
                    Reporter& reporter)
{
    QStringList missing;
    for (int i = 1; i <= model.figuren.count(); ++i) {
        Tfiguur& picture = model.figuren[i];
        // Reset before the deleted check, so that a deleted floor plan does not keep a reference
        // into an earlier drawing either.
        picture.refid = 0;
        picture.hImage = 0;
        picture.found = false;
        if (picture.deleted)
            continue;
        const QString file = find_picture_file(picture, projectFolder);
        const PXHANDLE reference = file.isEmpty() ? 0 : place_picture(drawing, picture, file, floorPlansLocked);
        // A file that exists but that the engine cannot load counts as not found too. It is listed
        // under its stored path, because `naam` is replaced only after the picture has been
        // placed.
        picture.found = reference != 0;
        if (!picture.found) {
            missing << picture.naam;
            continue;
        }
        picture.naam = file;
        picture.refid = pxPropGetInt(reference, PX_PROP_ENT_ID);
        picture.hImage = reference;
        reporter.status(QStringLiteral("Import plattegrond ") + QString::number(i));
    }
    if (missing.isEmpty() || reporter.ask(missing_pictures_question(missing), false) != Answer::Yes)
        return;
    // One assignment fits all records: floor plans deleted earlier still have `found` false from
    // the reset above and stay deleted, and placed ones have it true and stay.
    for (Tfiguur& picture : model.figuren)
        picture.deleted = !picture.found;
}

// Matches are raised one by one in index order, so of two overlapping ones the higher index ends
// on top. Deleted areas are skipped before `wanted` is asked.
void bring_to_front_where(const Model& model, PXHANDLE drawing, const std::function<bool(int)>& wanted)
{
    for (int i = 1; i <= model.gebieden.count(); ++i)
        if (!model.gebieden[i].deleted && wanted(i))
            pxEntToTop(pxDrwGetEntByID(drawing, model.gebieden[i].id));
}

bool fire_burns(const Model& model)
{
    return model.brandindex > 0;
}

} // namespace

const char* kind_colour(const QString& soort)
{
    return soort == kind::trappenhuis ? colour::stairPart : colour::area;
}

// Each test that holds overwrites the colour, so the last one wins. With `brandindex` 3, a
// protected "trappenhuis" at index 5 becomes green, then the stair colour, and ends as "155,0,0"
// when the list contains 5. An area of another kind that meets no test stays cyan.
const char* area_colour(const Model& model, int index, const VisitedList& brandburenlijst)
{
    const Tgebied& area = model.gebieden[index];
    const char* colourText = colour::unknownKind;
    if (area.soort == kind::gebied)
        colourText = colour::area;
    if (area.beschermdVR != kNee)
        colourText = colour::protectedRoute;
    if (area.soort == kind::trappenhuis)
        colourText = colour::stairPart;
    // Areas count from 1, so `brandindex` 0 matches none of them. The else keeps the fire area red
    // even when the list holds its own index.
    if (model.brandindex == index)
        colourText = colour::fireArea;
    else if (fire_burns(model) && brandburenlijst.contains(index))
        colourText = colour::fireNeighbour;
    return colourText;
}

// The first match wins, so an exit with "B60" is still blue. Any other resistance text, an empty
// one included, gives the general connection colour.
const char* connection_colour(const TVerbinding& connection)
{
    if (connection.uitgang)
        return colour::exit;
    if (connection.brandwh == QStringLiteral("B60"))
        return "0,125,0";
    if (connection.brandwh == QStringLiteral("B30"))
        return "200,0,0";
    if (connection.brandwh == QStringLiteral("B20"))
        return "0,0,125";
    return colour::connection;
}

PXHANDLE add_area_outline(PXHANDLE block, const Tgebied& area)
{
    // Any `pxtype` other than "poly" is drawn from the centre and size fields, and `vertices` is
    // not read then.
    if (area.pxtype != kPoly)
        return pxBlockAddRect(block, area.px_x, area.px_y, area.px_breed, area.px_hoog, 0.0);
    const PXHANDLE outline = pxBlockAddPolyline(block, PX_FIT_NONE, PX_TRUE, PX_FALSE);
    put_polyline_vertices(outline, area);
    return outline;
}

PXHANDLE add_area_entity(Model& model, int index, PXHANDLE block, int areaLineWidth,
                         const VisitedList& brandburenlijst)
{
    Tgebied& area = model.gebieden[index];
    const PXHANDLE outline = add_area_outline(block, area);
    area.id = pxPropGetInt(outline, PX_PROP_ENT_ID);
    style_entity(outline, area_colour(model, index, brandburenlijst), areaLineWidth);
    return outline;
}

PXHANDLE add_connection_entity(TVerbinding& connection, PXHANDLE block, int areaLineWidth)
{
    const PXHANDLE line = pxBlockAddLine(block, connection.px_X0, connection.px_Y0, connection.px_X1,
                                         connection.px_Y1);
    connection.viewid = pxPropGetInt(line, PX_PROP_ENT_ID);
    pxPropPutStr(line, PX_PROP_ENT_COLOR, connection_colour(connection));
    if (!is_stair_connection(connection))
        pxPropPutInt(line, PX_PROP_ENT_LINEWIDTH, areaLineWidth);
    return line;
}

void put_polyline_vertices(PXHANDLE polyline, const Tgebied& area)
{
    // Asking for the first vertex anew each round avoids stepping on from a vertex that was just
    // deleted.
    while (const PXHANDLE vertex = pxPlineGetFirstVer(polyline))
        pxPlineDeleteVer(polyline, vertex);
    // Slot 0 of `vertices` is not a vertex and slots past `nr_vertex` are not part of the outline:
    // with `nr_vertex` 4, slots 1 to 4 are sent.
    for (int v = 1; v <= area.nr_vertex; ++v) {
        const Tvertex& point = area.vertices[static_cast<std::size_t>(v)];
        pxPlineAddVer(polyline, 0, point.x, point.y);
    }
}

void build_drawing(Model& model, PXHANDLE drawing, const DisplaySettings& settings,
                   const VisitedList& brandburenlijst, const QString& projectFolder, Reporter& reporter)
{
    const PXHANDLE block = model_space(drawing);
    draw_areas(model, block, settings.areaEngineWidth(), brandburenlijst);
    draw_connections(model, block, settings.areaEngineWidth());
    draw_labels(model, block);
    // Runs last because it may stop to question the user; the rest of the drawing exists by then.
    place_pictures(model, drawing, settings.floorPlansLocked, projectFolder, reporter);
}

void recolour_areas(Model& model, PXHANDLE drawing, int areaLineWidth, const VisitedList& brandburenlijst)
{
    for (int i = 1; i <= model.gebieden.count(); ++i) {
        Tgebied& area = model.gebieden[i];
        // An area of any other kind is passed over here: it keeps the colour and width it has, and
        // its `hEnt` is not updated.
        if (area.deleted || (area.soort != kind::gebied && area.soort != kind::trappenhuis))
            continue;
        area.hEnt = pxDrwGetEntByID(drawing, area.id);
        style_entity(area.hEnt, area_colour(model, i, brandburenlijst), areaLineWidth);
    }
    const auto& areas = model.gebieden;
    // Each pass raises its areas above those of the pass before. A stair part in the fire group is
    // raised twice and so ends above the protected routes outside that group.
    bring_to_front_where(model, drawing, [&](int i) { return areas[i].soort == kind::trappenhuis; });
    bring_to_front_where(model, drawing, [&](int i) { return areas[i].beschermdVR != kNee; });
    if (fire_burns(model))
        bring_to_front_where(model, drawing, [&](int i) { return brandburenlijst.contains(i); });
    pxBlockUnselect(model_space(drawing));
}

} // namespace ravelin
