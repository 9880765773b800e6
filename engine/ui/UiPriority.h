#pragma once
// Widgets wake before the behaviours that drive them, so a menu's Awake finds its buttons
// and texts ready.
namespace engine {
inline constexpr int kUiPriority = -50;
}
