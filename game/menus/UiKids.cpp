#include "game/menus/UiKids.h"

#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "game/level/Kid.h"
#include "game/menus/MenuArdoise.h"

namespace game {

void UiKids::Init(const Kid& kid, MenuArdoise& menuArdoise) {
  if (iKidIcon) iKidIcon->sprite = kid.kidSprite;
  surprised_ = kid.kidSpriteSurprised;
  laughing_ = kid.kidSpriteLaughing;
  if (!kid.kidSate.haveBeenFound) return;
  ShowFace(laughing_);
  checked = true;
  if (checkMark)
    engine::tween::Scale(checkMark->object().transform(), {1, 1, 1}, 1.0f).SetEase(engine::Ease::OutCirc);
  ++menuArdoise.kidsFound;
}

void UiKids::ShowFace(const engine::ResourceRef<engine::Texture>& face) {
  if (iKidIcon && face) iKidIcon->sprite = face;
}

void UiKids::Check() {
  checked = true;
  ShowFace(surprised_);
  InvokeCallback(kStampDelay, [this] { ShowFace(laughing_); });
  if (!checkMark) return;
  engine::Transform& mark = checkMark->object().transform();
  mark.SetLocalScale({kStampScale, kStampScale, kStampScale});
  checkMark->SetColor(clearColor);
  engine::tween::Scale(mark, {1, 1, 1}, 0.5f).SetDelay(kStampDelay).SetEase(engine::Ease::OutBounce);
  engine::TweenAlpha(*checkMark, 1.0f, 0.3f).SetDelay(kStampDelay).SetEase(engine::Ease::OutCirc);
}

void UiKids::Reflect(engine::Reflector<UiKids>& r) {
  QVBehaviour::Reflect(r);
  r.Field("iKidIcon", &UiKids::iKidIcon).Field("checkMark", &UiKids::checkMark).Field("clearColor", &UiKids::clearColor);
}

HS_REGISTER_COMPONENT(UiKids, 0)

}  // namespace game
