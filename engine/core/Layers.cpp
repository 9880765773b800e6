/*
 * Keeps the process-wide table of layer names, built with its defaults on first use, and turns
 * names into indices and bit masks.
 */
#include "engine/core/Layers.h"

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

void Layers::Define(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

int Layers::FromName(std::string_view name) {
  auto& names = Names();
  // Unnamed layers never match, and the lowest index wins when two share a name.
  for (int i = 0; i < kCount; ++i)
    if (!names[i].empty() && names[i] == name) return i;
  return -1;
}

const std::string& Layers::Name(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

// Unknown names add no bit; with the defaults, {"Water", "UI"} gives 0x30.
uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names)
    if (int l = FromName(n); l >= 0) mask |= 1u << l;
  return mask;
}

}  // namespace engine
