#pragma once

namespace ravelin {

// The engine's built-in commands that the program runs in its drawing window.
namespace engine_command {
inline constexpr int line = 202;
inline constexpr int polyline = 205;
inline constexpr int rectangle = 207;
inline constexpr int copy = 306;
inline constexpr int move = 308;
inline constexpr int zoomAll = 403;
} // namespace engine_command

} // namespace ravelin
