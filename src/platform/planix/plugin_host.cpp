/*
 * Finds plug-in libraries in a list of folders, loads them with dlopen and records what they
 * offer. plugin_folders() works out where to look, load_folders() turns each folder into a sorted
 * list of files, and load_file() takes one file through the checks. A file ends up in plugins_,
 * with its interfaces in interfaces_, or in skipped_ with a reason. Interfaces refer to their
 * plug-in by position, so the two lists must be filled and cleared together.
 */
#include "plugin_host.h"

#include <dirent.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace planix {

namespace {

namespace fs = std::filesystem;

// More interfaces than this are not listed (a broken count).
constexpr int max_interfaces = 64;

// load_file() calls or stores these without a further null test. Addin_DlgOptions and
// Addin_SetOption are looked up too but are not listed, so a library without them still loads and
// leaves dialog and set_option null.
const char* const required_entry_points[] = {"Addin_CountIfaces", "Addin_GetIType",
                                             "Addin_GetIName",    "Addin_GetFileExt",
                                             "Addin_Import",      "Addin_Export",
                                             "Addin_LoadOptions"};

// The entry point that a library lacks, or nullptr when it has them all.
const char* missing_entry_point(void* library)
{
    for (const char* name : required_entry_points)
        if (!dlsym(library, name)) return name;
    return nullptr;
}

bool has_marker(void* library)
{
    const auto* marker = static_cast<const char*>(dlsym(library, PX_PLUGIN_MARKER_SYMBOL));
    // sizeof counts the terminating zero, so the whole string must match: a longer text that
    // merely starts with the marker is refused.
    return marker && std::strncmp(marker, PX_PLUGIN_MARKER_TEXT, sizeof PX_PLUGIN_MARKER_TEXT) == 0;
}

template <class Function>
Function entry(void* library, const char* name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

std::string text_of(const std::array<char, PX_ADDIN_TEXT_MAX>& buffer)
{
    // The length is bounded by the buffer, so a text that fills it without a terminating zero is
    // still read within its limits.
    return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

std::vector<std::string> plugin_files(const std::string& folder)
{
    std::vector<std::string> files;
    // opendir, not std::filesystem::directory_iterator, which ends the
    // program when memory runs out inside it. A folder that cannot be read
    // holds no plug-ins.
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(folder.c_str()), &closedir);
    if (!entries) return files;
    while (const dirent* entry = readdir(entries.get())) {
        const fs::path file = fs::path(folder) / entry->d_name;
        // The match is case-sensitive, and a file named just ".pxplug" has no extension in
        // std::filesystem terms, so it is not listed.
        if (file.extension() == ".pxplug") files.push_back(file.string());
    }
    // readdir gives no fixed order; sorting makes the load order, and with it the plug-in numbers,
    // repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// The file of the engine library as the loader found it; empty when
// unknown or not a whole path (a folder beside it must not depend on the
// working directory).
std::string engine_library_file()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&engine_library_file), &info) || !info.dli_fname) return {};
    return fs::path(info.dli_fname).is_absolute() ? info.dli_fname : std::string();
}

}  // namespace

PluginHost::~PluginHost() { unload(); }

void PluginHost::load_folders(const std::vector<std::string>& folders,
                              const std::string& config_folder)
{
    // Compared in canonical form, so a folder reached by two spellings or through a symbolic link
    // is loaded once per call. A folder that does not exist is passed over without an entry in
    // skipped_.
    std::vector<fs::path> seen;
    for (const std::string& folder : folders) {
        std::error_code error;
        const fs::path canonical = fs::canonical(folder, error);
        if (error || std::find(seen.begin(), seen.end(), canonical) != seen.end()) continue;
        seen.push_back(canonical);
        for (const std::string& file : plugin_files(canonical.string())) load_file(file, config_folder);
    }
}

