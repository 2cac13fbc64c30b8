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
    if (found != by_name_.end() && equal_ignoring_case(found->second->name, name))
        return found->second;
    // The index is only a short cut: the list decides.
    for (T* record : items()) {
        if (equal_ignoring_case(record->name, name)) {
            by_name_[folded(name)] = record;
            return record;
        }
    }
    return nullptr;
}

template <class T>
void DxfNamedList<T>::renamed(T* record)
{
    by_name_[folded(record->name)] = record;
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
    code_page = 0;
    decoder.set(0, 0);
    handle_max = 0;
    cursor = nullptr;
    current_block = nullptr;
    current_polyline = nullptr;
    pairs.clear();
    // Entities refer to table records: blocks go first.
    blocks.clear();
    block_by_handle_.clear();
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
    set_block_handle(model_space, 0x1F);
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
    decoder.set(version, code_page);
}

void CDxfDrawing::set_code_page(int index)
{
    code_page = index;
    decoder.set(version, code_page);
}

CDxfBlock* CDxfDrawing::find_block(std::uint64_t handle) const
{
    const auto found = block_by_handle_.find(handle);
    if (found != block_by_handle_.end() && found->second->handle == handle)
        return found->second;
    for (CDxfBlock* block : blocks.items()) {
        if (block->handle == handle) {
            block_by_handle_[handle] = block;
            return block;
        }
    }
    return nullptr;
}

void CDxfDrawing::set_block_handle(CDxfBlock* block, std::uint64_t handle)
{
    block->handle = handle;
    block_by_handle_[handle] = block;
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
