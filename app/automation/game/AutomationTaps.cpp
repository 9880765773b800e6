// The game's command for a tap on a kid beyond the seeker's reach, for testers and the
// screenshot gallery: the tap that shows the ring and the "Get closer!" hint. It finds a
// point on screen whose ray meets a hidden kid past the reach with nothing in between and
// taps it with a finger, as a player would; it sits beside the other game commands.
#include "app/automation/Automation.h"
#include "app/automation/AutomationArgs.h"
#include "app/autoplay/AutoplayFinger.h"
#include "app/autoplay/AutoplaySight.h"
#include "app/autoplay/NavGrid.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchEvent.h"
#include "engine/render/Camera.h"
#include "game/core/Game.h"
#include "game/level/Kid.h"
#include "game/level/Map.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"

#include <algorithm>
#include <optional>

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

struct FarTap {
  game::Kid* kid;
  Vec2 pixel;  // bottom-left origin
  float distance;
};

// A point on screen, off the buttons, whose tap ray first meets `kid` beyond the reach.
std::optional<FarTap> AimAt(game::Kid& kid, const engine::Camera& camera, const game::Character& seeker,
                            const std::vector<engine::Rect>& buttons) {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  for (const Vec3& p : AimPoints(kid.object())) {
    const Vec3 s = camera.WorldToScreenPoint(p);
    const Vec2 pixel(s.x, s.y);
    if (s.z <= 0 || pixel.x < 1 || pixel.y < 1 || pixel.x > w - 1 || pixel.y > h - 1) continue;
    if (std::any_of(buttons.begin(), buttons.end(), [&](const engine::Rect& r) { return r.Contains(pixel); })) continue;
    const engine::Ray ray = camera.ScreenPointToRay(pixel);
    const Vec3 along = ray.origin + ray.direction;
    engine::RaycastHit inReach;
    if (engine::Physics::Raycast(ray.origin, ray.direction, seeker.MaxInteractionDistance(), TapMask(), inReach))
      continue;  // the tap would act on what lies in reach
    if (TapReaches(ray.origin, along, game::Character::kTapSightDistance, TapMask(), kid.object()))
      return FarTap{&kid, pixel, glm::distance(ray.origin, p)};
  }
  return std::nullopt;
}

// The nearest hidden kid that can be tapped from where the seeker looks; with `turn`, the
// seeker is turned to face each hidden kid in turn (nearest first) until one can.
std::optional<FarTap> FindFarTap(const engine::Engine& engine, const game::Map& map, game::Character& seeker,
                                 const engine::Camera& camera, bool turn) {
  std::vector<game::Kid*> kids = Hidden(map);
  const Vec3 eye = camera.transform().position();
  std::sort(kids.begin(), kids.end(), [&](const game::Kid* a, const game::Kid* b) {
    return glm::distance(a->transform().position(), eye) < glm::distance(b->transform().position(), eye);
  });
  const std::vector<engine::Rect> buttons = ButtonRects(engine);
  for (game::Kid* kid : kids)
    if (auto tap = AimAt(*kid, camera, seeker, buttons)) return tap;
  if (!turn) return std::nullopt;
  engine::Transform& body = seeker.transform();
  const Vec3 euler = body.eulerAngles();
  for (game::Kid* kid : kids) {
    body.SetEulerAngles({euler.x, YawOf(kid->transform().position() - eye), euler.z});
    if (auto tap = AimAt(*kid, camera, seeker, buttons)) return tap;
  }
  body.SetEulerAngles(euler);
  return std::nullopt;
}

Json TapFarKid(Automation& driver, const Json& c) {
  bool turn = false;
  std::string error;
  if (!ReadBool(c, "turn", turn, error)) return Automation::Error("tap_far_kid: " + error);
  const game::Game* g = game::QVBehaviour::GAME.get();
  const game::Map* map = g ? g->map.get() : nullptr;
  if (!g || g->state() != game::Game::States::Playing || !map)
    return Automation::Error("tap_far_kid: the game is not playing a level");
  game::Player* player = ThePlayer();
  game::Character* seeker = game::Seeker();
  engine::Camera* camera = SeekerCamera();
  if (!player || !seeker || !camera) return Automation::Error("tap_far_kid: no seeker with its camera");
  if (!player->IsControllable) return Automation::Error("tap_far_kid: the player has no control now (count, slate)");
  const Vec3 facing = seeker->transform().eulerAngles();
  const std::optional<FarTap> tap = FindFarTap(driver.engine(), *map, *seeker, *camera, turn);
  // A turn moves the seeker without a touch: a recording keeps it as a turn of its own.
  if (const Vec3 now = seeker->transform().eulerAngles(); now != facing)
    driver.host().Acted(Json{{"cmd", "turn"}, {"euler", {now.x, now.y, now.z}}});
  if (!tap)
    return Automation::Error(turn ? "tap_far_kid: no hidden kid can be seen beyond the seeker's reach"
                                  : "tap_far_kid: no hidden kid in view beyond the seeker's reach (try \"turn\": true)");
  const std::string kid = tap->kid->object().Path();
  const int64_t finger = driver.NewFinger();
  engine::InputSystem::Send(driver.engine(), {engine::TouchEvent::Phase::Began, finger, tap->pixel});
  driver.Frame();
  engine::InputSystem::Send(driver.engine(), {engine::TouchEvent::Phase::Ended, finger, tap->pixel});
  driver.Frame();
  const float topLeftY = static_cast<float>(engine::Screen::height()) - tap->pixel.y;
  return Json{{"kid", kid},     {"distance", tap->distance}, {"x", tap->pixel.x},
              {"y", topLeftY}, {"frames", 2},               {"finger", finger}};
}

// {"cmd":"turn","euler":[x,y,z]}: the seeker's body set at once to these Euler degrees, as
// tap_far_kid's turn does (its recording replays the turn with this command).
Json Turn(Automation& driver, const Json& c) {
  const Json* euler = c.contains("euler") ? &c["euler"] : nullptr;
  if (!euler || !euler->is_array() || euler->size() != 3 ||
      !std::all_of(euler->begin(), euler->end(), [](const Json& v) { return v.is_number(); }))
    return Automation::Error("turn needs \"euler\": [x, y, z] in degrees");
  game::Character* seeker = game::Seeker();
  if (!seeker) return Automation::Error("turn: no seeker");
  const Vec3 to((*euler)[0].get<float>(), (*euler)[1].get<float>(), (*euler)[2].get<float>());
  seeker->transform().SetEulerAngles(to);
  driver.host().Acted(c);
  return Json{{"euler", {to.x, to.y, to.z}}};
}

[[maybe_unused]] const bool registered = Automation::RegisterModule(
    [](Automation& driver) {
      driver.AddCommand("tap_far_kid", TapFarKid);
      driver.AddCommand("turn", Turn);
    },
    0);

}  // namespace
}  // namespace app
