/*
 * Connects picture files to the drawing engine. A file becomes an engine image, found by name or
 * loaded, and place_floor_plan then puts a reference to that image in the model space with the
 * record's place and angle. The layer helpers look layers up by name and pass on 0 when there is
 * none, which the code setting a layer checks for.
 */
#include "floorplans/picture_placement.h"

#include "floorplans/engine_lookup.h"

#include <algorithm>

namespace ravelin {

namespace {

const char* const kFloorPlanLayer = "plattegronden";
const char* const kDrawingLayer = "tekenen";

PXHANDLE layer_named(PXHANDLE drawing, const char* name)
{
    return pxDrwGetObjectByName(drawing, PX_OBJ_LAYER, name);
}

} // namespace

QString picture_file_name(const QString& path)
{
    // The last separator of either kind counts: "C:\plans\a.png" has it at 8, giving "a.png".
    // Without a separator the result is -1, and the whole path is the name.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

PXHANDLE picture_image(PXHANDLE drawing, const QString& file, bool reload)
{
    const QByteArray name = picture_file_name(file).toUtf8();
    // The lookup uses the file name alone; the folder matters only when the image is loaded.
    const PXHANDLE known = reload ? 0 : pxDrwGetObjectByName(drawing, PX_OBJ_IMAGE, name.constData());
    return known != 0 ? known : pxDrwAddImage(drawing, name.constData(), file.toUtf8().constData());
}

PXHANDLE floor_plan_layer(PXHANDLE drawing, bool floorPlansLocked)
{
    return layer_named(drawing, floorPlansLocked ? kFloorPlanLayer : kDrawingLayer);
}

void make_drawing_layer_current(PXHANDLE drawing)
{
    const PXHANDLE layer = layer_named(drawing, kDrawingLayer);
    if (layer != 0)
        pxPropPutHandle(drawing, PX_PROP_DRW_LAYER, layer);
}

PXHANDLE place_floor_plan(PXHANDLE drawing, PXHANDLE image, const Tfiguur& picture, PXHANDLE layer)
{
    const PXHANDLE reference =
        pxBlockAddImageRef(model_space(drawing), image, picture.x, picture.y, picture.w, picture.h);
    if (reference == 0)
        return 0;
    pxPropPutFloat(reference, PX_PROP_IMAGEREF_ROT, picture.angle);
    if (layer != 0)
        pxPropPutHandle(reference, PX_PROP_ENT_LAYER, layer);
    pxEntToBottom(reference);
    return reference;
}

std::vector<PXHANDLE> selected_image_references(PXHANDLE drawing)
{
    std::vector<PXHANDLE> references;
    const PXHANDLE block = model_space(drawing);
    for (PXHANDLE e = pxBlockGetFirstSel(block); e != 0; e = pxBlockGetNextSel(block, e))
        if (pxPropGetInt(e, PX_PROP_ENT_TYPE) == PX_ENT_IMAGEREF)
            references.push_back(e);
    return references;
}

} // namespace ravelin
