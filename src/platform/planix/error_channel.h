// The engine's error channel: every px... entry point runs its body through
// guarded(), which turns what the C++ inside throws into the entry point's
// failure value and a last error (code and text) that pxGetLastError
// returns. Nothing thrown ever crosses the C interface.
#pragma once

#include "planix.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace planix {

// The last error: a code of planix.h (PX_ERR_...) and its text.
int last_error_code();
const char* last_error_text();
// Records a failure of the entry point `function`, with its cause. Takes no
// memory of its own, so it works while memory runs out.
void record_error(int code, const char* function, const char* cause) noexcept;
void clear_error() noexcept;
// Sets the last error as given (a plug-in's own failure).
void set_error(int code, const char* text) noexcept;

// Records the exception being handled (inside a catch block).
void record_current_exception(const char* function) noexcept;

// Runs the body of the entry point `function` (pass __func__): the last
// error is cleared, then the body's result returned; when the body throws,
// the exception becomes the last error and `failure` is returned.
template <class Result, class Body>
Result guarded(const char* function, Result failure, Body&& body) noexcept
{
    clear_error();
    try {
        return static_cast<Result>(body());
    } catch (...) {
        record_current_exception(function);
    }
    return failure;
}

// The same for an entry point without a result.
template <class Body>
void guarded(const char* function, Body&& body) noexcept
{
    clear_error();
    try {
        body();
    } catch (...) {
        record_current_exception(function);
    }
}

}  // namespace planix
