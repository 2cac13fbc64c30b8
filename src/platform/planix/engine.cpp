/*
 * Owns the drawings, turns handles into objects and passes property reads and writes to the
 * functions for the object's kind. Handles are looked up in the registry on each call, so a
 * removed object gives null or an empty result instead of a stale pointer. Changes to entities are
 * announced through the event hub, whose handlers may delete objects; code that goes on after an
 * event has to look its objects up again. Handle 0 stands for the engine's own settings.
 */
#include "engine.h"

#include <algorithm>

namespace planix {

Engine& Engine::instance()
{
    static Engine engine;
    return engine;
}

Drawing* Engine::create_drawing()
{
    auto drawing = std::make_unique<Drawing>(registry);
    // Room is made before the handle is registered, so running out of memory here leaves no
    // registered handle behind. If registering fails, the unique_ptr frees the drawing.
    drawings_.reserve(drawings_.size() + 1);  // the push_back below then cannot fail
    if (!registry.add(drawing.get())) return nullptr;
    drawings_.push_back(std::move(drawing));
    return drawings_.back().get();
}

bool Engine::delete_drawing(Drawing* drawing)
{
    const auto found = std::find_if(drawings_.begin(), drawings_.end(),
                                    [drawing](const auto& d) { return d.get() == drawing; });
    if (found == drawings_.end()) return false;
    // The handle is read from the drawing, so it has to be unregistered before erase() destroys
    // the object.
    registry.remove(drawing->handle);
    drawings_.erase(found);
    return true;
}

// Drawings go first, their handles before the objects, then the plug-ins, settings and event
// registrations. The registry object itself, views_changed and the text metrics are kept.
void Engine::reset()
{
    for (auto& drawing : drawings_) registry.remove(drawing->handle);
    drawings_.clear();
    plugins.unload();
    settings_ = PropertyBag();
    events = EventHub();
    initialised = false;
    config_folder.clear();
}

Drawing* Engine::drawing(PXHANDLE handle) const
{
    return registry.find_as<Drawing>(handle, HandleKind::Drawing);
}

TableObject* Engine::table_object(PXHANDLE handle, int kind) const
{
    auto* object = registry.find_as<TableObject>(handle, HandleKind::Table);
    // A handle of another table kind counts as not found. block() relies on this check for its
    // cast to Block.
    return object && object->kind == kind ? object : nullptr;
}

Block* Engine::block(PXHANDLE handle) const
{
    return static_cast<Block*>(table_object(handle, PX_OBJ_BLOCK));
}

Entity* Engine::entity(PXHANDLE handle) const
{
    return registry.find_as<Entity>(handle, HandleKind::Entity);
}

Vertex* Engine::vertex(PXHANDLE handle) const
{
    return registry.find_as<Vertex>(handle, HandleKind::Vertex);
}

Entity* Engine::add_entity(PXHANDLE block_handle, int type,
                           std::initializer_list<std::pair<int, Value>> values)
{
    Block* target = block(block_handle);
    if (!target) return nullptr;
    Drawing* drawing = target->drawing;
    PropertyBag props;
    props.put(PX_PROP_ENT_LAYER, HandleValue{drawing->current_layer->handle});
    props.put(PX_PROP_ENT_LINETYPE, HandleValue{drawing->by_layer->handle});
    if (type == PX_ENT_TEXT || type == PX_ENT_TEXTWIN)
        props.put(PX_PROP_TEXT_STYLE, HandleValue{drawing->current_style->handle});
    if (type == PX_ENT_MTEXT)
        props.put(PX_PROP_MTEXT_STYLE, HandleValue{drawing->current_style->handle});
    // The caller's values are put after the defaults, so a layer passed in values takes the place
    // of the current layer.
    for (const auto& [prop, value] : values) props.put(prop, value);
    return drawing->add_entity(target, type, std::move(props));
}

bool Engine::set_erased(Entity* entity, bool erased)
{
    // Setting the state it already has succeeds without raising an event.
    if (entity->erased == erased) return true;
    // Selection state and block handle are read before the change and the event; afterwards the
    // entity may be gone, so it is not used again.
    const bool was_selected = entity->selected;
    const PXHANDLE block_handle = entity->block->handle;
    if (erased)
        entity->drawing->erase(entity);
    else
        entity->drawing->bring_back(entity);
    raise_property_changed(entity, PX_PROP_ENT_ERASED);
    // The handler may have emptied or deleted the drawing.
    Block* still_there = block(block_handle);
    if (was_selected && still_there) raise_selection_changed(still_there, PX_SEL_PROGRAM);
    return true;
}

// Sends the number of entities selected at this moment. The result of deliver() is ignored, so a
// handler cannot veto the change here.
void Engine::raise_selection_changed(Block* block, int mode)
{
    events.deliver(events.selection, block->drawing->handle, mode,
                   static_cast<int>(block->selection.size()));
}

void Engine::raise_property_changed(Entity* entity, int prop)
{
    events.deliver(events.ent_prop, entity->drawing->handle, entity->handle, prop);
}

// Gives no value for an unknown handle, for a window, or for an engine setting that was never
// stored.
std::optional<Value> Engine::get(PXHANDLE handle, int prop)
{
    if (handle == 0) {
        const Value* stored = settings_.find(prop);
        return stored ? std::optional<Value>(*stored) : std::nullopt;
    }
    Object* object = registry.find(handle);
    if (!object) return std::nullopt;
    // handle_kind decides which static_cast is valid, so it must match the real type of the
    // registered object.
    switch (object->handle_kind) {
    case HandleKind::Drawing: return get_drawing_property(static_cast<Drawing*>(object), prop);
    case HandleKind::Table:
        return get_object_property(*this, static_cast<TableObject*>(object), prop);
    case HandleKind::Entity: return get_entity_property(*this, static_cast<Entity*>(object), prop);
    case HandleKind::Vertex: return get_vertex_property(static_cast<Vertex*>(object), prop);
    case HandleKind::Window: return std::nullopt;
    }
    return std::nullopt;
}

bool Engine::put(PXHANDLE handle, int prop, const Value& value)
{
    if (handle == 0) {
        // Engine-wide settings are stored without checking the property number or the type of the
        // value.
        settings_.put(prop, value);
        return true;
    }
    Object* object = registry.find(handle);
    if (!object) return false;
    switch (object->handle_kind) {
    case HandleKind::Drawing:
        return put_drawing_property(*this, static_cast<Drawing*>(object), prop, value);
    case HandleKind::Table:
        return put_object_property(*this, static_cast<TableObject*>(object), prop, value);
    case HandleKind::Entity:
        return put_entity_property(*this, static_cast<Entity*>(object), prop, value);
    case HandleKind::Vertex: return put_vertex_property(static_cast<Vertex*>(object), prop, value);
    case HandleKind::Window: return false;
    }
    return false;
}

std::optional<std::string> Engine::text_of(const Value& value) const
{
    const auto* handle = std::get_if<HandleValue>(&value);
    if (!handle) return value_as_text(value);
    const Object* object = registry.find(handle->handle);
    // A handle without an object gives empty text, while a drawing, vertex or window gives no
    // value at all.
    if (!object) return std::string();
    if (object->handle_kind == HandleKind::Table)
        return static_cast<const TableObject*>(object)->name;
    if (object->handle_kind == HandleKind::Entity)
        return hex_text(static_cast<const Entity*>(object)->id);
    return std::nullopt;
}

// Starts from Arial and the text's own width and oblique angle, then applies the style. Multiline
// text starts from 1 and 0, so its style alone decides. Without a style object the starting look
// is returned.
Engine::TextLook Engine::text_look(const Entity* text) const
{
    auto number = [](const PropertyBag& props, int prop, double fallback) {
        const Value* stored = props.find(prop);
        return stored ? value_as_float(*stored).value_or(fallback) : fallback;
    };
    const bool mtext = text->type == PX_ENT_MTEXT;
    TextLook look{"Arial", mtext ? 1.0 : number(text->props, PX_PROP_TEXT_WIDTH, 1.0),
                  mtext ? 0.0 : number(text->props, PX_PROP_TEXT_OBLIQUE, 0.0)};
    const Value* style = text->props.find(mtext ? PX_PROP_MTEXT_STYLE : PX_PROP_TEXT_STYLE);
    // The style property must hold a HandleValue; std::get throws for another type.
    const auto* object = style ? registry.find_as<TableObject>(std::get<HandleValue>(*style).handle,
                                                               HandleKind::Table)
                               : nullptr;
    if (!object) return look;
    if (const Value* font = object->props.find(PX_PROP_STYLE_FONT))
        if (const auto* name = std::get_if<std::string>(font); name && !name->empty()) look.font = *name;
    // Widths multiply and angles add: a text width of 1.5 with a style width of 0.8 gives 1.2, and
    // angles of 0.1 and 0.2 give 0.3 radians.
    look.width_factor *= number(object->props, PX_PROP_STYLE_WIDTH, 1.0);
    look.oblique += number(object->props, PX_PROP_STYLE_OBLIQUE, 0.0);
    return look;
}

// A missing string counts as empty, and a missing or non-numeric height as 1.
double Engine::text_extent(const Entity* text)
{
    const Value* string = text->props.find(PX_PROP_TEXT_STRING);
    const Value* height = text->props.find(PX_PROP_TEXT_HEIGHT);
    return text_width(string ? std::get<std::string>(*string) : std::string(), text_look(text),
                      height ? value_as_float(*height).value_or(1.0) : 1.0);
}

std::optional<Value> resolve_reference(const Engine& engine, const Drawing* drawing, int kind,
                                       const Value& value)
{
    const TableObject* object = nullptr;
    if (const auto* handle = std::get_if<HandleValue>(&value))
        object = engine.table_object(handle->handle, kind);
    else if (const auto* name = std::get_if<std::string>(&value))
        object = drawing->find_by_name(kind, *name);
    // A handle can belong to another drawing, so the owner is checked here; a value that is
    // neither handle nor text also ends here with no object.
    if (!object || object->drawing != drawing) return std::nullopt;
    // A name is stored as the handle of the object found, so the reference does not depend on the
    // name afterwards.
    return Value(HandleValue{object->handle});
}

}  // namespace planix
