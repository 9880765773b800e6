#pragma once
// A light. Directional lights shine along their object's +Z; point lights shine all round
// up to `range`; spot lights shine along +Z in a cone `spotAngle` degrees wide. Switching a
// light off is disabling the component.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

template <class T> class Reflector;

class Light final : public Component {
  HS_COMPONENT(Light)
public:
  enum class Type { Spot = 0, Directional = 1, Point = 2 };
  static void Reflect(Reflector<Light>& r);
  // Every enabled light on an active object, in the order they were enabled.
  static const std::vector<Light*>& AllLights();

  Type lightType = Type::Directional;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;

  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;
};

}  // namespace engine
