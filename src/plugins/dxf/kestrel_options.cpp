#include "plugins/dxf/kestrel_options.h"

#include "files/atomic_file.h"
#include "plugins/dxf/dxf_values.h"

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace kestrel {

namespace {

// A line of the options file is read in pieces of at most this many bytes.
constexpr std::size_t kMaxLineBytes = 309;
// More pairs than this are not kept.
constexpr std::size_t kMaxPairs = 1000;
// Only the first characters of a value are read as its number.
constexpr std::size_t kMaxValueLength = 29;

using Pair = std::pair<std::string_view, std::string_view>;

// The lines of the text as a line reader with a buffer of kMaxLineBytes
// bytes gets them: a longer line comes in pieces, the rest counting as the
// next line; a piece counts only when it ends with its line feed.
std::vector<Pair> option_pairs(std::string_view text)
{
    std::vector<Pair> pairs;
    while (!text.empty() && pairs.size() < kMaxPairs) {
        const std::size_t feed = text.substr(0, kMaxLineBytes).find('\n');
        const std::size_t length = feed == std::string_view::npos ? std::min(text.size(), kMaxLineBytes)
                                                                  : feed + 1;
        const std::string_view line = text.substr(0, length);
        text.remove_prefix(length);
        const std::size_t equals = line.find('=');
        if (feed == std::string_view::npos || equals == std::string_view::npos)
            continue;
        pairs.emplace_back(line.substr(0, equals), line.substr(equals + 1, feed - equals - 1));
    }
    return pairs;
}

bool same_key(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The number of the first pair whose key matches, or nothing.
bool find_number(const std::vector<Pair>& pairs, std::string_view key, int& number)
{
    for (const auto& [k, value] : pairs) {
        if (same_key(k, key)) {
            number = parse_int(value.substr(0, kMaxValueLength));
            return true;
        }
    }
    return false;
}

bool boolean_value(std::string_view value)
{
    return value == "T" || value == "t";
}

} // namespace

OptionsState& options_state()
{
    static OptionsState state;
    return state;
}

bool precision_accepted(int value)
{
    return value >= kMinPrecision && value <= kMaxPrecision;
}

std::string options_file_in(std::string_view folder)
{
    std::string file = std::string(folder) + "/dxf.cfg";
    return file.size() > kMaxOptionsPathLength ? std::string() : file;
}

void apply_options_text(std::string_view text, KestrelOptions& options)
{
    const std::vector<Pair> pairs = option_pairs(text);
    int number = 0;
    if (find_number(pairs, "EXP_FILEVER", number) && number == 1)
        options.exp_filever = number;
    if (find_number(pairs, "EXP_DXFPREC", number) && precision_accepted(number))
        options.exp_dxfprec = number;
    if (find_number(pairs, "IMP_DIMBLOCK", number))
        options.imp_dimblock = number != 0;
    if (find_number(pairs, "IMP_HATCHBLOCK", number))
        options.imp_hatchblock = number != 0;
}

std::string options_text(const KestrelOptions& options)
{
    return "EXP_FILEVER=" + std::to_string(options.exp_filever) + "\n" //
        + "EXP_DXFPREC=" + std::to_string(options.exp_dxfprec) + "\n"  //
        + "IMP_DIMBLOCK=" + std::to_string(options.imp_dimblock ? 1 : 0) + "\n"
        + "IMP_HATCHBLOCK=" + std::to_string(options.imp_hatchblock ? 1 : 0) + "\n";
}

void load_options(const std::string& file, KestrelOptions& options)
{
    if (file.empty())
        return;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return;
    std::ostringstream text;
    text << in.rdbuf();
    apply_options_text(text.str(), options);
}

bool save_options(const std::string& file, const KestrelOptions& options)
{
    if (file.empty())
        return false;
    return ravelin::write_file_atomically(QString::fromStdString(file), QByteArray::fromStdString(options_text(options))).ok;
}

bool set_option(std::string_view key, std::string_view value, KestrelOptions& options)
{
    if (key == "EXP_FILEVER") {
        if (value != "AC12")
            return false;
        options.exp_filever = 1;
        return true;
    }
    if (key == "EXP_DXFPREC") {
        const int number = parse_int(value);
        if (!precision_accepted(number))
            return false;
        options.exp_dxfprec = number;
        return true;
    }
    if (key == "IMP_DIMBLOCK") {
        options.imp_dimblock = boolean_value(value);
        return true;
    }
    if (key == "IMP_HATCHBLOCK") {
        options.imp_hatchblock = boolean_value(value);
        return true;
    }
    return false;
}

} // namespace kestrel
