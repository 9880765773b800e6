#include "game/menus/EyeCoverCount.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game {

void EyeCoverCount::Reflect(engine::Reflector<EyeCoverCount>& r) {
  QVBehaviour::Reflect(r);
  r.Field("gCount", &EyeCoverCount::gCount).Field("tCount", &EyeCoverCount::tCount);
}

int EyeCoverCount::CountShown(float timeLeft) {
  // A hair under a whole second still shows that second: 3 s left is the count's "3".
  return timeLeft > 0 ? static_cast<int>(std::ceil(timeLeft - 1e-4f)) : 0;
}

void EyeCoverCount::Start() {
  if (!gCount || !tCount) engine::Log::Error("EyeCoverCount \"", object().name(), "\": gCount or tCount not set; no count is shown");
  if (gCount) gCount->SetActive(false);
}

void EyeCoverCount::LateUpdate() {
  // After the frame's updates and delayed calls: the count starts with the phase and is
  // gone on the frame it ends.
  const Character* seeker = PLAYER ? PLAYER->character.get() : nullptr;
  const float left = seeker ? seeker->HidingTimeLeft() : 0.0f;
  const int number = CountShown(left);
  if (engine::Object* group = gCount.get(); group && group->activeSelf() != (number > 0)) group->SetActive(number > 0);
  if (number > 0) ShowNumber(number, left);
  else shown_ = 0;
}

void EyeCoverCount::ShowNumber(int number, float timeLeft) {
  engine::Text* text = tCount.get();
  if (!text) return;
  if (number != shown_) {
    // Written into a small buffer: the string keeps its storage, nothing is allocated.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
    shown_ = number;
  }
  // Seconds since this number came: it starts big and settles.
  const float age = static_cast<float>(number) - timeLeft;
  const float settle = 1.0f - std::clamp(age / kPopSeconds, 0.0f, 1.0f);
  const float scale = 1.0f + kPopScale * settle * settle;
  engine::Transform& t = text->object().transform();
  if (t.localScale().x != scale) t.SetLocalScale({scale, scale, 1});
}

HS_REGISTER_COMPONENT(EyeCoverCount, 0)

}  // namespace game
