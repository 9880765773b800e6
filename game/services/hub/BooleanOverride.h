#pragma once
// A switch of the game that can follow the configuration or force a value either way.
namespace game {

enum class BooleanOverride { NoOverride = 0, True = 1, False = 2 };

// The effective value: the override when it forces one, else the configuration's.
constexpr bool ResolveOverride(BooleanOverride override, bool configured) {
  return override == BooleanOverride::NoOverride ? configured : override == BooleanOverride::True;
}

}  // namespace game
