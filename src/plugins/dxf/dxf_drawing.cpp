/*
 * Holds the document that the DXF reader fills, with its named lists, its default objects and the
 * look-up of blocks by handle. A read goes through read_guarded, which resets the document, has
 * the input split into pairs and lets read_document work through the sections and then resolve
 * references. The section readers share the cursor, the current block and the handle counter kept
 * here. The lists own their records; the indexes and the pointers to default objects only refer to
 * them and must be cleared along with them.
 */
#include "plugins/dxf/dxf_drawing.h"

#include "plugins/dxf/dxf_sections.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <new>
#include <string>

namespace kestrel {

// The index keeps the first record of a name: a second "WALLS" after "Walls" stays in the list but
// is not what find returns.
template <class T>
void DxfNamedList<T>::append(T* record)
{
    list_.append(record);
    by_name_.try_emplace(folded(record->name), record);
}


template <class T>
T* DxfNamedList<T>::find(std::u16string_view name) const
{
    const auto found = by_name_.find(folded(name));
    return found == by_name_.end() ? nullptr : found->second;
}

template <class T>
void DxfNamedList<T>::rename(T* record, std::u16string name)
{
    record->set_name(std::move(name));
    // Rare (the paper-space block of old releases): the index is built anew.
    by_name_.clear();
    // Walking the list in its order lets the first of several equal names win again, as in append.
    for (T* each : items())
        by_name_.try_emplace(folded(each->name), each);
}

template <class T>
void DxfNamedList<T>::clear()
{
    by_name_.clear();
    list_.clear();
}

// The member templates are defined in this source file alone, so each record type that other files
// use in a named list needs its instantiation here.
template class DxfNamedList<CDxfLtype>;
template class DxfNamedList<CDxfLayer>;
template class DxfNamedList<CDxfStyle>;
template class DxfNamedList<CDxfBlock>;

namespace {

template <class T>
T* add_default(DxfNamedList<T>& list, std::u16string name, std::uint64_t handle)
{
    auto* record = new T;
    record->set_name(std::move(name));
    record->handle = handle;
    list.append(record);
    return record;
}

DxfReadFailure failure_of(PairsFailure failure)
{
    switch (failure) {
    case PairsFailure::None: return DxfReadFailure::None;
    case PairsFailure::InputTooLarge: return DxfReadFailure::InputTooLarge;
    case PairsFailure::LineTooLong: return DxfReadFailure::LineTooLong;
    case PairsFailure::CannotRead: return DxfReadFailure::CannotRead;
    }
    return DxfReadFailure::CannotRead;
}

// A regular file larger than the limit is refused before it is read; other
// files (devices, pipes) are counted as they are read.
bool larger_than_allowed(std::FILE* file)
{
    struct stat status {};
    return ::fstat(::fileno(file), &status) == 0 && S_ISREG(status.st_mode)
           && static_cast<std::uint64_t>(status.st_size) > kMaxInputBytes;
}

} // namespace

// The texts spell out the limits kMaxInputBytes and kMaxLine in figures and have to change
// together with them.
const char* describe(DxfReadFailure failure)
{
    switch (failure) {
    case DxfReadFailure::None: return "no failure";
    case DxfReadFailure::CannotOpen: return "the file cannot be opened";
    case DxfReadFailure::InputTooLarge: return "the file is larger than 1 GiB";
    case DxfReadFailure::LineTooLong: return "a line is longer than 2049 bytes";
    case DxfReadFailure::CannotRead: return "the file cannot be read";
    case DxfReadFailure::OutOfMemory: return "memory ran out while reading";
    case DxfReadFailure::BrokenSection: return "a section of the file is broken";
    }
    return "the file cannot be read";
}

void CDxfDrawing::drop_content()
{
    file_name.clear();
    header = CDxfHeader{};
    version = 0;
    utf8 = false;
    code_page = 0;
    decoder.set(utf8, code_page);
    handle_max = 0;
    handles_past_maximum = 0;
    // The cursor points into the pairs and is dropped before they are.
    cursor = nullptr;
    current_block = nullptr;
    current_polyline = nullptr;
    pairs.clear();
    // Entities refer to table records: blocks go first.
    blocks.clear();
    block_by_handle_.clear();
    block_index_stale_ = false;
    linetypes.clear();
    layers.clear();
    styles.clear();
    ltype_byblock = ltype_bylayer = ltype_continuous = nullptr;
    layer0 = nullptr;
    style_standard = nullptr;
    model_space = nullptr;
    read_failure = DxfReadFailure::None;
}

// The default handles are set directly, so handle_max stays 0 until a file is read. Model space is
// appended without a handle and then gets 0x1F as both its handle and its record handle, which
// also enters it in the block index.
void CDxfDrawing::reset()
{
    drop_content();
    ltype_byblock = add_default(linetypes, u"ByBlock", 0x14);
    ltype_bylayer = add_default(linetypes, u"ByLayer", 0x15);
    ltype_continuous = add_default(linetypes, u"Continuous", 0x16);
    layer0 = add_default(layers, u"0", 0x10);
    style_standard = add_default(styles, u"Standard", 0);
    style_standard->font_file = u"txt.shx";
    model_space = add_default(blocks, u"*Model_Space", 0);
    set_block_record_handle(model_space, 0x1F);
}

// Runs a read that gives its failure; memory running out on the way fails
// the read and leaves the document empty.
template <class Read>
bool CDxfDrawing::read_guarded(Read read)
{
    // The reset allocates the default objects and therefore stands inside the try block.
    // Exceptions other than bad_alloc pass through to the caller.
    DxfReadFailure failure = DxfReadFailure::None;
    try {
        reset();
        failure = read();
    } catch (const std::bad_alloc&) {
        drop_content();
        failure = DxfReadFailure::OutOfMemory;
    }
    // Set last, because drop_content puts read_failure back to None and would wipe out the reason.
    read_failure = failure;
    return failure == DxfReadFailure::None;
}

bool CDxfDrawing::read_file(const std::filesystem::path& file)
{
    return read_guarded([&] {
        // The pointer closes the file on every way out of the lambda, also when memory runs out in
        // the middle of reading.
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"), &std::fclose);
        if (!stream)
            return DxfReadFailure::CannotOpen;
        if (larger_than_allowed(stream.get()))
            return DxfReadFailure::InputTooLarge;
        if (const PairsFailure failure = read_pairs(stream.get(), pairs); failure != PairsFailure::None)
            return failure_of(failure);
        if (!read_document())
            return DxfReadFailure::BrokenSection;
        file_name = file.u16string();
        return DxfReadFailure::None;
    });
}

bool CDxfDrawing::read_bytes(std::string_view bytes)
{
    return read_guarded([&] {
        if (const PairsFailure failure = read_pairs(bytes, pairs); failure != PairsFailure::None)
            return failure_of(failure);
        return read_document() ? DxfReadFailure::None : DxfReadFailure::BrokenSection;
    });
}

bool CDxfDrawing::read_document()
{
    // The maximum must be known before any record is read, since records without a handle get the
    // next one above it: with 0x2F as the largest handle, the first such record gets 0x30.
    find_handle_maximum(*this);
    const bool ok = read_sections(*this);
    cursor = nullptr;
    current_block = nullptr;
    current_polyline = nullptr;
    // References may name records that come later in the file, so they are resolved only once all
    // sections are read.
    if (ok)
        resolve_references(*this);
    return ok;
}

// Version and code page may be set in either order: each setter passes the decoder its new value
// together with the one already kept.
void CDxfDrawing::set_version(int value)
{
    version = value;
    utf8 = version >= kFirstUtf8Version;
    decoder.set(utf8, code_page);
}

void CDxfDrawing::set_later_release()
{
    utf8 = true;
    decoder.set(utf8, code_page);
}

void CDxfDrawing::set_code_page(int index)
{
    code_page = index;
    decoder.set(utf8, code_page);
}

CDxfBlock* CDxfDrawing::find_block(std::uint64_t handle) const
{
    // The rebuild happens inside a const look-up, which is why the index and its flag are mutable.
    // Handle 0 is not indexed, so looking for it gives null.
    if (block_index_stale_) {
        block_by_handle_.clear();
        for (CDxfBlock* block : blocks.items())
            index_block(block);
        block_index_stale_ = false;
    }
    const auto found = block_by_handle_.find(handle);
    return found == block_by_handle_.end() ? nullptr : found->second;
}

// The new handle is stored before unindex_block runs, because that compares the old one with what
// the block has now. A block with 0x1F for both handles that is given 0x20 stays findable by 0x1F,
// still its record handle, and by 0x20.
void CDxfDrawing::set_block_handle(CDxfBlock* block, std::uint64_t handle)
{
    const std::uint64_t old = block->handle;
    block->handle = handle;
    unindex_block(block, old);
    index_block(block);
}

void CDxfDrawing::set_block_record_handle(CDxfBlock* block, std::uint64_t handle)
{
    const std::uint64_t old_handle = block->handle;
    const std::uint64_t old_record = block->record_handle;
    block->handle = block->record_handle = handle;
    unindex_block(block, old_handle);
    unindex_block(block, old_record);
    index_block(block);
}

void CDxfDrawing::index_block(CDxfBlock* block) const
{
    // A key that another block already holds stays with that block.
    for (const std::uint64_t key : {block->handle, block->record_handle})
        if (key != 0)
            block_by_handle_.try_emplace(key, block);
}

// After a block lost `handle`: when it was the block found by it, another
// block may have the same handle, so the index is built anew at the next look-up.
void CDxfDrawing::unindex_block(CDxfBlock* block, std::uint64_t handle)
{
    if (handle == 0 || handle == block->handle || handle == block->record_handle)
        return;
    const auto found = block_by_handle_.find(handle);
    // If blocks A and B both had 0x30 and A was indexed, A losing it erases the entry, and the
    // next look-up finds B by rebuilding. If the entry belongs to another block, nothing changes.
    if (found != block_by_handle_.end() && found->second == block) {
        block_by_handle_.erase(found);
        block_index_stale_ = true;
    }
}

// The new layer is indexed by append, so the next request for the same name finds it instead of
// making a second one.
CDxfLayer* CDxfDrawing::layer_for(std::u16string_view name)
{
    if (CDxfLayer* layer = layers.find(name))
        return layer;
    auto* layer = new CDxfLayer;
    layer->set_name(std::u16string(name));
    layer->handle = next_handle();
    layers.append(layer);
    return layer;
}

} // namespace kestrel
