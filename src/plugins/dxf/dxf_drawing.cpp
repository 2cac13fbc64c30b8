#include "plugins/dxf/dxf_drawing.h"

#include "plugins/dxf/dxf_sections.h"

#include <cstdio>
#include <memory>
#include <string>

namespace kestrel {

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
    for (T* each : items())
        by_name_.try_emplace(folded(each->name), each);
}

template <class T>
void DxfNamedList<T>::clear()
{
    by_name_.clear();
    list_.clear();
}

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

bool load_file(const std::filesystem::path& file, std::string& bytes)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!stream)
        return false;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0)
        bytes.append(buffer, got);
    return !std::ferror(stream.get());
}

} // namespace

void CDxfDrawing::reset()
{
    file_name.clear();
    header = CDxfHeader{};
    version = 0;
    utf8 = false;
    code_page = 0;
    decoder.set(utf8, code_page);
    handle_max = 0;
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

    ltype_byblock = add_default(linetypes, u"ByBlock", 0x14);
    ltype_bylayer = add_default(linetypes, u"ByLayer", 0x15);
    ltype_continuous = add_default(linetypes, u"Continuous", 0x16);
    layer0 = add_default(layers, u"0", 0x10);
    style_standard = add_default(styles, u"Standard", 0);
    style_standard->font_file = u"txt.shx";
    model_space = add_default(blocks, u"*Model_Space", 0);
    set_block_record_handle(model_space, 0x1F);
}

bool CDxfDrawing::read_file(const std::filesystem::path& file)
{
    reset();
    std::string bytes;
    if (!load_file(file, bytes))
        return false;
    read_pairs(bytes, pairs);
    if (!read_document())
        return false;
    file_name = file.u16string();
    return true;
}

bool CDxfDrawing::read_bytes(std::string_view bytes)
{
    reset();
    read_pairs(bytes, pairs);
    return read_document();
}

bool CDxfDrawing::read_document()
{
    find_handle_maximum(*this);
    const bool ok = read_sections(*this);
    cursor = nullptr;
    current_block = nullptr;
    current_polyline = nullptr;
    if (ok)
        resolve_references(*this);
    return ok;
}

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
    if (block_index_stale_) {
        block_by_handle_.clear();
        for (CDxfBlock* block : blocks.items())
            index_block(block);
        block_index_stale_ = false;
    }
    const auto found = block_by_handle_.find(handle);
    return found == block_by_handle_.end() ? nullptr : found->second;
}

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
    if (found != block_by_handle_.end() && found->second == block) {
        block_by_handle_.erase(found);
        block_index_stale_ = true;
    }
}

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
