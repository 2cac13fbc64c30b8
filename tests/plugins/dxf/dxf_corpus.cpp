/*
 * Holds the table of corpus files with the result each must have, and runs the Python helpers
 * whose output the corpus tests compare with. The tests take the table through corpus_files() and
 * join each name to corpus_folder(), so a table entry is a bare file name. run_helper() starts a
 * script through the shell, reads its whole output, and only then asks for its exit status. It
 * tells a helper that isn't available from one that went wrong, so that a caller can skip in the
 * first case and fail in the second.
 */
#include "dxf_corpus.h"

#include <cstdio>
#include <memory>
#include <sstream>

#include <sys/wait.h>

namespace kestrel::test {

namespace {

// clang-format off
const CorpusFile kCorpus[] = {
    {"broken_recover01.dxf", true, false, "no EOF, but its last ENTITIES section is closed"},
    {"broken_trash_beyond_eof.dxf", true, false, "the junk after EOF is never read"},
    {"headerless_3dfaces.dxf", true, false, "an ENTITIES section alone is a whole drawing"},
    {"r10_entities.dxf", true, false, "release 10 with every section closed"},
    {"r10_minimal.dxf", true, false, "release 10, HEADER and ENTITIES only"},
    {"r12_acadsharp_sample.dxf", true, false, "release 12"},
    {"r12_arc_circle_extrusion_neg.dxf", true, false, "release 12"},
    {"r12_no_codepage_cp1252_uplus.dxf", true, false, "release 12 without a code page"},
    {"r12_polylines_bulge_width.dxf", true, false, "release 12"},
    {"r13_dos850_duplicate_handles.dxf", true, true, "duplicate handles are no reason to refuse a file"},
    {"r14_libredwg_example.dxf", true, true, "release 14"},
    {"r2000_bigfont_gbcbig_uplus_cjk.dxf", true, true, "release 2000"},
    {"r2000_cp1250_trace_shape.dxf", true, true, "release 2000"},
    {"r2000_cp1251_complex_ltypes.dxf", true, true, "release 2000"},
    {"r2000_cp1251_electrical_scheme.dxf", true, true, "release 2000"},
    {"r2004_floorplan.dxf", true, true, "release 2004"},
    {"r2004_floorplan_large.dxf", true, true, "release 2004"},
    {"r2004_text_alignments.dxf", true, true, "release 2004"},
    {"r2007_acadsharp_sample.dxf", true, true, "release 2007"},
    {"r2010_utf8_cyrillic_survey.dxf", true, true, "release 2010"},
    {"r2010_utf8_symbols_entities.dxf", true, true, "release 2010"},
    {"r2013_bigfont_cjk_proxy.dxf", true, true, "release 2013 reads as an unknown version"},
    {"r2013_nested_blocks_dimension.dxf", true, true, "release 2013 reads as an unknown version"},
    {"r2018_text_ltypes_paperspace.dxf", true, true, "release 2018 reads as an unknown version"},
    {"r2018_uncommon_xline_ray.dxf", true, true, "release 2018 reads as an unknown version"},
    {"r2018_wipeout_door.dxf", true, true, "release 2018 reads as an unknown version"},
};
// clang-format on

} // namespace

// GoogleTest finds this overload because it is in the namespace of CorpusFile. Without it, a
// failing test would show the parameter as raw bytes.
void PrintTo(const CorpusFile& file, std::ostream* out)
{
    *out << file.name;
}

std::string corpus_test_name(const CorpusFile& file)
{
    const std::string name = file.name;
    // Cuts at the first dot, so "r10_minimal.dxf" becomes "r10_minimal". What is left must be
    // letters, digits and underscores to be valid as a test name.
    return name.substr(0, name.find('.'));
}

std::span<const CorpusFile> corpus_files()
{
    // The span refers to the static table, so it stays valid for the whole run.
    return kCorpus;
}

std::filesystem::path corpus_folder()
{
    return std::filesystem::path(RAVELIN_SHARED_TESTDATA) / "dxf";
}

Helper run_helper(const char* script, const std::filesystem::path& file, std::vector<std::string>& lines,
                  std::string& error)
{
    // The quotes keep a path with spaces together as one argument. The helper's error output is
    // thrown away, so just its standard output reaches the lines.
    const std::string command = std::string(KESTREL_PYTHON) + " " + KESTREL_HELPERS + "/" + script + " '"
        + file.string() + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    if (!pipe) {
        error = "cannot start " + command;
        return Helper::Failed;
    }
    std::string output;
    char buffer[4096];
    // A line longer than the buffer comes in several pieces, which are joined here. Lines are
    // therefore split only after everything has been read.
    while (std::fgets(buffer, sizeof buffer, pipe.get()))
        output += buffer;
    // release() takes the pipe away from the smart pointer, so it is closed once, here, where the
    // status is needed. pclose() waits for the helper to end.
    const int status = pclose(pipe.release());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = std::string("the helper ") + script + " ended with status " + std::to_string(status);
        // The shell gives 127 when it can't find a command; 3 is treated the same way. Any other
        // nonzero status, or an end by a signal, is a failure.
        const bool missing = WIFEXITED(status) && (WEXITSTATUS(status) == 3 || WEXITSTATUS(status) == 127);
        return missing ? Helper::Missing : Helper::Failed;
    }
    std::istringstream stream(output);
    std::string line;
    // Lines are added to what the caller passed in, and only after a successful run.
    while (std::getline(stream, line))
        lines.push_back(line);
    return Helper::Ran;
}

} // namespace kestrel::test
