#pragma once
// Position, rotation and scale of an object relative to its parent. The world pose is
// derived on demand and cached until this transform or one of its parents changes.
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class Object;
class Transform;

// A room that keeps something derived from a transform's world pose (a renderer's place in
// a spatial index) hears of every change of that pose, its own or a parent's, instead of
// asking every frame.
class TransformWatcher {
public:
  // `cookie` is what the watcher gave Transform::Watch.
  virtual void WorldPoseChanged(const Transform& transform, uint32_t cookie) = 0;

protected:
  ~TransformWatcher() = default;
};

class Transform {
public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Object& object() const { return owner_; }
  Transform* parent() const;

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::FromEuler(degrees)); }
  void SetLocalScale(const Vec3& s);
  void SetLocalPose(const Vec3& p, const Quat& q);

  Vec3 position() const { return Vec3(worldMatrix()[3]); }
  Quat rotation() const;
  Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const { return rotation() * math::kForward; }
  Vec3 right() const { return rotation() * math::kRight; }
  Vec3 up() const { return rotation() * math::kUp; }

  const Mat4& worldMatrix() const;
  Mat4 worldToLocal() const { return glm::inverse(worldMatrix()); }
  Vec3 TransformPoint(const Vec3& local) const { return Vec3(worldMatrix() * Vec4(local, 1)); }
  Vec3 InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

  void Translate(const Vec3& world) { SetPosition(position() + world); }
  // Turns about the local axes by Euler degrees (as a local rotation applied after this one).
  void Rotate(const Vec3& degrees) { SetLocalRotation(localRotation_ * math::FromEuler(degrees)); }
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& target, const Vec3& up = math::kUp);

  // Bumped on every change of this transform's world pose (own or a parent's).
  uint64_t version() const;

  // One watcher at a time hears of this transform's world pose changes; null stops it.
  void Watch(TransformWatcher* watcher, uint32_t cookie) {
    watcher_ = watcher;
    watchCookie_ = cookie;
  }
  TransformWatcher* watcher() const { return watcher_; }
  uint32_t watchCookie() const { return watchCookie_; }

private:
  friend class Object;
  friend class Engine;
  void MarkDirty();

  Object& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_{1.0f};
  mutable bool dirty_ = true;
  uint64_t version_ = 0;
  TransformWatcher* watcher_ = nullptr;
  uint32_t watchCookie_ = 0;
};

}  // namespace engine
