/*
 * Stores the local position, rotation and scale and derives world values by walking up the
 * parents. World setters convert into the parent's space and go through the local setters, which
 * end in MarkDirty; that call invalidates the whole subtree, and worldMatrix rebuilds on the next
 * read.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::parent() const {
  Object* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::MarkDirty() {
  // Set before the watcher is called, so a watcher that reads the world matrix gets the new pose.
  dirty_ = true;
  ++version_;
  if (watcher_) watcher_->WorldPoseChanged(*this, watchCookie_);
  for (auto& child : owner_.children()) child->transform().MarkDirty();
}

uint64_t Transform::version() const { return version_; }

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::SetLocalPose(const Vec3& p, const Quat& q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

const Mat4& Transform::worldMatrix() const {
  if (dirty_) {
    const Mat4 local = math::Compose(localPosition_, localRotation_, localScale_);
    const Transform* p = parent();
    world_ = p ? p->worldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
  // Multiplies per axis and ignores rotation, so under a rotated parent with uneven scale it only
  // approximates the world scale.
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = parent();
  // With a parent at (10, 0, 0), scaled by 2 and not rotated, world (14, 0, 0) becomes local (2,
  // 0, 0).
  SetLocalPosition(p ? Vec3(p->worldToLocal() * Vec4(world, 1)) : world);
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = parent();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  SetPosition(point + q * (position() - point));
  // Premultiplying by q turns about the world axis, matching the arc the position has just
  // followed.
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  SetRotation(math::LookRotation(target - position(), up));
}

}  // namespace engine
