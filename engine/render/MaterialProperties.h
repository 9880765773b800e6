#pragma once
// Named shader properties ("_StencilComp", "_EmissionColor"): float and colour values looked
// up by name. Materials carry them as content; renderers carry per-instance overrides.
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The comparison a "_StencilComp" property selects. Disabled draws as usual; any other
// value draws the object after the rest of the scene, on top of it, wherever the comparison
// against the scene's coverage passes: Always shows it through walls, NotEqual only where
// nothing else was drawn, Equal only over other geometry.
enum class StencilCompare : uint8_t {
  Disabled = 0, Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6, GreaterEqual = 7, Always = 8
};
inline constexpr std::string_view kStencilCompProperty = "_StencilComp";
// Glass (0..1): how strongly a surface mirrors the sky when seen edge-on and catches the
// sun's highlights; a transparent material with it makes a window pane.
inline constexpr std::string_view kSheenProperty = "_Sheen";
// The main colour: on a renderer it is the renderer's `color`.
inline constexpr std::string_view kColorProperty = "_Color";

struct FloatProperty {
  std::string name;
  float value = 0;
  template <class R> static void Reflect(R& r) {
    r.Field("name", &FloatProperty::name);
    r.Field("value", &FloatProperty::value);
  }
};

struct ColorProperty {
  std::string name;
  Color value{1, 1, 1, 1};
  template <class R> static void Reflect(R& r) {
    r.Field("name", &ColorProperty::name);
    r.Field("value", &ColorProperty::value);
  }
};

class MaterialProperties {
public:
  void SetFloat(std::string_view name, float value);
  void SetColor(std::string_view name, const Color& value);
  std::optional<float> FindFloat(std::string_view name) const;
  std::optional<Color> FindColor(std::string_view name) const;
  bool empty() const { return floats.empty() && colors.empty(); }
  void Clear();
  // Counts the changes made through the setters and Clear, so a reader may keep what it
  // worked out from the values until the next one (content fills the lists as it loads,
  // before anything reads them).
  uint32_t version() const { return version_; }

  std::vector<FloatProperty> floats;
  std::vector<ColorProperty> colors;

private:
  uint32_t version_ = 0;
};

// Values outside 0..8 are read as Disabled.
StencilCompare ToStencilCompare(float value);

}  // namespace engine
