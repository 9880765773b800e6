#pragma once
#include "engine/physics/Collider.h"

namespace engine {

template <class T> class Reflector;

class SphereCollider final : public Collider {
  HS_COMPONENT(SphereCollider)
public:
  // Scaled by the largest axis of the object's world scale.
  float radius() const { return radius_; }
  void SetRadius(float radius);
  ColliderShape shape() const override;

  static void Reflect(Reflector<SphereCollider>& r);

private:
  float radius_ = 0.5f;
};

}  // namespace engine