void PluginHost::load_file(const std::string& file, const std::string& config_folder)
{
    // RTLD_NOW makes an unresolved symbol fail here, where it can be reported, and not at a later
    // call. RTLD_LOCAL keeps the equally named Addin_ functions of different plug-ins apart.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        skipped_.push_back({file, std::string("cannot be loaded: ") + (error ? error : "unknown error")});
        return;
    }
    if (!has_marker(library)) {
        dlclose(library);
        skipped_.push_back({file, "not a Planix plug-in: the plug-in marker is missing"});
        return;
    }
    // The name points into the host's own table, so it stays valid after dlclose.
    if (const char* missing = missing_entry_point(library)) {
        dlclose(library);
        skipped_.push_back({file, std::string("the entry point ") + missing + " is missing"});
        return;
    }
    Plugin plugin{library,
                  file,
                  entry<PX_ADDIN_IMPORT>(library, "Addin_Import"),
                  entry<PX_ADDIN_EXPORT>(library, "Addin_Export"),
                  entry<PX_ADDIN_DLGOPTIONS>(library, "Addin_DlgOptions"),
                  entry<PX_ADDIN_SETOPTION>(library, "Addin_SetOption")};
    // The position this plug-in will take in plugins_. It holds only if nothing else is added
    // before the push_back at the end.
    const int number = static_cast<int>(plugins_.size());
    // A count of 100 is cut to 64; zero or a negative count lists no interfaces, yet the plug-in
    // is kept.
    const int count = std::min(entry<PX_ADDIN_COUNTIFACES>(library, "Addin_CountIfaces")(),
                               max_interfaces);
    for (int index = 0; index < count; ++index) {
        // Zero-filled for each interface, so a text the plug-in leaves unwritten reads as empty.
        std::array<char, PX_ADDIN_TEXT_MAX> name{}, description{}, author{}, extension{}, filter{};
        entry<PX_ADDIN_GETINAME>(library, "Addin_GetIName")(index, name.data(), description.data(),
                                                            author.data());
        entry<PX_ADDIN_GETFILEEXT>(library, "Addin_GetFileExt")(index, extension.data(),
                                                                filter.data());
        interfaces_.push_back({number, index, entry<PX_ADDIN_GETITYPE>(library, "Addin_GetIType")(index),
                               text_of(name), text_of(description), text_of(extension),
                               text_of(filter)});
    }
    entry<PX_ADDIN_LOADOPTIONS>(library, "Addin_LoadOptions")(config_folder.c_str());
    plugins_.push_back(plugin);
}

void PluginHost::unload()
{
    // Function pointers copied from a Plugin dangle after this, so callers must drop them before
    // unload().
    for (const Plugin& plugin : plugins_) dlclose(plugin.library);
    plugins_.clear();
    interfaces_.clear();
    skipped_.clear();
}

std::vector<std::string> plugin_folders(const std::string& executable, const std::string& library,
                                        const std::string& build_plugin_folder)
{
    const fs::path program(executable);
    std::vector<std::string> folders{(program.parent_path() / "plugins").string()};
    // An installed engine keeps its plug-ins beside itself, whichever program loads it.
    if (!library.empty()) folders.push_back((fs::path(library).parent_path() / "plugins").string());
    // The build tree's folder serves programs that run from the build tree only.
    const fs::path build_tree = fs::path(build_plugin_folder).parent_path();
    // Compares whole path components: with "/b/plugins" the tree is "/b", which holds "/b/bin/app"
    // but not "/b2/app". The empty test comes first because an empty tree would match every
    // program.
    if (!build_plugin_folder.empty()
        && std::mismatch(build_tree.begin(), build_tree.end(), program.begin(), program.end()).first
        == build_tree.end())
        folders.push_back(build_plugin_folder);
    return folders;
}

std::vector<std::string> plugin_folders()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    // The executable's link is already resolved, so the build folder is resolved too; otherwise a
    // symbolic link in its path would defeat the prefix comparison. If that fails, just the build
    // folder is dropped.
    const fs::path build_folder = fs::weakly_canonical(PLANIX_BUILD_PLUGIN_DIR, error);
    return plugin_folders(executable.string(), engine_library_file(), error ? std::string() : build_folder.string());
}

}  // namespace planix
