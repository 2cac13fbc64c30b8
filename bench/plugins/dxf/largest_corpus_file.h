#pragma once

// The largest file of the shared DXF corpus, or an empty path when the corpus
// is not there.

#include <cstdint>
#include <filesystem>
#include <system_error>

inline std::filesystem::path largest_corpus_file()
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(RAVELIN_SHARED_TESTDATA) / "dxf";
    fs::path largest;
    std::uintmax_t size = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".dxf" && entry.file_size() > size) {
            size = entry.file_size();
            largest = entry.path();
        }
    }
    return largest;
}
