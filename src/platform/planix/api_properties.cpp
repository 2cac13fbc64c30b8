// Entry points: properties by id and the event registrations.
#include "api_support.h"
#include "error_channel.h"

#include <cmath>
#include <limits>

using namespace planix;

namespace {

// The text of a property: handle texts for entity ids and the next free
// handle, names for object references.
std::optional<std::string> property_text(PXHANDLE object, int prop)
{
    const auto value = engine().get(object, prop);
    if (!value) return std::nullopt;
    // Both the property and the kind of object must match before the number is written as a
    // handle; otherwise text_of chooses the form.
    const bool handle_number = (prop == PX_PROP_ENT_ID && engine().entity(object))
                               || (prop == PX_PROP_DRW_HANDSEED && engine().drawing(object));
    // std::get throws when the value holds another type, so these two properties must be kept as
    // int64_t.
    if (handle_number) return hex_text(std::get<int64_t>(*value));
    return engine().text_of(*value);
}

}  // namespace

// Gives 0 for a missing property, for a value with no integer reading and for one outside the
// range of int. A caller cannot tell these from a stored 0.
int pxPropGetInt(PXHANDLE object, int prop)
{
    return guarded(__func__, int{0}, [&]() -> int {
        const auto value = engine().get(object, prop);
        const auto number = value ? value_as_int(*value) : std::nullopt;
        // The range is checked while the number is still wide: 3000000000 gives 0 instead of a
        // wrapped negative number.
        if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
            return 0;
        return static_cast<int>(*number);
    });
}

double pxPropGetFloat(PXHANDLE object, int prop)
{
    return guarded(__func__, double{0.0}, [&]() -> double {
        const auto value = engine().get(object, prop);
        return value ? value_as_float(*value).value_or(0.0) : 0.0;
    });
}

PXBOOL pxPropGetBool(PXHANDLE object, int prop)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        const auto value = engine().get(object, prop);
        // && binds tighter than ?:, so the whole condition chooses the result, and a missing or
        // unconvertible value gives PX_FALSE.
        return value && value_as_bool(*value).value_or(false) ? PX_TRUE : PX_FALSE;
    });
}

// Goes through property_text, so properties of other types can be read as text too.
int pxPropGetStr(PXHANDLE object, int prop, char* buffer, int size)
{
    return guarded(__func__, int{0}, [&]() -> int {
        const auto text = property_text(object, prop);
        return text ? copy_text(*text, buffer, size) : 0;
    });
}

PXHANDLE pxPropGetHandle(PXHANDLE object, int prop)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        const auto value = engine().get(object, prop);
        // get_if yields null when the value is of another type, so a plain integer is not turned
        // into a handle; the result is then 0.
        const auto* handle = value ? std::get_if<HandleValue>(&*value) : nullptr;
        return handle ? handle->handle : 0;
    });
}

PXBOOL pxPropPutInt(PXHANDLE object, int prop, int value)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        // Widened to int64_t, the integer type that the getters read back.
        return engine().put(object, prop, Value(int64_t{value}));
    });
}

PXBOOL pxPropPutFloat(PXHANDLE object, int prop, double value)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        // Infinities and NaN are refused before the engine sees them, so the property keeps its
        // old value.
        return std::isfinite(value) && engine().put(object, prop, Value(value));
    });
}

PXBOOL pxPropPutBool(PXHANDLE object, int prop, PXBOOL value)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        // Nonzero numbers all count as true: 2 is stored the same as 1.
        return engine().put(object, prop, Value(value != 0));
    });
}

PXBOOL pxPropPutStr(PXHANDLE object, int prop, const char* value)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        // A null pointer is passed on as an empty text; it does not mean "leave unchanged".
        return engine().put(object, prop, Value(text_arg(value)));
    });
}

PXBOOL pxPropPutHandle(PXHANDLE object, int prop, PXHANDLE value)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        // The wrapper keeps a handle distinct from an integer, which pxPropGetHandle relies on
        // when reading.
        return engine().put(object, prop, Value(HandleValue{value}));
    });
}

// There is one slot for this event, so a new registration replaces the earlier handler and its
// user pointer together. Only the pointer is stored: what user points to stays the caller's and
// must outlive the registration. The registrations below follow the same rules, with a slot for
// each event.
void pxOnEventAddEntity(PXEVENT_ADDENTITY handler, void* user)
{
    guarded(__func__, [&] {
        engine().events.add_entity = {handler, user};
    });
}

void pxOnEventEntMove(PXEVENT_ENTMOVE handler, void* user)
{
    guarded(__func__, [&] {
        engine().events.ent_move = {handler, user};
    });
}

void pxOnEventEntProp(PXEVENT_ENTPROP handler, void* user)
{
    guarded(__func__, [&] {
        engine().events.ent_prop = {handler, user};
    });
}

void pxOnEventGripMove(PXEVENT_GRIPMOVE handler, void* user)
{
    guarded(__func__, [&] {
        engine().events.grip_move = {handler, user};
    });
}

void pxOnEventSelection(PXEVENT_SELECTION handler, void* user)
{
    guarded(__func__, [&] {
        engine().events.selection = {handler, user};
    });
}

// The four mouse registrations share one handler type but fill separate slots. One function can
// serve several of them and be given a different user pointer for each.
void pxOnEventMouseDown(PXEVENT_MOUSE handler, void* user)
{
    guarded(__func__, [&] {
        engine().events.mouse_down = {handler, user};
    });
}

void pxOnEventMouseUp(PXEVENT_MOUSE handler, void* user)
{
    guarded(__func__, [&] {
        engine().events.mouse_up = {handler, user};
    });
}

void pxOnEventMouseMove(PXEVENT_MOUSE handler, void* user)
{
    guarded(__func__, [&] {
        engine().events.mouse_move = {handler, user};
    });
}

void pxOnEventMouseDblClk(PXEVENT_MOUSE handler, void* user)
{
    guarded(__func__, [&] {
        engine().events.mouse_dbl_clk = {handler, user};
    });
}

void pxOnEventKeyDown(PXEVENT_KEY handler, void* user)
{
    guarded(__func__, [&] {
        engine().events.key_down = {handler, user};
    });
}

// The code goes to the events object shared by the handlers above; it is not tied to one handler
// or window.
void pxEventReturnCode(int code)
{
    guarded(__func__, [&] {
        engine().events.set_return_code(code);
    });
}
