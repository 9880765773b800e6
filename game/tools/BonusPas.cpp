#include "game/tools/BonusPas.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Tween.h"
#include "game/core/Game.h"
#include "game/level/Kid.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/tools/NearestKid.h"

namespace game {
void BonusPas::Reflect(engine::Reflector<BonusPas>& r) {
  QVBehaviour::Reflect(r);
  r.Field("rendererFoot", &BonusPas::rendererFoot);
}

void BonusPas::Start() {
  const Character* seeker = Seeker();
  std::vector<engine::Ref<Kid>> kids;
  CollectKids(kids);
  const Kid* kid = seeker ? NearestKid(kids, seeker->transform().position()) : nullptr;
  if (!kid) {
    engine::Log::Warning("BonusPas \"", object().name(), "\": no kid to point at; the footprint goes");
    engine().Destroy(&object());
    return;
  }
  closerKid = &kid->object();
  transform().LookAt(kid->transform().position(), engine::math::kUp);
  // The quarter turn is added on top of the aim; done before LookAt, it would be overwritten.
  transform().Rotate({0, 90, 0});
  InvokeCallback(kWait, [this] { Walk(); });
}

void BonusPas::Walk() {
  // Keeping the world pose leaves the print where it is while it joins the container that is
  // cleared with the map.
  if (Game* g = game(); g && g->trash) object().SetParent(g->trash.get(), /*keepWorldPose=*/true);
  const engine::Object* kid = closerKid.get();
  const Character* seeker = Seeker();
  // The kid may have gone during the wait; the print then fades where it stands.
  if (kid && seeker) {
    const engine::Vec3 target = kid->transform().position();
    const float distance = glm::distance(target, seeker->transform().position());
    // The slide's length follows the seeker's distance, not the print's: 10 units give 5 s, so the
    // 2 s fade ends first and the print vanishes on the way.
    engine::tween::Move(transform(), target, distance * kSecondsPerUnit);
  }
  engine::MeshRenderer* foot = rendererFoot.get();
  if (!foot) {
    engine().Destroy(&object());
    return;
  }
  // The other prints of the footprint fade with it.
  std::vector<engine::Ref<engine::MeshRenderer>> prints;
  for (auto* part : object().GetComponentsInChildren<engine::MeshRenderer>()) prints.emplace_back(part);
  // The foot's colour drives the fade; the other prints take just its alpha and keep their own
  // tints.
  auto fade = [foot, prints = std::move(prints)](const engine::Vec4& c) {
    foot->color = c;
    for (auto& part : prints)
      if (engine::MeshRenderer* r = part.get()) r->color.a = c.a;
  };
  engine::tween::Alpha(foot->handle(), [foot] { return foot->color; }, fade, 0.0f, kFadeTime)
      .OnComplete([self = engine::Ref<engine::Object>(&object())] {
        if (engine::Object* o = self.get()) engine::Engine::Get().Destroy(o);
      });
}

HS_REGISTER_COMPONENT(BonusPas, 0)

}  // namespace game
