#pragma once

// The in-memory DXF document: header variables, linetypes, layers, text
// styles and blocks with their entities, every reference between them
// resolved. One document is read per import; it touches nothing outside
// itself.

#include "plugins/dxf/dxf_entities.h"
#include "plugins/dxf/dxf_header.h"
#include "plugins/dxf/dxf_pairs.h"
#include "plugins/dxf/dxf_text.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kestrel {

// A list of named table records that finds them by name without regard to
// case, through an index of the folded names.
template <class T>
class DxfNamedList {
public:
    // Appends `record`, which the list then owns.
    void append(T* record);
    // The first record with that name, or null.
    T* find(std::u16string_view name) const;
    // Renames a record (a change of letter case alone may be made directly).
    void rename(T* record, std::u16string name);
    void clear();

    const CZuList& list() const { return list_; }
    auto items() const { return list_.items<T>(); }
    std::size_t size() const { return list_.size(); }

private:
    CZuList list_;
    std::unordered_map<std::u16string, T*> by_name_; // folded name → first record
};

// Why a read failed.
enum class DxfReadFailure {
    None,
    CannotOpen,
    InputTooLarge,  // larger than kMaxInputBytes
    LineTooLong,    // a line longer than kMaxLine bytes
    CannotRead,     // a read error of the system
    OutOfMemory,    // memory ran out while reading
    BrokenSection,  // a section, table or entity not closed
};

// The failure in words, for messages.
const char* describe(DxfReadFailure failure);

class CDxfDrawing {
public:
    CDxfDrawing() { reset(); }
    CDxfDrawing(const CDxfDrawing&) = delete;
    CDxfDrawing& operator=(const CDxfDrawing&) = delete;

    // Resets the document, reads the file and resolves its references. False
    // when the file cannot be opened or read, is out of bounds (kMaxInputBytes,
    // kMaxLine) or one of its sections is broken; the document then holds
    // what was read up to there, its references unresolved, and
    // `read_failure` tells why. Memory running out while reading is such a
    // failure too (the document is then left empty), never an exception.
    bool read_file(const std::filesystem::path& file);
    // The same for a file image already in memory (no file name is kept).
    bool read_bytes(std::string_view bytes);
    DxfReadFailure read_failure = DxfReadFailure::None;

    // Empties the document and fills it with its default objects.
    void reset();

    // ---- The document --------------------------------------------------
    std::u16string file_name; // after a successful read_file
    CDxfHeader header;
    int version = 0;          // 1006 … 1024, or 0
    bool utf8 = false;        // texts are UTF-8: release AC1021 or later
    int code_page = 0;        // index in the code-page table
    std::uint64_t handle_max = 0;
    std::uint64_t handles_past_maximum = 0; // the last handle given after the maximum

    DxfNamedList<CDxfLtype> linetypes;
    DxfNamedList<CDxfLayer> layers;
    DxfNamedList<CDxfStyle> styles;
    DxfNamedList<CDxfBlock> blocks;

    CDxfLtype* ltype_byblock = nullptr;
    CDxfLtype* ltype_bylayer = nullptr;
    CDxfLtype* ltype_continuous = nullptr;
    CDxfLayer* layer0 = nullptr;
    CDxfStyle* style_standard = nullptr;
    CDxfBlock* model_space = nullptr;

    // ---- Reading state -------------------------------------------------
    DxfPairList pairs;
    const DxfPair* cursor = nullptr;    // the pair being looked at
    CDxfBlock* current_block = nullptr; // while a block definition is read
    CDxfEntPolyline* current_polyline = nullptr;
    DxfTextDecoder decoder;

    // A handle for a record or entity that came without one: the handle
    // maximum raised by one. Once the maximum is the last 64-bit handle, the
    // handles start again at 1 (0 means "no handle"), and a handle that is
    // then given twice is read as a damaged file's duplicate handle is.
    std::uint64_t next_handle()
    {
        if (handle_max < std::numeric_limits<std::uint64_t>::max())
            return ++handle_max;
        return ++handles_past_maximum;
    }
    // The value decoded as text by the file's version and code page.
    std::u16string text(const DxfPair& pair) const { return decoder.decode(pair.value()); }
    // Sets version, release and code page and the decoding that follows from them.
    void set_version(int value);
    // A release after AC1024: its texts are UTF-8, its version number stays 0.
    void set_later_release();
    void set_code_page(int index);

    // The block with that handle or with that BLOCK_RECORD handle, or null;
    // with duplicate handles, one of those blocks.
    CDxfBlock* find_block(std::uint64_t handle) const;
    // Gives a block the handle of its BLOCK record.
    void set_block_handle(CDxfBlock* block, std::uint64_t handle);
    // Gives a block the handle of its BLOCK_RECORD record, which is also its
    // handle until a BLOCK record gives it one.
    void set_block_record_handle(CDxfBlock* block, std::uint64_t handle);
    // The layer of that name; an unknown name makes a new layer with default values.
    CDxfLayer* layer_for(std::u16string_view name);

private:
    template <class Read>
    bool read_guarded(Read read);
    void drop_content();
    bool read_document();
    void index_block(CDxfBlock* block) const;
    void unindex_block(CDxfBlock* block, std::uint64_t handle);

    mutable std::unordered_map<std::uint64_t, CDxfBlock*> block_by_handle_;
    mutable bool block_index_stale_ = false;
};

} // namespace kestrel
