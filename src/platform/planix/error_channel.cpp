/*
 * Keeps a single last error, a code with a text in a fixed buffer, which the setters overwrite and
 * the getters read. A caught exception passes through record_current_exception, which finds its
 * type, derives a code and a cause from it and stores both together with the function's name.
 */
#include "error_channel.h"

#include <cstdio>

namespace planix {

namespace {

struct LastError {
    int code = PX_ERR_NONE;
    char text[512] = {};
};

LastError& last_error()
{
    static LastError error;
    return error;
}

// The code of an exception: memory that ran out or that was asked for in an
// impossible amount, an argument that the C++ inside refused, or anything
// else.
int code_of(const std::exception& e)
{
    if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e))
        return PX_ERR_NO_MEMORY;
    if (dynamic_cast<const std::invalid_argument*>(&e) || dynamic_cast<const std::out_of_range*>(&e)
        || dynamic_cast<const std::domain_error*>(&e))
        return PX_ERR_BAD_ARGUMENT;
    return PX_ERR_INTERNAL;
}

const char* cause_of(const std::exception& e)
{
    // Fixed texts stand in for what() here, so that a memory failure reads the same whichever
    // library threw it.
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "out of memory";
    if (dynamic_cast<const std::length_error*>(&e)) return "out of memory (an allocation too large)";
    return e.what();
}

}  // namespace

int last_error_code() { return last_error().code; }

// Points into the shared buffer, so the text changes with the next error recorded or cleared.
const char* last_error_text() { return last_error().text; }

void record_error(int code, const char* function, const char* cause) noexcept
{
    LastError& error = last_error();
    error.code = code;
    // snprintf cuts the text to the buffer, at most 511 characters and the closing zero.
    std::snprintf(error.text, sizeof error.text, "%s: %s", function, cause);
}

void set_error(int code, const char* text) noexcept
{
    LastError& error = last_error();
    error.code = code;
    std::snprintf(error.text, sizeof error.text, "%s", text);
}

void clear_error() noexcept
{
    LastError& error = last_error();
    error.code = PX_ERR_NONE;
    error.text[0] = '\0';
}

void record_current_exception(const char* function) noexcept
{
    try {
        // A bare throw raises the exception being handled again so that the clauses below can sort
        // it by type; with none being handled it would end the program.
        throw;
    } catch (const std::exception& e) {
        record_error(code_of(e), function, cause_of(e));
    } catch (...) {
        record_error(PX_ERR_INTERNAL, function, "unknown failure");
    }
}

}  // namespace planix
