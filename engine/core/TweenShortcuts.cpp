/*
 * Builds tweens for common values: a getter, a setter and a target value, or a rotation's start
 * and end, go into a track that the engine's TweenManager receives with a handle and a duration.
 * Positions, scales, floats and colours blend linearly, while rotations slerp. The transform
 * shortcuts hold the object through a Ref and test it at each access, so a track that outlives its
 * object writes nothing.
 */
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

namespace engine::tween {
namespace {
// The transform shortcuts file their tweens under the object's handle, so that is the handle to
// give Kill.
Handle TargetOf(Transform& t) { return t.object().handle(); }

// These mixers do not clamp t: from 2 to 10, 0.5 gives 6 and 1.1 gives 10.8, so an overshooting
// ease carries past the target.
Vec3 MixVec3(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Vec4 MixVec4(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }
float MixFloat(const float& a, const float& b, float t) { return a + (b - a) * t; }

// Rotation tracks slerp between orientations; incremental loops repeat the same turn.
class RotationTrack final : public Tween::Track {
public:
  RotationTrack(Transform& t, Quat to, bool local) : ref_(&t.object()), to_(to), local_(local) {}
  void Capture() override {
    // With the object gone, from_ keeps its last value. The space read here has to match the one
    // Apply writes.
    if (Object* o = ref_.get()) from_ = local_ ? o->transform().localRotation() : o->transform().rotation();
  }
  void Apply(float eased) override {
    Object* o = ref_.get();
    if (!o) return;
    const Quat q = glm::slerp(from_, ShortestTo(), eased);
    if (local_) o->transform().SetLocalRotation(q);
    else o->transform().SetRotation(q);
  }
  void Advance() override {
    // The turn just made is applied again on the left: 0 to 90 degrees about one axis becomes 90
    // to 180. from_ must take the old to_ before to_ moves on, and normalizing stops rounding
    // errors from growing over many loops.
    const Quat step = to_ * glm::inverse(from_);
    from_ = to_;
    to_ = glm::normalize(step * to_);
  }

private:
  // q and -q are the same orientation; the sign nearer from_ keeps the turn within 180 degrees.
  // From 0 to 270 about one axis the dot is cos 135, negative, so the object turns 90 the other
  // way.
  Quat ShortestTo() const { return glm::dot(from_, to_) < 0 ? -to_ : to_; }
  Ref<Object> ref_;
  Quat from_{1, 0, 0, 0}, to_;
  bool local_;
};

// The member pointer types must match exactly, so this serves only getters that return a Vec3 by
// value.
Tween& TransformVec3(Transform& t, const Vec3& to, float duration, Vec3 (Transform::*get)() const,
                     void (Transform::*set)(const Vec3&)) {
  Ref<Object> ref(&t.object());
  auto getter = [ref, get]() { return ref ? (ref->transform().*get)() : Vec3(0); };
  auto setter = [ref, set](const Vec3& v) {
    if (ref) (ref->transform().*set)(v);
  };
  return Manager().Add(TargetOf(t), duration, std::make_unique<ValueTrack<Vec3>>(getter, setter, to, MixVec3));
}

Vec3 LocalPositionOf(const Transform& t) { return t.localPosition(); }
Vec3 LocalScaleOf(const Transform& t) { return t.localScale(); }
}  // namespace

TweenManager& Manager() { return Engine::Get().tweens(); }

Tween& Float(Handle target, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  auto setter = [set = std::move(set)](const float& v) { set(v); };
  return Manager().Add(target, duration, std::make_unique<ValueTrack<float>>(std::move(get), setter, to, MixFloat));
}

// Blends all four channels, so an Alpha tween running on the same colour writes to a channel this
// one also writes.
Tween& Color(Handle target, std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to,
             float duration) {
  return Manager().Add(target, duration,
                       std::make_unique<ValueTrack<Vec4>>(std::move(get), std::move(set), to, MixVec4));
}

Tween& Alpha(Handle target, std::function<Vec4()> get, std::function<void(const Vec4&)> set, float to,
             float duration) {
  // Only the alpha moves; the colour is read fresh each frame so other changes survive.
  std::function<float()> getAlpha = [get]() { return get().a; };
  std::function<void(const float&)> setAlpha = [get, set](const float& a) {
    Vec4 c = get();
    c.a = a;
    set(c);
  };
  return Manager().Add(target, duration, std::make_unique<ValueTrack<float>>(getAlpha, setAlpha, to, MixFloat));
}

Tween& Move(Transform& t, const Vec3& world, float duration) {
  return TransformVec3(t, world, duration, &Transform::position, &Transform::SetPosition);
}

Tween& MoveLocal(Transform& t, const Vec3& local, float duration) {
  Ref<Object> ref(&t.object());
  auto getter = [ref]() { return ref ? LocalPositionOf(ref->transform()) : Vec3(0); };
  auto setter = [ref](const Vec3& v) {
    if (ref) ref->transform().SetLocalPosition(v);
  };
  return Manager().Add(TargetOf(t), duration, std::make_unique<ValueTrack<Vec3>>(getter, setter, local, MixVec3));
}

Tween& Scale(Transform& t, const Vec3& scale, float duration) {
  Ref<Object> ref(&t.object());
  auto getter = [ref]() { return ref ? LocalScaleOf(ref->transform()) : Vec3(1); };
  auto setter = [ref](const Vec3& v) {
    if (ref) ref->transform().SetLocalScale(v);
  };
  return Manager().Add(TargetOf(t), duration, std::make_unique<ValueTrack<Vec3>>(getter, setter, scale, MixVec3));
}

Tween& Rotate(Transform& t, const Vec3& worldEuler, float duration) {
  return Manager().Add(TargetOf(t), duration, std::make_unique<RotationTrack>(t, math::FromEuler(worldEuler), false));
}

Tween& RotateLocal(Transform& t, const Vec3& localEuler, float duration) {
  return RotateLocal(t, math::FromEuler(localEuler), duration);
}

Tween& RotateLocal(Transform& t, const Quat& local, float duration) {
  return Manager().Add(TargetOf(t), duration, std::make_unique<RotationTrack>(t, local, true));
}

int Kill(Handle target, bool complete) { return Manager().Kill(target, complete); }

}  // namespace engine::tween
