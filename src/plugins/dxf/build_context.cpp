/*
 * Keeps the first engine error of a build and gives out handle texts, renumbered when the
 * document's largest handle lies above the engine's ids.
 */
#include "plugins/dxf/build_context.h"

#include "plugins/dxf/engine_text.h"

#include <limits>

namespace kestrel {

namespace {

constexpr std::uint64_t kLargestEngineId = std::numeric_limits<int>::max();

} // namespace

BuildContext::BuildContext(PXHANDLE drawing, std::uint64_t handle_max)
    : drawing(drawing), renumber_(handle_max > kLargestEngineId)
{
}

std::string BuildContext::handle_text(std::uint64_t handle)
{
    if (!renumber_ || handle == 0)
        return kestrel::handle_text(handle);
    // The size is read before the insertion, and a known handle keeps its entry: asking for
    // 0x90000000, 5 and 0x90000000 again gives 1, 2 and 1.
    const auto [at, added] = numbers_.try_emplace(handle, numbers_.size() + 1);
    return kestrel::handle_text(at->second);
}

PXHANDLE BuildContext::object(int kind, std::uint64_t handle)
{
    return checked(pxDrwGetObjectByIDH(drawing, kind, handle_text(handle).c_str()));
}

void BuildContext::note_engine_error()
{
    if (failed() || pxGetLastError(nullptr, 0) == PX_ERR_NONE)
        return;
    error_code_ = pxGetLastError(error_text_.data(), static_cast<int>(error_text_.size()));
}

void BuildContext::pass_on_error() const
{
    pxSetLastError(error_code_, error_text_.data());
}

} // namespace kestrel
