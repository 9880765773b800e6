#include "engine/ui/RectTransform.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPriority.h"

namespace engine {

HS_REGISTER_COMPONENT(RectTransform, kUiPriority)

void RectTransform::Reflect(Reflector<RectTransform>& r) {
  r.Field("anchorMin", &RectTransform::anchorMin);
  r.Field("anchorMax", &RectTransform::anchorMax);
  r.Field("pivot", &RectTransform::pivot);
  r.Field("anchoredPosition", &RectTransform::anchoredPosition_);
  r.Field("sizeDelta", &RectTransform::sizeDelta);
}

Vec2 RectTransform::anchoredPosition() const {
  if (!laidOut_) return anchoredPosition_;
  const Vec2 local(transform().localPosition());
  return local == writtenPosition_ ? anchoredPosition_ : local - anchorPoint_;
}

void RectTransform::SetAnchoredPosition(const Vec2& position) {
  anchoredPosition_ = position;
  if (!laidOut_) return;
  // Place the transform at once so that code reading the world position sees the move.
  Transform& t = transform();
  writtenPosition_ = anchorPoint_ + position;
  t.SetLocalPosition({writtenPosition_, t.localPosition().z});
}

const Rect& RectTransform::Layout(const Rect& parentRect) {
  Transform& t = transform();
  const Vec3 local = t.localPosition();
  // 1. Anchors in the parent's space, the size and the point anchoredPosition counts from.
  const Vec2 parentSize = parentRect.size();
  const Vec2 lo = parentRect.min + anchorMin * parentSize;
  const Vec2 hi = parentRect.min + anchorMax * parentSize;
  const Vec2 size = (hi - lo) + sizeDelta;
  anchorPoint_ = lo + (hi - lo) * pivot;

  // 2. Someone moved the transform since the last layout: the widget stays where it was put.
  if (laidOut_ && Vec2(local) != writtenPosition_) anchoredPosition_ = Vec2(local) - anchorPoint_;

  // 3. Place the transform at the pivot; the rectangle hangs around it.
  const Vec2 wanted = anchorPoint_ + anchoredPosition_;
  if (Vec2(local) != wanted) t.SetLocalPosition({wanted, local.z});
  writtenPosition_ = wanted;
  laidOut_ = true;
  rect_ = {-pivot * size, (Vec2(1) - pivot) * size};
  return rect_;
}

void RectTransform::UpdateScreenRect() { screenRect_ = TransformRect(transform().worldMatrix(), rect_); }

}  // namespace engine

namespace engine {

// The UI walk passes over hidden widgets, so one shown now is laid out from where its
// parent is; widgets shown together are enabled parents first, in the order they were made.
// Plain objects between it and the rectangle it lies in fill that rectangle, as in the walk.
void RectTransform::OnEnable() {
  if (GetComponent<Canvas>()) return;
  Vec2 offset(0, 0);
  for (const Object* o = object().parent(); o; o = o->parent()) {
    if (const Canvas* canvas = o->GetComponent<Canvas>()) {
      Layout({canvas->rect().min - offset, canvas->rect().max - offset});
      return;
    }
    if (const RectTransform* above = o->GetComponent<RectTransform>()) {
      if (above->laidOut_) Layout({above->rect_.min - offset, above->rect_.max - offset});
      return;
    }
    offset += Vec2(o->transform().localPosition());
  }
}

}  // namespace engine
