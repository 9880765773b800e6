#pragma once
#include "engine/physics/Collider.h"

namespace engine {

template <class T> class Reflector;

// A cylinder with half-sphere caps along one local axis. `height` runs end to end, caps
// included; a height below twice the radius gives a sphere.
class CapsuleCollider final : public Collider {
  HS_COMPONENT(CapsuleCollider)
public:
  enum Direction { X = 0, Y = 1, Z = 2 };

  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(Direction direction);
  ColliderShape shape() const override;

  void Awake() override;
  static void Reflect(Reflector<CapsuleCollider>& r);

private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = Y;
};

}  // namespace engine
