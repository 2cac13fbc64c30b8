// Helpers shared by the C entry points.
#pragma once

#include "engine.h"

#include <string>

namespace planix {

inline Engine& engine() { return Engine::instance(); }

// A text argument; a null pointer counts as empty.
inline std::string text_arg(const char* text) { return text ? std::string(text) : std::string(); }

// Copies a text into a caller's buffer as planix.h describes.
int copy_text(const std::string& text, char* buffer, int size);

}  // namespace planix
