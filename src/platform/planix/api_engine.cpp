// Entry points: engine life (initialise, uninitialise), version, the last
// error, and the text copy shared by every call that returns a text.
#include "api_support.h"
#include "error_channel.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>

using namespace planix;

// Returns the size the whole text needs, terminator included, however much was copied. A caller
// can ask with a null buffer, allocate and call again: "abcdef" into a buffer of 4 stores "abc"
// and a terminator and returns 7.
int planix::copy_text(const std::string& text, char* buffer, int size)
{
    // Keeps the size plus terminator within an int; a longer text returns 0 and leaves the buffer
    // untouched.
    if (text.size() >= static_cast<size_t>(std::numeric_limits<int>::max())) return 0;
    const int needed = static_cast<int>(text.size()) + 1;
    if (buffer && size > 0) {
        const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, text.data(), count);
        buffer[count] = '\0';
    }
    return needed;
}

PXBOOL pxInitialize(const char* config_folder)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        Engine& e = engine();
        if (e.initialised) return PX_FALSE;
        std::error_code error;
        std::string folder = text_arg(config_folder);
        // With an empty folder name nothing is created and the error stays clear, so the start
        // goes on.
        if (!folder.empty()) std::filesystem::create_directories(folder, error);
        if (error) return PX_FALSE;
        try {
            e.plugins.load_folders(plugin_folders(), folder);
        } catch (...) {
            e.plugins.unload();  // no half-loaded plug-ins: a later call starts afresh
            throw;
        }
        // The flag and the folder are set only after the plug-ins have loaded, so a failed start
        // can be repeated.
        e.config_folder.swap(folder);
        e.initialised = true;
        return PX_TRUE;
    });
}

void pxUninitialize(void)
{
    guarded(__func__, [&] {
        engine().reset();
    });
}

int pxGetVersion(void)
{
    return guarded(__func__, 0, [] { return PX_VERSION; });
}

// Null text or a size of 0 asks for the code alone; a text that is too long is cut and still
// terminated.
int pxGetLastError(char* text, int size)
{
    const char* last = last_error_text();
    if (text && size > 0) {
        const size_t count = std::min(std::strlen(last), static_cast<size_t>(size - 1));
        std::memcpy(text, last, count);
        text[count] = '\0';
    }
    return last_error_code();
}

void pxSetLastError(int code, const char* text)
{
    set_error(code, text ? text : "");
}
