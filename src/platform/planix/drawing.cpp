/*
 * Keeps the content of one drawing consistent: tables_ and entities_ own the objects, while the
 * indexes, the id map and the handle registry only point at them. An addition enters all of these
 * and undoes the earlier steps when a later one fails; release_all takes the handles out of the
 * registry before the objects go. Erased entities stay owned and leave only their block's order
 * and selection, so they can come back. The built-in objects come from the same add methods, and
 * reset builds a second drawing and swaps content with it.
 */
#include "drawing.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <list>
#include <unordered_set>

namespace planix {

namespace {

bool valid_kind(int kind) { return kind >= PX_OBJ_LAYER && kind <= PX_OBJ_VIEW; }

// Room for one more element, so that the push_back or insert that follows
// cannot fail; grows as push_back would.
template <class Vector>
void make_room(Vector& v)
{
    // A full vector doubles, 8 to 16 to 32, because reserving just one more place each time would
    // copy the whole list at every addition.
    if (v.size() == v.capacity()) v.reserve(v.empty() ? 8 : 2 * v.size());
}

constexpr int64_t largest_id = std::numeric_limits<int>::max();

}  // namespace

Drawing::Drawing(HandleRegistry& registry) : registry_(registry)
{
    handle_kind = HandleKind::Drawing;
    drawing = this;
    try {
        make_built_in_objects();
    } catch (...) {
        release_all();  // the destructor of a drawing never made does not run
        throw;
    }
}

Drawing::~Drawing() { release_all(); }

void Drawing::reset()
{
    // The new content is made aside, so that a failure leaves the old one.
    Drawing fresh(registry_);
    // The old content now belongs to fresh, whose destructor takes it out of the registry. This
    // drawing keeps its own handle, but handles of its former objects no longer lead anywhere.
    swap_content(fresh);
}

void Drawing::swap_content(Drawing& other) noexcept
{
    std::swap(props, other.props);
    std::swap(tables_, other.tables_);
    std::swap(indexes_, other.indexes_);
    std::swap(entities_, other.entities_);
    std::swap(by_id_, other.by_id_);
    std::swap(next_handle_, other.next_handle_);
    std::swap(current_layer, other.current_layer);
    std::swap(current_style, other.current_style);
    std::swap(layer0, other.layer0);
    std::swap(continuous, other.continuous);
    std::swap(by_layer, other.by_layer);
    std::swap(by_block, other.by_block);
    std::swap(standard_style, other.standard_style);
    std::swap(standard_dim_style, other.standard_dim_style);
    std::swap(model_block, other.model_block);
    std::swap(paper_block, other.paper_block);
    std::swap(model_view, other.model_view);
    // The objects still point at the drawing they came from, so both sides are corrected before
    // either is used or destroyed.
    own_content();
    other.own_content();
}

void Drawing::own_content() noexcept
{
    for (auto& list : tables_)
        for (auto& object : list) object->drawing = this;
    for (auto& entity : entities_) {
        entity->drawing = this;
        for (auto& vertex : entity->vertices) vertex->drawing = this;
    }
}

void Drawing::release_all()
{
    // Handles are read from the objects, so each one is removed from the registry while its object
    // still exists. Vertices go with their entity, which owns them.
    for (auto& entity : entities_) {
        for (auto& vertex : entity->vertices) registry_.remove(vertex->handle);
        registry_.remove(entity->handle);
    }
    entities_.clear();
    by_id_.clear();
    for (auto& list : tables_) {
        for (auto& object : list) registry_.remove(object->handle);
        list.clear();
    }
    for (auto& index : indexes_) index.clear();
}

void Drawing::make_built_in_objects()
{
    layer0 = add_layer("0");
    continuous = add_linetype("Continuous");
    by_layer = add_linetype("ByLayer");
    by_block = add_linetype("ByBlock");
    standard_style = add_text_style("Standard", "Arial");
    standard_dim_style = add_dim_style("Standard");
    model_block = add_block("*Model_Space", false);
    paper_block = add_block("*Paper_Space", false);
    // The view exists by now because add_block makes it together with the model block.
    model_view = view_of(model_block);
    current_layer = layer0;
    current_style = standard_style;
}

const std::vector<std::unique_ptr<TableObject>>& Drawing::objects(int kind) const
{
    // A reference is returned, so the empty list for an unknown kind has to outlive the call.
    static const std::vector<std::unique_ptr<TableObject>> none;
    if (!valid_kind(kind)) return none;
    return tables_[static_cast<size_t>(kind)];
}

TableObject* Drawing::next_object(const TableObject* object) const
{
    const auto& list = objects(object->kind);
    const size_t next = object->position + 1;
    return next < list.size() ? list[next].get() : nullptr;
}

TableObject* Drawing::find_by_name(int kind, const std::string& name) const
{
    return valid_kind(kind) ? indexes_[static_cast<size_t>(kind)].by_name(name) : nullptr;
}

TableObject* Drawing::find_by_handle_number(int kind, int64_t number) const
{
    if (number <= 0 || !valid_kind(kind)) return nullptr;
    return indexes_[static_cast<size_t>(kind)].by_handle_number(number);
}

void Drawing::rename(TableObject* object, const std::string& name)
{
    // The copy is the step that may run out of memory, so it comes before the index changes; the
    // swap at the end cannot fail. The index is called while the object still carries its old
    // name.
    std::string copy = name;
    indexes_[static_cast<size_t>(object->kind)].rename(object, name);
    object->name.swap(copy);
}

void Drawing::set_handle_number(TableObject* object, int64_t number)
{
    // As in rename, the index is told first, while the object still holds the old number.
    indexes_[static_cast<size_t>(object->kind)].renumber(object, number);
    object->handle_number = number;
}

bool Drawing::name_free(int kind, const std::string& name) const
{
    return !name.empty() && !find_by_name(kind, name);
}

template <class T>
T* Drawing::add_table_object(int kind, const std::string& name, const Fill<T>& fill)
{
    if (!name_free(kind, name)) return nullptr;
    auto object = std::make_unique<T>();
    object->kind = kind;
    object->name = name;
    object->drawing = this;
    if (fill) fill(*object);
    auto& list = tables_[static_cast<size_t>(kind)];
    TableIndex& index = indexes_[static_cast<size_t>(kind)];
    make_room(list);
    // The position is the slot that push_back fills below; next_object relies on it to step
    // through the list without a search.
    object->position = list.size();
    if (!registry_.add(object.get())) return nullptr;
    try {
        index.add(object.get());
    } catch (...) {
        // Without this the registry would keep pointing at an object that is destroyed as the
        // exception passes.
        registry_.remove(object->handle);
        throw;
    }
    list.push_back(std::move(object));
    return static_cast<T*>(list.back().get());
}

Layer* Drawing::add_layer(const std::string& name, const Fill<Layer>& fill)
{
    return add_table_object<Layer>(PX_OBJ_LAYER, name, fill);
}

Linetype* Drawing::add_linetype(const std::string& name, const Fill<Linetype>& fill)
{
    return add_table_object<Linetype>(PX_OBJ_LINETYPE, name, fill);
}

TableObject* Drawing::add_text_style(const std::string& name, const std::string& font)
{
    return add_table_object<TableObject>(PX_OBJ_TEXTSTYLE, name, [&](TableObject& style) {
        style.props.put(PX_PROP_STYLE_FONT, font);
        style.props.put(PX_PROP_STYLE_FONTFILE, font);
    });
}

TableObject* Drawing::add_dim_style(const std::string& name)
{
    return add_table_object<TableObject>(PX_OBJ_DIMSTYLE, name);
}

Image* Drawing::add_image(const std::string& name, const Fill<Image>& fill)
{
    return add_table_object<Image>(PX_OBJ_IMAGE, name, fill);
}

Block* Drawing::add_block(const std::string& name, bool user, const Fill<Block>& fill)
{
    // The user flag is set before the caller's fill runs, so fill can see it or change it.
    Block* block = add_table_object<Block>(PX_OBJ_BLOCK, name, [&](Block& b) {
        b.user = user;
        if (fill) fill(b);
    });
    if (!block) return nullptr;
    // Only while the built-in objects are made (a failure there leaves no drawing).
    if (!user && block->name == "*Model_Space") {
        View* view = add_table_object<View>(PX_OBJ_VIEW, "*Active");
        if (view) view->block = block;
    }
    return block;
}

View* Drawing::view_of(const Block* block) const
{
    for (const auto& object : objects(PX_OBJ_VIEW)) {
        auto* view = static_cast<View*>(object.get());
        if (view->block == block) return view;
    }
    return nullptr;
}

Entity* Drawing::add_entity(Block* block, int type, PropertyBag props)
{
    // next_handle_ may stand one above the largest id, which means that the ids are used up.
    if (next_handle_ > largest_id) return nullptr;
    auto entity = std::make_unique<Entity>();
    entity->handle_kind = HandleKind::Entity;
    entity->drawing = this;
    entity->type = type;
    entity->block = block;
    entity->id = next_handle_;
    entity->props = std::move(props);
    // Everything that may fail comes first; joining the drawing cannot.
    std::list<Entity*> place{entity.get()};
    make_room(entities_);
    if (type == PX_ENT_BLOCKREF) make_room(block->block_refs);
    // The id is free because next_handle_ stays above the ids given out or noted.
    by_id_.emplace(entity->id, entity.get());
    PXHANDLE handle = 0;
    try {
        handle = registry_.add(entity.get());
    } catch (...) {
        by_id_.erase(entity->id);
        throw;
    }
    if (!handle) {
        by_id_.erase(entity->id);
        return nullptr;
    }
    // Counted only once nothing can fail any more, so a failed addition uses up no id.
    ++next_handle_;
    block->order.splice(block->order.end(), place);
    entity->position = std::prev(block->order.end());
    if (type == PX_ENT_BLOCKREF) block->block_refs.push_back(entity.get());
    entities_.push_back(std::move(entity));
    return entities_.back().get();
}

Entity* Drawing::entity_by_id(int64_t id) const
{
    const auto found = by_id_.find(id);
    return found == by_id_.end() ? nullptr : found->second;
}

bool Drawing::block_reaches(const Block* from, const Block* to) const
{
    // Walks the nested references with a stack of its own. If A holds a reference to B,
    // block_reaches(A, B) is true, so B must not receive a reference to A. A block reaches itself
    // at once. Erased references stay in block_refs and count too, since bring_back may restore
    // them.
    std::vector<const Block*> pending{from};
    std::unordered_set<const Block*> seen;
    while (!pending.empty()) {
        const Block* block = pending.back();
        pending.pop_back();
        if (block == to) return true;
        // A block used many times is followed once, which also ends the walk if the references
        // form a ring.
        if (!seen.insert(block).second) continue;
        for (const Entity* reference : block->block_refs) {
            const Value* target = reference->props.find(PX_PROP_INSERT_BLOCK);
            if (!target) continue;
            const auto* inserted = registry_.find_as<Block>(std::get<HandleValue>(*target).handle,
                                                            HandleKind::Table);
            if (inserted) pending.push_back(inserted);
        }
    }
    return false;
}

bool Drawing::change_entity_id(Entity* entity, int64_t id)
{
    if (id <= 0 || id > largest_id) return false;
    if (id == entity->id) return true;
    // The new id is claimed before the old one is given up, so an id in use leaves the entity as
    // it was.
    if (!by_id_.emplace(id, entity).second) return false;
    by_id_.erase(entity->id);
    entity->id = id;
    note_handle(id);
    return true;
}

void Drawing::note_handle(int64_t number)
{
    // Id 2147483647 moves the counter to 2147483648, its highest value, at which add_entity
    // refuses.
    if (number >= next_handle_) next_handle_ = std::min(number + 1, largest_id + 1);
}

bool Drawing::set_next_handle(int64_t number)
{
    // The counter never moves down, as that could hand out an id already in use.
    if (number < next_handle_ || number > largest_id + 1) return false;
    next_handle_ = number;
    return true;
}

void Drawing::erase(Entity* entity)
{
    // The entity keeps its id, handle and properties. Its position is a dead iterator from here
    // until bring_back sets a new one, so an erased entity must not be erased again or moved to
    // top or bottom.
    unselect(entity);
    entity->block->order.erase(entity->position);
    entity->erased = true;
}

void Drawing::bring_back(Entity* entity)
{
    // It returns on top of its block, not at its former place in the order.
    entity->position = entity->block->order.insert(entity->block->order.end(), entity);
    entity->erased = false;
}

void Drawing::to_top(Entity* entity)
{
    auto& order = entity->block->order;
    // Splicing within one list moves the node itself, so the stored position stays valid.
    order.splice(order.end(), order, entity->position);
}

void Drawing::to_bottom(Entity* entity)
{
    auto& order = entity->block->order;
    order.splice(order.begin(), order, entity->position);
}

bool Drawing::select(Entity* entity)
{
    if (entity->selected || entity->erased) return false;
    auto& selection = entity->block->selection;
    // The iterator is kept so that unselect can take the entity out without searching the
    // selection.
    entity->selection_position = selection.insert(selection.end(), entity);
    entity->selected = true;
    return true;
}

bool Drawing::unselect(Entity* entity)
{
    if (!entity->selected) return false;
    entity->selected = false;
    entity->block->selection.erase(entity->selection_position);
    return true;
}

bool Drawing::clear_selection(Block* block)
{
    if (block->selection.empty()) return false;
    // The flags are cleared while the list still tells which entities carry them.
    for (Entity* entity : block->selection) entity->selected = false;
    block->selection.clear();
    return true;
}

Vertex* Drawing::add_vertex(Entity* polyline, Vertex* after, double x, double y)
{
    auto vertex = std::make_unique<Vertex>();
    vertex->handle_kind = HandleKind::Vertex;
    vertex->drawing = this;
    vertex->polyline = polyline;
    vertex->x = x;
    vertex->y = y;
    auto& list = polyline->vertices;
    make_room(list);  // the insert below then cannot fail
    if (!registry_.add(vertex.get())) return nullptr;
    // Without a vertex to follow, the new one goes to the end.
    const size_t place = after ? vertex_position(after) + 1 : list.size();
    vertex->position_hint = place;
    return list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), std::move(vertex))->get();
}

void Drawing::delete_vertex(Vertex* vertex)
{
    auto& list = vertex->polyline->vertices;
    const size_t place = vertex_position(vertex);
    registry_.remove(vertex->handle);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(place));
}

size_t Drawing::vertex_position(Vertex* vertex)
{
    // The hint is only a guess: inserting a vertex at 2 moves the one with hint 2 to place 3. The
    // check then fails, and a search finds and stores 3. The vertex must be in its polyline.
    const auto& list = vertex->polyline->vertices;
    if (vertex->position_hint < list.size() && list[vertex->position_hint].get() == vertex)
        return vertex->position_hint;
    const auto found = std::find_if(list.begin(), list.end(),
                                    [vertex](const auto& v) { return v.get() == vertex; });
    vertex->position_hint = static_cast<size_t>(found - list.begin());
    return vertex->position_hint;
}

}  // namespace planix
