// Entry points: engine life (initialise, uninitialise) and the text copy
// shared by every call that returns a text.
#include "api_support.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>

using namespace planix;

int planix::copy_text(const std::string& text, char* buffer, int size)
{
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
    Engine& e = engine();
    if (e.initialised) return PX_FALSE;
    std::error_code error;
    const std::string folder = text_arg(config_folder);
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) return PX_FALSE;
    e.config_folder = folder;
    e.plugins.load_folders(plugin_folders(), folder);
    e.initialised = true;
    return PX_TRUE;
}

void pxUninitialize(void) { engine().reset(); }
