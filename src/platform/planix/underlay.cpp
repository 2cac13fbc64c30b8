/*
 * Lets an import plug-in read a file into a scratch drawing, copies the model block of that
 * drawing into the target as a new block and places one reference to it. UnderlayCopier follows
 * nested references recursively and exchanges handles into the scratch drawing for handles of the
 * target, because the scratch drawing is deleted at the end. Copied entities all land on the
 * target's current layer.
 */
#include "underlay.h"

#include "api_support.h"
#include "entity_shape.h"

#include <QFileInfo>

#include <map>
#include <utility>

namespace planix {

namespace {

// Copies entities from a drawing read by a plug-in into the current drawing,
// taking the table objects they use along by name.
class UnderlayCopier {
public:
    UnderlayCopier(Drawing* target, std::string prefix) : target_(target), prefix_(std::move(prefix))
    {
    }

    Block* copy_block(const Block* from, const std::string& name)
    {
        // A block used by several references is copied once and shared.
        if (auto found = blocks_.find(from); found != blocks_.end()) return found->second;
        Block* to = target_->add_block(unique_block_name(name), true);
        // Registered before its entities are copied, so a block that leads back to itself finds
        // this copy instead of recursing without end.
        blocks_[from] = to;
        for (Entity* e : from->order) copy_entity_into(e, to);
        return to;
    }

private:
    std::string unique_block_name(const std::string& name) const
    {
        std::string candidate = name;
        // A taken name "plan" becomes "plan (2)", then "plan (3)", until one is free.
        for (int n = 2; !target_->name_free(PX_OBJ_BLOCK, candidate); ++n)
            candidate = name + " (" + std::to_string(n) + ")";
        return candidate;
    }

    void copy_entity_into(Entity* from, Block* to)
    {
        Engine& engine = Engine::instance();
        Entity* copy = target_->add_entity(to, from->type);
        if (!copy) return;
        const PXHANDLE layer = target_->current_layer->handle;
        // Takes over all properties at once, handles into the source included; the lines below
        // must then replace those. A further handle property would need its own line here.
        copy->props = from->props;
        copy->props.put(PX_PROP_ENT_LAYER, HandleValue{layer});
        // Colours by layer keep the colour they had on their own layer.
        copy->colour = resolved(engine, from, from->colour);
        copy->colour2 = resolved(engine, from, from->colour2);
        remap(copy, PX_PROP_ENT_LINETYPE, PX_OBJ_LINETYPE);
        remap(copy, PX_PROP_TEXT_STYLE, PX_OBJ_TEXTSTYLE);
        remap(copy, PX_PROP_MTEXT_STYLE, PX_OBJ_TEXTSTYLE);
        remap(copy, PX_PROP_IMAGEREF_IMAGE, PX_OBJ_IMAGE);
        if (const Value* inserted = from->props.find(PX_PROP_INSERT_BLOCK)) {
            const Block* block = engine.block(std::get<HandleValue>(*inserted).handle);
            // Nested blocks carry the prefix, so "door" from the file "plan" becomes "plan|door"
            // and stays apart from a "door" in the target.
            if (block) copy->props.put(PX_PROP_INSERT_BLOCK, HandleValue{copy_block(block, prefix_ + "|" + block->name)->handle});
        }
        for (const auto& v : from->vertices) {
            Vertex* w = target_->add_vertex(copy, nullptr, v->x, v->y);
            if (w) w->z = v->z, w->width0 = v->width0, w->width1 = v->width1, w->bulge = v->bulge;
        }
    }

    static Colour resolved(Engine& engine, Entity* entity, const Colour& colour)
    {
        // Fixed and by-block colours pass unchanged; a by-block colour still follows the reference
        // around it.
        if (colour.mode != Colour::Mode::ByLayer) return colour;
        const auto rgb = get_entity_property(engine, entity, PX_PROP_ENT_COLOR_RGB);
        return Colour::from_rgb(static_cast<uint32_t>(value_as_int(*rgb).value_or(0xFFFFFF)));
    }

    // A handle property pointing into the source drawing now points to the
    // target's object of the same name, made when missing.
    void remap(Entity* copy, int prop, int kind)
    {
        const Value* stored = copy->props.find(prop);
        if (!stored) return;
        const auto* object = Engine::instance().table_object(std::get<HandleValue>(*stored).handle, kind);
        if (!object) return;
        // An object of that name already in the target is used as it is, even when its pattern,
        // font or file differs.
        TableObject* mine = target_->find_by_name(kind, object->name);
        if (!mine) mine = add_like(object, kind);
        if (mine) copy->props.put(prop, HandleValue{mine->handle});
    }

    // Rebuilds the object from its name and the one text that defines it: the pattern, the font or
    // the picture file.
    TableObject* add_like(const TableObject* object, int kind)
    {
        char text[1024] = {};
        switch (kind) {
        case PX_OBJ_LINETYPE:
            pxPropGetStr(object->handle, PX_PROP_LT_PATTERN, text, sizeof text);
            return Engine::instance().table_object(pxDrwAddLinetype(target_->handle, object->name.c_str(), text), kind);
        case PX_OBJ_TEXTSTYLE:
            pxPropGetStr(object->handle, PX_PROP_STYLE_FONT, text, sizeof text);
            return Engine::instance().table_object(pxDrwAddTextStyle(target_->handle, object->name.c_str(), text), kind);
        case PX_OBJ_IMAGE:
            pxPropGetStr(object->handle, PX_PROP_IMAGE_FILE, text, sizeof text);
            return Engine::instance().table_object(pxDrwAddImage(target_->handle, object->name.c_str(), text), kind);
        default: return nullptr;
        }
    }

    Drawing* target_;
    std::string prefix_;
    std::map<const Block*, Block*> blocks_;
};

}  // namespace

UnderlayResult import_underlay(int iface, PXHANDLE drawing, const std::string& file)
{
    Engine& engine = Engine::instance();
    Drawing* target = engine.drawing(drawing);
    if (!target) return {0, "Er is geen tekening om in te importeren."};
    if (pxIfaceGetType(iface) != PX_IFACE_IMPORT) return {0, "Dit formaat kan niet worden ingelezen."};
    const PXHANDLE scratch = pxCreateDrawing();
    UnderlayResult result;
    // The plug-in's own drawing is none of the program's business: its
    // entity events are not passed on.
    const EventHub program_handlers = std::exchange(engine.events, EventHub());
    const bool imported = pxIfaceImport(iface, scratch, file.c_str());
    // Put back before either outcome is handled, so the copying below runs with the program's
    // handlers in place.
    engine.events = program_handlers;
    // The target is looked up again because the plug-in ran in between; the pointer counts only if
    // the handle still leads to the same drawing.
    if (!imported) {
        result.error = "Het bestand " + file + " kon niet worden ingelezen.";
    } else if (Drawing* source = engine.drawing(scratch); source && target == engine.drawing(drawing)) {
        // Only the last ending is dropped: "plan.v2.dxf" gives "plan.v2".
        const std::string name = QFileInfo(QString::fromStdString(file)).completeBaseName().toStdString();
        UnderlayCopier copier(target, name.empty() ? std::string("onderlegger") : name);
        Block* block = copier.copy_block(source->model_block, name.empty() ? "onderlegger" : name);
        result.reference = pxBlockAddBlockRef(target->model_block->handle, block->handle, 0, 0, 1, 0);
        if (!result.reference) result.error = "De onderlegger kon niet in de tekening worden geplaatst.";
    }
    // Comes last because the copier reads the source's blocks until then; a failed import passes
    // here too.
    pxDeleteDrawing(scratch);
    return result;
}

}  // namespace planix
