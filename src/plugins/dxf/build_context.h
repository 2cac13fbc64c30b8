#pragma once

// What the drawing builder carries while it fills one drawing: the drawing,
// the handle texts that its objects get and the first error of the engine.

#include "planix.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace kestrel {

class BuildContext {
public:
    BuildContext(PXHANDLE drawing, std::uint64_t handle_max);

    // The handle text of a DXF handle: the handle itself when every handle
    // of the document fits the engine's ids (below 2^31). A document with
    // larger handles (they may use all 64 bits) has them renumbered from 1
    // in the order they are asked for, the same handle always getting the
    // same number: a handle beyond the ids would move the drawing's next
    // free handle past the last id and leave no room for any entity.
    std::string handle_text(std::uint64_t handle);

    // The object of a kind with the handle text of a DXF handle, or 0.
    PXHANDLE object(int kind, std::uint64_t handle);

    // The result of the engine call just made. A call that failed with an
    // error of the engine, rather than refusing what it was given, fails the
    // build; the first such error is kept.
    template <class T>
    T checked(T result)
    {
        note_engine_error();
        return result;
    }
    bool failed() const { return error_code_ != PX_ERR_NONE; }
    // Makes the kept error the engine's last error again.
    void pass_on_error() const;

    const PXHANDLE drawing;

private:
    void note_engine_error();

    const bool renumber_;
    std::unordered_map<std::uint64_t, std::uint64_t> numbers_;
    int error_code_ = PX_ERR_NONE;
    std::array<char, 256> error_text_{};
};

} // namespace kestrel
