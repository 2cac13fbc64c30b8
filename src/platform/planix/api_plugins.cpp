// Entry points: the file plug-ins and their interfaces.
#include "api_support.h"
#include "error_channel.h"

#include <cctype>

using namespace planix;

namespace {

// The returned pointer leads to an element of the engine's list, not to a copy made here, so use
// it at once and don't keep it while the list can change. A number outside the list gives null,
// which callers must test before reading a field.
const PluginHost::Plugin* plugin_at(int plugin)
{
    const auto& plugins = engine().plugins.plugins();
    // The sign is tested first, so the cast to size_t only sees numbers from 0 up. With 3
    // plug-ins, 0 to 2 pass, while -1 and 3 give null.
    if (plugin < 0 || static_cast<size_t>(plugin) >= plugins.size()) return nullptr;
    return &plugins[static_cast<size_t>(plugin)];
}

// Works like plugin_at on the interface list. An interface number is a position in that list and
// is unrelated to the number of its plug-in.
const PluginInterface* interface_at(int iface)
{
    const auto& interfaces = engine().plugins.interfaces();
    if (iface < 0 || static_cast<size_t>(iface) >= interfaces.size()) return nullptr;
    return &interfaces[static_cast<size_t>(iface)];
}

const SkippedPlugin* skipped_at(int index)
{
    const auto& skipped = engine().plugins.skipped();
    if (index < 0 || static_cast<size_t>(index) >= skipped.size()) return nullptr;
    return &skipped[static_cast<size_t>(index)];
}

// Compares without regard to case, byte by byte. "DXF" equals "dxf", but ".dxf" differs from "dxf"
// because the lengths are compared first. The casts to unsigned char are needed because
// std::tolower is undefined for negative char values.
bool same_extension(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The interface and its plug-in when it has the type and the drawing exists.
const PluginHost::Plugin* usable(int iface, int type, PXHANDLE drawing, const PluginInterface** found)
{
    *found = interface_at(iface);
    // *found may already be set when this returns null, for example on a wrong type, so callers
    // must judge by the returned plug-in and not by *found.
    if (!*found || (*found)->type != type || !engine().drawing(drawing)) return nullptr;
    return plugin_at((*found)->plugin);
}

// What a plug-in's import or export left: success clears what its own engine
// calls recorded on the way; a failure keeps the plug-in's reason, or the
// last failing call's, and is a plug-in failure when it gave none.
PXBOOL plugin_outcome(const char* function, bool done)
{
    if (done)
        clear_error();
    else if (last_error_code() == PX_ERR_NONE)
        record_error(PX_ERR_PLUGIN, function, "the plug-in reported failure");
    return done ? PX_TRUE : PX_FALSE;
}

}  // namespace

int pxPluginCount(void)
{
    // __func__ is passed from outside the lambda, where it still names the entry point; inside, it
    // would name the call operator.
    return guarded(__func__, int{0}, [&]() -> int {
        return static_cast<int>(engine().plugins.plugins().size());
    });
}

int pxPluginGetFile(int plugin, char* buffer, int size)
{
    return guarded(__func__, int{0}, [&]() -> int {
        const auto* p = plugin_at(plugin);
        return p ? copy_text(p->file, buffer, size) : 0;
    });
}

int pxPluginSetOption(int plugin, const char* key, const char* value)
{
    return guarded(__func__, int{0}, [&]() -> int {
        const auto* p = plugin_at(plugin);
        // The option function may be missing from a plug-in, so 0 covers both an unknown number
        // and a plug-in without options.
        if (!p || !p->set_option) return 0;
        // Both texts are temporaries that end with this statement, so the plug-in must copy what
        // it wants to keep. Null arguments reach it as empty texts.
        return p->set_option(text_arg(key).c_str(), text_arg(value).c_str());
    });
}

int pxPluginShowOptions(int plugin, void* parent)
{
    return guarded(__func__, int{0}, [&]() -> int {
        const auto* p = plugin_at(plugin);
        return p && p->dialog ? p->dialog(parent) : 0;
    });
}

// Skipped files are counted and numbered in their own list; their indexes are not plug-in numbers.
int pxPluginSkippedCount(void)
{
    return guarded(__func__, int{0}, [&]() -> int {
        return static_cast<int>(engine().plugins.skipped().size());
    });
}

int pxPluginSkippedFile(int index, char* buffer, int size)
{
    return guarded(__func__, int{0}, [&]() -> int {
        const auto* s = skipped_at(index);
        return s ? copy_text(s->file, buffer, size) : 0;
    });
}

int pxPluginSkippedReason(int index, char* buffer, int size)
{
    return guarded(__func__, int{0}, [&]() -> int {
        const auto* s = skipped_at(index);
        return s ? copy_text(s->reason, buffer, size) : 0;
    });
}

int pxIfaceCount(void)
{
    return guarded(__func__, int{0}, [&]() -> int {
        return static_cast<int>(engine().plugins.interfaces().size());
    });
}

int pxIfaceGetType(int iface)
{
    return guarded(__func__, int{0}, [&]() -> int {
        const auto* i = interface_at(iface);
        return i ? i->type : 0;
    });
}

// Failure gives -1 here, since 0 is the number of the first plug-in.
int pxIfaceGetPlugin(int iface)
{
    return guarded(__func__, int{-1}, [&]() -> int {
        const auto* i = interface_at(iface);
        return i ? i->plugin : -1;
    });
}

int pxIfaceGetName(int iface, char* buffer, int size)
{
    return guarded(__func__, int{0}, [&]() -> int {
        const auto* i = interface_at(iface);
        return i ? copy_text(i->name, buffer, size) : 0;
    });
}

int pxIfaceGetDescription(int iface, char* buffer, int size)
{
    return guarded(__func__, int{0}, [&]() -> int {
        const auto* i = interface_at(iface);
        return i ? copy_text(i->description, buffer, size) : 0;
    });
}

int pxIfaceGetFileExt(int iface, char* buffer, int size)
{
    return guarded(__func__, int{0}, [&]() -> int {
        const auto* i = interface_at(iface);
        return i ? copy_text(i->extension, buffer, size) : 0;
    });
}

int pxIfaceGetFilter(int iface, char* buffer, int size)
{
    return guarded(__func__, int{0}, [&]() -> int {
        const auto* i = interface_at(iface);
        return i ? copy_text(i->filter, buffer, size) : 0;
    });
}

// Returns the first match in list order, so a later interface with the same type and extension is
// not found this way. The result is the number that the other pxIface functions take. A null ext
// is compared as an empty text.
int pxIfaceFind(int type, const char* ext)
{
    return guarded(__func__, int{-1}, [&]() -> int {
        const auto& interfaces = engine().plugins.interfaces();
        for (size_t i = 0; i < interfaces.size(); ++i)
            if (interfaces[i].type == type && same_extension(interfaces[i].extension, text_arg(ext)))
                return static_cast<int>(i);
        return -1;
    });
}

PXBOOL pxIfaceImport(int iface, PXHANDLE drawing, const char* file)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        const PluginInterface* i = nullptr;
        const auto* p = usable(iface, PX_IFACE_IMPORT, drawing, &i);
        if (!p) return PX_FALSE;
        // The plug-in receives i->index, the value stored with the interface, and not the caller's
        // iface number. The function name is spelled out because __func__ inside the lambda would
        // not give it.
        return plugin_outcome("pxIfaceImport", p->import(i->index, drawing, text_arg(file).c_str(), 0, 0) != 0);
    });
}

PXBOOL pxIfaceExport(int iface, PXHANDLE drawing, const char* file)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        const PluginInterface* i = nullptr;
        const auto* p = usable(iface, PX_IFACE_EXPORT, drawing, &i);
        // A refusal here bypasses plugin_outcome, so the plug-in is not called and no plug-in
        // failure is recorded for it.
        if (!p) return PX_FALSE;
        return plugin_outcome("pxIfaceExport", p->export_(i->index, drawing, text_arg(file).c_str(), 0, 0, 0, 0) != 0);
    });
}
