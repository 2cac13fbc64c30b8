// The registered event handlers and their synchronous delivery with veto.
#pragma once

#include "planix.h"

namespace planix {

// The handler's type and the user pointer that it gets back as its first argument; a null handler
// means nobody listens.
template <class Handler>
struct Registration {
    Handler handler = nullptr;
    void* user = nullptr;
};

class EventHub {
public:
    Registration<PXEVENT_ADDENTITY> add_entity;
    Registration<PXEVENT_ENTMOVE> ent_move;
    Registration<PXEVENT_ENTPROP> ent_prop;
    Registration<PXEVENT_GRIPMOVE> grip_move;
    Registration<PXEVENT_SELECTION> selection;
    Registration<PXEVENT_MOUSE> mouse_down;
    Registration<PXEVENT_MOUSE> mouse_up;
    Registration<PXEVENT_MOUSE> mouse_move;
    Registration<PXEVENT_MOUSE> mouse_dbl_clk;
    Registration<PXEVENT_KEY> key_down;

    // Calls the handler, if any; true when it vetoed the default action.
    template <class Handler, class... Args>
    bool deliver(const Registration<Handler>& registration, Args... args)
    {
        if (!registration.handler) return false;
        // A handler can cause a further event, so deliver may run inside deliver. The outer state
        // waits in these locals and is put back afterwards, which keeps an inner veto from
        // counting for the outer event.
        const int outer_code = return_code_;
        const bool outer_inside = inside_handler_;
        // Starting from 0 lets the default action go ahead when the handler sets nothing; any
        // other code vetoes.
        return_code_ = 0;
        inside_handler_ = true;
        registration.handler(registration.user, args...);
        const bool vetoed = return_code_ != 0;
        return_code_ = outer_code;
        inside_handler_ = outer_inside;
        return vetoed;
    }

    void set_return_code(int code)
    {
        // A code set while no handler runs is dropped.
        if (inside_handler_) return_code_ = code;
    }

private:
    int return_code_ = 0;
    bool inside_handler_ = false;
};

}  // namespace planix
