#pragma once

// The shared DXF corpus: its files with the outcome each must have, and the
// ezdxf helpers that the corpus tests compare with.

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace kestrel::test {

struct CorpusFile {
    const char* name;
    bool readable;
    // Entities name their block by owner handle (release 13 on). Before that,
    // paper-space entities are marked by group 67, which the reader does not
    // keep: they stay in model space.
    bool owner_handles;
    const char* why;
};

// How test output names a file of the corpus.
void PrintTo(const CorpusFile& file, std::ostream* out);
// The file's name without extension, as a test name.
std::string corpus_test_name(const CorpusFile& file);

std::span<const CorpusFile> corpus_files();
std::filesystem::path corpus_folder();

enum class Helper { Ran, Missing, Failed };

// Runs one of the Python helpers of this folder (Debian's python3 with
// ezdxf) on a file and gives back its output lines.
Helper run_helper(const char* script, const std::filesystem::path& file, std::vector<std::string>& lines,
                  std::string& error);

} // namespace kestrel::test
