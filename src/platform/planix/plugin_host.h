// File plug-ins: found in the program's plug-in folder, recognised by their
// marker, listed by interface, called for import and export.
#pragma once

#include "planix.h"

#include <string>
#include <vector>

namespace planix {

struct PluginInterface {
    int plugin = 0;  // index into the loaded plug-ins
    int index = 0;   // the plug-in's own interface index
    int type = 0;
    std::string name, description, extension, filter;
};

struct SkippedPlugin {
    std::string file;
    std::string reason;
};

class PluginHost {
public:
    PluginHost() = default;
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Loads every "*.pxplug" of the folders, in name order per folder.
    void load_folders(const std::vector<std::string>& folders, const std::string& config_folder);
    void unload();

    struct Plugin {
        void* library = nullptr;
        std::string file;
        PX_ADDIN_IMPORT import = nullptr;
        PX_ADDIN_EXPORT export_ = nullptr;
        PX_ADDIN_DLGOPTIONS dialog = nullptr;
        PX_ADDIN_SETOPTION set_option = nullptr;
    };

    const std::vector<Plugin>& plugins() const { return plugins_; }
    const std::vector<PluginInterface>& interfaces() const { return interfaces_; }
    const std::vector<SkippedPlugin>& skipped() const { return skipped_; }

private:
    void load_file(const std::string& file, const std::string& config_folder);

    std::vector<Plugin> plugins_;
    std::vector<PluginInterface> interfaces_;
    std::vector<SkippedPlugin> skipped_;
};

// The folders searched: "plugins" next to the running executable, then
// "plugins" next to the engine library, then, for a program inside the
// build tree, the build tree's plug-in folder.
std::vector<std::string> plugin_folders();
// The same for a given executable, engine library (empty: unknown) and
// build-tree plug-in folder (empty: none).
std::vector<std::string> plugin_folders(const std::string& executable, const std::string& library,
                                        const std::string& build_plugin_folder);

}  // namespace planix
