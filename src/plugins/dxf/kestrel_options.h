#pragma once

// The plug-in's four options, their file and their setter. One set of
// options serves every drawing of the process.

#include <string>
#include <string_view>

namespace kestrel {

struct KestrelOptions {
    int exp_filever = 1;        // file version written: 1 is AutoCAD R12
    int exp_dxfprec = 10;       // decimal places of the reals written
    bool imp_dimblock = true;   // "Dimensions as blocks": kept and stored only
    bool imp_hatchblock = true; // "Hatches as blocks": kept and stored only
};

inline constexpr int kMinPrecision = 0;
inline constexpr int kMaxPrecision = 16;
// The longest options-file path that is taken.
inline constexpr std::size_t kMaxOptionsPathLength = 255;

// The options of the process and the path of their file (empty until a
// configuration folder was given).
struct OptionsState {
    KestrelOptions values;
    std::string file;
};
OptionsState& options_state();

// The options file in a configuration folder; empty when the path would be
// longer than kMaxOptionsPathLength characters.
std::string options_file_in(std::string_view folder);

// Takes the options that the text of an options file sets; the others keep
// their values.
void apply_options_text(std::string_view text, KestrelOptions& options);
// The text of an options file: one "KEY=value" line per option.
std::string options_text(const KestrelOptions& options);

// Loads the options from a file; a file that cannot be read changes nothing.
void load_options(const std::string& file, KestrelOptions& options);
// Writes the options file whole or not at all; false (an earlier file
// stays) when it cannot be written.
bool save_options(const std::string& file, const KestrelOptions& options);

// Sets one option by key (compared exactly) and value text; false for an
// unknown key or a value that is refused.
bool set_option(std::string_view key, std::string_view value, KestrelOptions& options);

// A precision is taken only in its range.
bool precision_accepted(int value);

} // namespace kestrel
