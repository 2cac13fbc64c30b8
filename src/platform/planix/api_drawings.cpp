// Entry points: drawings and their table objects (layers, linetypes, text
// styles, dimension styles, images, blocks) and lookups.
#include "api_support.h"
#include "error_channel.h"

#include <QImageReader>
#include <QString>

#include <cmath>

using namespace planix;

PXHANDLE pxCreateDrawing(void)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Drawing* drawing = engine().create_drawing();
        return drawing ? drawing->handle : 0;
    });
}

// The handle is resolved first, so a handle that names no drawing returns false without reaching
// delete_drawing().
PXBOOL pxDeleteDrawing(PXHANDLE drawing)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        Drawing* d = engine().drawing(drawing);
        return d && engine().delete_drawing(d);
    });
}

// The two unnamed numbers have no effect. The same Drawing object is reset in place; no second one
// is created.
PXBOOL pxDrwNew(PXHANDLE drawing, int, int)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        Drawing* d = engine().drawing(drawing);
        if (!d) return PX_FALSE;
        d->reset();
        return PX_TRUE;
    });
}

// Colour and linetype are checked before anything is added, so a bad argument leaves the layer
// table as it was. A linetype of 0 selects the drawing's continuous one, while any other value
// must name a linetype of this same drawing.
PXHANDLE pxDrwAddLayer(PXHANDLE drawing, const char* name, const char* color, PXHANDLE linetype,
                       int lineweight)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Drawing* d = engine().drawing(drawing);
        if (!d) return 0;
        const auto colour = parse_colour(text_arg(color));
        // The optional is tested before it is dereferenced, both here and for the callback further
        // down, which reads the colour again.
        const bool colour_fits = colour && is_plain_colour(*colour);
        auto* type = static_cast<Linetype*>(engine().table_object(linetype, PX_OBJ_LINETYPE));
        // A handle that is not 0 but resolves to nothing is an error and does not fall back to the
        // continuous linetype.
        if (!colour_fits || (linetype && (!type || type->drawing != d))) return 0;
        Layer* layer = d->add_layer(text_arg(name), [&](Layer& l) {
            l.colour = *colour;
            l.props.put(PX_PROP_LAYER_LINETYPE, HandleValue{(type ? type : d->continuous)->handle});
            l.props.put(PX_PROP_LAYER_LINEWEIGHT, static_cast<int64_t>(lineweight));
        });
        return layer ? layer->handle : 0;
    });
}

// The pattern is set in the callback handed to add_linetype(), so this function never touches the
// linetype between adding it and reading its handle.
PXHANDLE pxDrwAddLinetype(PXHANDLE drawing, const char* name, const char* pattern)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Drawing* d = engine().drawing(drawing);
        Linetype* linetype =
            d ? d->add_linetype(text_arg(name), [&](Linetype& l) { l.set_pattern(text_arg(pattern)); })
              : nullptr;
        return linetype ? linetype->handle : 0;
    });
}

PXHANDLE pxDrwAddTextStyle(PXHANDLE drawing, const char* name, const char* font)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Drawing* d = engine().drawing(drawing);
        TableObject* style = d ? d->add_text_style(text_arg(name), text_arg(font)) : nullptr;
        return style ? style->handle : 0;
    });
}

PXHANDLE pxDrwAddDimStyle(PXHANDLE drawing, const char* name)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Drawing* d = engine().drawing(drawing);
        TableObject* style = d ? d->add_dim_style(text_arg(name)) : nullptr;
        return style ? style->handle : 0;
    });
}

// The file is read before the drawing's images are looked at, so an unreadable file leaves an
// existing image of that name unchanged. An empty name is refused before the file is opened.
PXHANDLE pxDrwAddImage(PXHANDLE drawing, const char* name, const char* file)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Drawing* d = engine().drawing(drawing);
        if (!d || text_arg(name).empty()) return 0;
        QImageReader reader(QString::fromUtf8(text_arg(file).c_str()));
        QImage picture = reader.read();
        if (picture.isNull()) return 0;
        // An image of that name is loaded again, so its references show the new file.
        auto* image = static_cast<Image*>(d->find_by_name(PX_OBJ_IMAGE, text_arg(name)));
        if (image) {
            // The copy of the path is the step that can run out of memory, so it comes first. The
            // swap and the move after it don't throw, which keeps file and picture in step.
            std::string path = text_arg(file);
            image->file.swap(path);
            image->picture = std::move(picture);
            // The object and its handle stay the same, so image references that store this handle
            // need no update.
            return image->handle;
        }
        // The callback moves the picture away, so it must not be used after this call.
        image = d->add_image(text_arg(name), [&](Image& i) {
            i.file = text_arg(file);
            i.picture = std::move(picture);
        });
        return image ? image->handle : 0;
    });
}

