// The objects of a drawing: table objects, blocks, views, entities, vertices.
#pragma once

#include "colour.h"
#include "value.h"

#include <QImage>

#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace planix {

class Drawing;
struct Block;

// What a handle stands for; table objects use the PX_OBJ_... numbers. Windows
// are the drawing windows of the window layer; they have no properties.
enum class HandleKind { Drawing, Table, Entity, Vertex, Window };

// Stored values by property id; few per object, so a short list.
class PropertyBag {
public:
    const Value* find(int id) const;
    void put(int id, Value value);
    // Puts several values at once: all of them, or (memory running out)
    // none.
    void put_all(std::initializer_list<std::pair<int, Value>> values);

private:
    std::vector<std::pair<int, Value>> values_;
};

struct Object {
    virtual ~Object() = default;
    PXHANDLE handle = 0;
    HandleKind handle_kind = HandleKind::Table;
    Drawing* drawing = nullptr;
    PropertyBag props;
};

struct TableObject : Object {
    int kind = 0;  // PX_OBJ_...
    // Name and handle number are changed only through the drawing
    // (Drawing::rename, Drawing::set_handle_number), which keeps its
    // look-ups by them true.
    std::string name;
    int64_t handle_number = 0;  // from the handle text; 0 = none
    size_t position = 0;        // place in the listing of its kind
};

struct Layer : TableObject {
    Colour colour = Colour::from_index(7);
    Colour colour2 = Colour::from_index(7);
};

struct Linetype : TableObject {
    std::string pattern;
    std::vector<double> dashes;  // from the pattern
    void set_pattern(const std::string& text);
};

struct Image : TableObject {
    std::string file;
    QImage picture;
};

struct Entity;

struct Block : TableObject {
    bool user = false;  // made by pxDrwAddBlock
    std::list<Entity*> order;  // listed entities, bottom first
    std::list<Entity*> selection;  // in the order of selecting
    std::vector<Entity*> block_refs;  // its block references, erased ones too
};

struct View : TableObject {
    Block* block = nullptr;
};

struct Vertex : Object {
    Entity* polyline = nullptr;
    double x = 0, y = 0, z = 0, width0 = 0, width1 = 0, bulge = 0;
    size_t position_hint = 0;  // where it was last found in polyline->vertices
};

struct Entity : Object {
    int type = 0;  // PX_ENT_...
    Block* block = nullptr;
    int64_t id = 0;
    bool erased = false;
    bool selected = false;
    Colour colour;
    Colour colour2;
    std::list<Entity*>::iterator position;  // in block->order while not erased
    std::list<Entity*>::iterator selection_position;  // in block->selection while selected
    std::vector<std::unique_ptr<Vertex>> vertices;  // polylines only
};

}  // namespace planix
