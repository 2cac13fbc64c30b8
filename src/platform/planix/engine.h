// The one engine of the process: handles, drawings, engine-wide settings,
// events, text metrics and plug-ins. Used only on the calling thread.
#pragma once

#include "drawing.h"
#include "event_hub.h"
#include "handle_registry.h"
#include "plugin_host.h"
#include "text_metrics.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace planix {

class Engine {
public:
    static Engine& instance();

    Drawing* create_drawing();
    bool delete_drawing(Drawing* drawing);
    // Frees every drawing and plug-in; handles stay unique.
    void reset();

    Drawing* drawing(PXHANDLE handle) const;
    TableObject* table_object(PXHANDLE handle, int kind) const;
    Block* block(PXHANDLE handle) const;
    Entity* entity(PXHANDLE handle) const;
    Vertex* vertex(PXHANDLE handle) const;

    // A new entity with the drawing's current layer and style and these
    // first values, made whole or not at all (see Drawing::add_entity).
    // nullptr for a wrong block.
    Entity* add_entity(PXHANDLE block, int type,
                       std::initializer_list<std::pair<int, Value>> values = {});
    bool set_erased(Entity* entity, bool erased);
    // `mode` is PX_SEL_PROGRAM, PX_SEL_PICK or PX_SEL_WINDOW.
    void raise_selection_changed(Block* block, int mode);
    void raise_property_changed(Entity* entity, int prop);

    // Properties by id (see property modules); handle 0 = engine-wide.
    std::optional<Value> get(PXHANDLE handle, int prop);
    bool put(PXHANDLE handle, int prop, const Value& value);
    // A value as text; handles give the object's name or handle text.
    std::optional<std::string> text_of(const Value& value) const;

    // How a text (110, 111) or multiline text is drawn: its style's font, and
    // the style's width factor and oblique angle on top of the text's own.
    struct TextLook {
        std::string font;
        double width_factor = 1;
        double oblique = 0;  // radians
    };
    TextLook text_look(const Entity* text) const;
    double text_extent(const Entity* text);
    // Width of any text in a font whose em size is height (multiline texts).
    double text_width(const std::string& text, const TextLook& look, double height)
    {
        return metrics_.width(text, look.font, height, look.width_factor);
    }

    HandleRegistry registry;
    // Set by the window layer: repaints the windows that show the drawing.
    std::function<void(PXHANDLE drawing)> views_changed;
    EventHub events;
    PluginHost plugins;
    bool initialised = false;
    std::string config_folder;

private:
    Engine() = default;

    PropertyBag settings_;
    TextMetrics metrics_;
    std::vector<std::unique_ptr<Drawing>> drawings_;
};

// Property access of each object family (entity_properties.cpp,
// object_properties.cpp).
std::optional<Value> get_entity_property(Engine& engine, Entity* entity, int prop);
bool put_entity_property(Engine& engine, Entity* entity, int prop, const Value& value);
std::optional<Value> get_vertex_property(const Vertex* vertex, int prop);
bool put_vertex_property(Vertex* vertex, int prop, const Value& value);
std::optional<Value> get_object_property(Engine& engine, TableObject* object, int prop);
bool put_object_property(Engine& engine, TableObject* object, int prop, const Value& value);
std::optional<Value> get_drawing_property(Drawing* drawing, int prop);
bool put_drawing_property(Engine& engine, Drawing* drawing, int prop, const Value& value);
// A handle-typed value for a property that refers to objects of kind:
// a handle of that kind in the same drawing, or the name of one.
std::optional<Value> resolve_reference(const Engine& engine, const Drawing* drawing, int kind,
                                       const Value& value);

}  // namespace planix