// A base point with NaN or infinity is refused before a block is made.
PXHANDLE pxDrwAddBlock(PXHANDLE drawing, const char* name, double base_x, double base_y)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Drawing* d = engine().drawing(drawing);
        if (!d || !std::isfinite(base_x) || !std::isfinite(base_y)) return 0;
        Block* block = d->add_block(text_arg(name), true, [&](Block& b) {
            b.props.put(PX_PROP_BLOCK_BASEX, base_x);
            b.props.put(PX_PROP_BLOCK_BASEY, base_y);
        });
        return block ? block->handle : 0;
    });
}

// An unknown drawing also gives 0, so the result alone can't tell it from an empty table.
int pxDrwCountObjects(PXHANDLE drawing, int kind)
{
    return guarded(__func__, int{0}, [&]() -> int {
        Drawing* d = engine().drawing(drawing);
        return d ? static_cast<int>(d->objects(kind).size()) : 0;
    });
}

// Starts a walk that pxDrwGetNextObject() continues; both calls need the same kind. The test for
// an empty list is needed because front() has no meaning there.
PXHANDLE pxDrwGetFirstObject(PXHANDLE drawing, int kind)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Drawing* d = engine().drawing(drawing);
        if (!d || d->objects(kind).empty()) return 0;
        return d->objects(kind).front()->handle;
    });
}

// The walk keeps no state in the engine: the caller passes back the object it got last. That
// object must still resolve, so a caller that deletes while walking has to fetch the next handle
// first.
PXHANDLE pxDrwGetNextObject(PXHANDLE drawing, int kind, PXHANDLE object)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Drawing* d = engine().drawing(drawing);
        TableObject* current = engine().table_object(object, kind);
        // Without the owner test an object of another drawing would be looked up in this one's
        // list.
        if (!d || !current || current->drawing != d) return 0;
        const TableObject* next = d->next_object(current);
        return next ? next->handle : 0;
    });
}

PXHANDLE pxDrwGetObjectByName(PXHANDLE drawing, int kind, const char* name)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Drawing* d = engine().drawing(drawing);
        TableObject* object = d ? d->find_by_name(kind, text_arg(name)) : nullptr;
        return object ? object->handle : 0;
    });
}

// Looks an object up by its handle number in hexadecimal text. Text that yields no number gives 0
// without a lookup.
PXHANDLE pxDrwGetObjectByIDH(PXHANDLE drawing, int kind, const char* handle_text)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Drawing* d = engine().drawing(drawing);
        const auto number = parse_hex(text_arg(handle_text));
        TableObject* object = d && number ? d->find_by_handle_number(kind, *number) : nullptr;
        return object ? object->handle : 0;
    });
}

// The block is resolved through the engine and not through the drawing, so its owner is compared
// before the drawing is asked for a view.
PXHANDLE pxDrwGetViewByBlock(PXHANDLE drawing, PXHANDLE block)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Drawing* d = engine().drawing(drawing);
        Block* b = engine().block(block);
        if (!d || !b || b->drawing != d) return 0;
        View* view = d->view_of(b);
        return view ? view->handle : 0;
    });
}

// An id is looked up within one drawing, unlike a handle, which the engine resolves without being
// told the drawing.
PXHANDLE pxDrwGetEntByID(PXHANDLE drawing, int id)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Drawing* d = engine().drawing(drawing);
        Entity* entity = d ? d->entity_by_id(id) : nullptr;
        return entity ? entity->handle : 0;
    });
}

// The callback is optional and is called only when set. The result tells that the drawing exists,
// not that somebody redrew it.
PXBOOL pxDrwRegenViews(PXHANDLE drawing)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        if (!engine().drawing(drawing)) return PX_FALSE;
        if (engine().views_changed) engine().views_changed(drawing);
        return PX_TRUE;
    });
}
