#pragma once
// The 32 named layers of the project ("Default", "Player", "InteractIgnored" ...). Names
// come from the content's project settings; queries take masks of layer bits.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
  static constexpr int kCount = 32;
  static void Define(int layer, std::string name);
  // -1 when no layer has that name.
  static int FromName(std::string_view name);
  static const std::string& Name(int layer);
  static uint32_t Mask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t kAll = 0xffffffffu;
};

}  // namespace engine
