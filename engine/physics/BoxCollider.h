#pragma once
#include "engine/physics/Collider.h"

namespace engine {

template <class T> class Reflector;

class BoxCollider final : public Collider {
  HS_COMPONENT(BoxCollider)
public:
  // Full extents in local space; the object's scale applies on top.
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& size);
  ColliderShape shape() const override;

  static void Reflect(Reflector<BoxCollider>& r);

private:
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
