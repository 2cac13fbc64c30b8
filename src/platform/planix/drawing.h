// One drawing: its table objects, blocks, views and entities, the entity
// ids and the next free handle.
#pragma once

#include "handle_registry.h"
#include "objects.h"
#include "table_index.h"

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace planix {

class Drawing : public Object {
public:
    explicit Drawing(HandleRegistry& registry);
    ~Drawing() override;
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // Drops all content and makes the built-in objects again.
    void reset();

    const std::vector<std::unique_ptr<TableObject>>& objects(int kind) const;
    // The object listed after `object` in its kind, or nullptr.
    TableObject* next_object(const TableObject* object) const;
    // Names are compared without regard to the case of A to Z.
    TableObject* find_by_name(int kind, const std::string& name) const;
    // The first object in listing order with that handle number.
    TableObject* find_by_handle_number(int kind, int64_t number) const;
    bool name_free(int kind, const std::string& name) const;
    // Changes a name or handle number; the caller checks that the name is free.
    void rename(TableObject* object, const std::string& name);
    void set_handle_number(TableObject* object, int64_t number);

    // A new object joins the drawing whole or not at all: `fill` gives it its
    // first values before it joins, and memory running out on the way (an
    // exception) leaves the drawing as it was. nullptr for a name in use.
    template <class T>
    using Fill = std::function<void(T&)>;
    Layer* add_layer(const std::string& name, const Fill<Layer>& fill = {});
    Linetype* add_linetype(const std::string& name, const Fill<Linetype>& fill = {});
    TableObject* add_text_style(const std::string& name, const std::string& font);
    TableObject* add_dim_style(const std::string& name);
    Image* add_image(const std::string& name, const Fill<Image>& fill = {});
    Block* add_block(const std::string& name, bool user, const Fill<Block>& fill = {});
    View* view_of(const Block* block) const;

    // A new entity with these properties on top of the block, whole or not
    // at all as above; nullptr when no id is left.
    Entity* add_entity(Block* block, int type, PropertyBag props = {});
    Entity* entity_by_id(int64_t id) const;
    // Whether inserting `from` would draw `to` (directly or through nested
    // references); a reference back to its own block would never end.
    bool block_reaches(const Block* from, const Block* to) const;
    // Gives the entity another id; false when another entity holds it.
    bool change_entity_id(Entity* entity, int64_t id);
    // Keeps the next free handle above a handle now in use.
    void note_handle(int64_t number);
    int64_t next_handle() const { return next_handle_; }
    bool set_next_handle(int64_t number);

    void erase(Entity* entity);
    void bring_back(Entity* entity);
    void to_top(Entity* entity);
    void to_bottom(Entity* entity);
    bool select(Entity* entity);
    bool unselect(Entity* entity);
    bool clear_selection(Block* block);

    Vertex* add_vertex(Entity* polyline, Vertex* after, double x, double y);
    void delete_vertex(Vertex* vertex);
    // Index of the vertex in its polyline; walking the vertices in order
    // finds each one at once.
    static size_t vertex_position(Vertex* vertex);

    Layer* current_layer = nullptr;
    TableObject* current_style = nullptr;
    Layer* layer0 = nullptr;
    Linetype* continuous = nullptr;
    Linetype* by_layer = nullptr;
    Linetype* by_block = nullptr;
    TableObject* standard_style = nullptr;
    TableObject* standard_dim_style = nullptr;
    Block* model_block = nullptr;
    Block* paper_block = nullptr;
    View* model_view = nullptr;

private:
    template <class T>
    T* add_table_object(int kind, const std::string& name, const Fill<T>& fill = {});
    void make_built_in_objects();
    void release_all();
    // Exchanges the content (objects, entities, settings) with another
    // drawing, whose objects then point at it.
    void swap_content(Drawing& other) noexcept;
    void own_content() noexcept;

    HandleRegistry& registry_;
    std::array<std::vector<std::unique_ptr<TableObject>>, 8> tables_;
    std::array<TableIndex, 8> indexes_;  // by kind, as tables_
    std::vector<std::unique_ptr<Entity>> entities_;
    std::unordered_map<int64_t, Entity*> by_id_;
    int64_t next_handle_ = 1;
};

}  // namespace planix
