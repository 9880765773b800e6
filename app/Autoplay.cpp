#include "app/Autoplay.h"

#include "app/Automation.h"
#include "app/NavGrid.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/input/TouchEvent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Cam.h"
#include "game/core/Game.h"
#include "game/core/LoadingScreen.h"
#include "game/level/Kid.h"
#include "game/level/LevelServices.h"
#include "game/level/Map.h"
#include "game/level/Spot.h"
#include "game/menus/MenuArdoise.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuWin.h"
#include "game/persistence/DataManager.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::Game;
using States = game::Game::States;

// Planning and steering constants, in the game's units (metres, degrees, seconds).
constexpr float kSeekerRadius = 0.4f;        // kept clear of walls: the body is thinner
constexpr float kCellSize = 0.25f;
constexpr float kMapMargin = 3.0f;           // grid beyond the outermost spot or kid
constexpr float kReachMargin = 0.15f;        // a tap aims this much short of the ray's length
constexpr float kFovMargin = 4.0f;           // degrees kept from the top and bottom of the view
constexpr float kWaypointRadius = 0.3f;
constexpr float kGoalRadius = 0.12f;
constexpr float kWalkWithin = 20.0f;         // heading error below which the seeker walks
constexpr float kAimTolerance = 0.7f;
constexpr float kSlowDownDistance = 0.7f;
constexpr float kMinWalkRatio = 0.12f;
constexpr float kStuckSeconds = 1.5f;        // walking without getting closer this long
constexpr float kStuckProgress = 0.1f;
constexpr int kMaxStucksPerGoal = 3;
constexpr float kTapWait = 0.6f;             // a hit kid is marked found within this
constexpr float kPressInterval = 0.5f;       // between presses of the same menu button
constexpr float kMaxTurnPixelsPerFrame = 60;
constexpr int kSettleFrames = 3;

float Degrees(float radians) { return radians * 57.2957795f; }
float Wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  return degrees - 180.0f;
}
// Yaw of a horizontal direction: 0 along +Z, positive towards +X.
float YawOf(const Vec3& direction) { return Degrees(std::atan2(direction.x, direction.z)); }

// One finger on the screen, in bottom-left pixels. A tap is a touch down now and up on the
// next frame.
class Finger {
public:
  bool down() const { return down_; }
  const Vec2& position() const { return position_; }
  const Vec2& start() const { return start_; }

  // Sends what was left over from the last frame (the end of a tap); true when it did.
  bool Flush() {
    if (!tapPending_) return false;
    tapPending_ = false;
    Up();
    return true;
  }
  void Down(const Vec2& p) {
    if (down_) Up();
    id_ = nextId_++;
    down_ = true;
    start_ = position_ = p;
    engine::TouchQueue::Push({engine::TouchEvent::Phase::Began, id_, p});
  }
  void Move(const Vec2& p) {
    if (!down_ || p == position_) return;
    position_ = p;
    engine::TouchQueue::Push({engine::TouchEvent::Phase::Moved, id_, p});
  }
  void Up() {
    if (!down_) return;
    down_ = false;
    engine::TouchQueue::Push({engine::TouchEvent::Phase::Ended, id_, position_});
  }
  void Tap(const Vec2& p) {
    Down(p);
    tapPending_ = true;
  }

private:
  // Above the automation driver's fingers, which count from 1000.
  static inline int64_t nextId_ = 5000;
  int64_t id_ = 0;
  bool down_ = false;
  bool tapPending_ = false;
  Vec2 position_{0, 0};
  Vec2 start_{0, 0};
};

bool Tappable(const engine::Button* b) { return b && b->IsInteractable(); }

std::optional<engine::Rect> ScreenRectOf(const engine::Object& o) {
  const auto* layout = o.GetComponent<engine::RectTransform>();
  if (!layout) return std::nullopt;
  return layout->screenRect();
}

// Where on a kid a tap may aim: along the axis of each of its colliders.
std::vector<Vec3> AimPoints(const game::Kid& kid) {
  std::vector<Vec3> points;
  for (const engine::Collider* c : kid.object().GetComponentsInChildren<engine::Collider>()) {
    if (c->isTrigger()) continue;
    const engine::ColliderShape shape = c->shape();
    const engine::Transform& t = c->transform();
    points.push_back(t.TransformPoint(c->center()));
    if (shape.kind != engine::ColliderShape::Kind::Capsule) continue;
    Vec3 axis(0);
    axis[shape.axis] = std::max(0.0f, shape.height / 2 - shape.radius);
    for (float f : {0.5f, -0.5f, 1.0f, -1.0f}) points.push_back(t.TransformPoint(c->center() + axis * f));
  }
  return points;
}

class Bot {
public:
  enum class Outcome { Running, Done, Failed };

  Bot(engine::Engine& engine, const AutoplaySettings& settings, std::ostream& out, std::ostream& err)
      : engine_(engine), settings_(settings), out_(out), err_(err) {
    tapMask_ = ~engine::Layers::Mask({"Player", "InteractIgnored"});
    obstacleMask_ = ~engine::Layers::Mask({"Player"});
    levelWallStart_ = Clock::now();
    phaseStart_ = Now();
  }

  // Hunts during the current level only, until `kids` more have been found.
  void SeekOnly(int kids) {
    seekKids_ = kids;
    if (Game* g = Game::GAME.get(); g && g->state() == States::Playing) BeginLevel(*g);
  }
  int foundSinceStart() const { return found_ - foundAtStart_; }
  int found() const { return found_; }

  // Decides this frame's touches; the caller runs the frame afterwards.
  Outcome Step() {
    if (finger_.Flush()) return outcome_;  // a tap's lift takes this frame
    Game* g = Game::GAME.get();
    if (!g) return Fail("the game has no state machine (GAME)");
    switch (phase_) {
      case Phase::StartLevel: StartLevel(*g); break;
      case Phase::Hunt: Hunt(*g); break;
      case Phase::Won: AfterWin(*g); break;
    }
    return outcome_;
  }

  Outcome Fail(const std::string& why) {
    finger_.Up();
    if (seekKids_ > 0) err_ << why << std::endl;  // the driver's answer says where it came from
    else err_ << "autoplay: level " << (levelsWon_ + 1) << ": " << why << std::endl;
    outcome_ = Outcome::Failed;
    return outcome_;
  }

private:
  using Clock = std::chrono::steady_clock;
  enum class Phase { StartLevel, Hunt, Won };
  enum class HuntStep { Plan, Walk, Settle, Aim, Confirm };

  struct Goal {
    engine::Ref<game::Kid> kid;
    NavCell cell;
  };
  struct FailedTap {
    engine::Ref<game::Kid> kid;
    NavCell cell;
  };

  float Now() const { return engine_.clock().time(); }

  static game::Player* ThePlayer() { return game::QVBehaviour::PLAYER.get(); }
  static game::Character* Seeker() {
    game::Player* p = ThePlayer();
    return p ? p->character.get() : nullptr;
  }
  static engine::Camera* SeekerCamera() {
    game::Cam* cam = game::QVBehaviour::CAM.get();
    return cam ? cam->qvCamera.get() : nullptr;
  }

  // --- Menus ------------------------------------------------------------------------

  // Taps a button in the middle of its rectangle, at most every kPressInterval.
  void Press(const engine::Button& button) {
    const float now = engine_.clock().unscaledTime();
    if (now - lastPress_ < kPressInterval) return;
    const auto rect = ScreenRectOf(button.object());
    if (!rect) return;
    lastPress_ = now;
    finger_.Tap(rect->center());
  }

  void StartLevel(Game& g) {
    finger_.Up();
    if (g.state() == States::Playing) {
      BeginLevel(g);
      return;
    }
    if (Now() - phaseStart_ > settings_.startTimeLimit)
      return (void)Fail("the home menu offered no playable level within " + Seconds(settings_.startTimeLimit));
    if (g.state() == States::Win) {  // a level won before the bot began
      if (g.menuWin && Tappable(g.menuWin->bNext.get())) Press(*g.menuWin->bNext);
      return;
    }
    if (g.state() != States::Home || game::level::AdOnScreen()) return;
    const game::Map* map = g.map.get();
    const game::LoadingScreen* loading = g.loadingScreen.get();
    if (!map || map->kidsInMap.empty() || (loading && loading->object().activeInHierarchy())) return;
    if (g.menuHome && Tappable(g.menuHome->bPlay.get())) Press(*g.menuHome->bPlay);
  }

  void BeginLevel(Game& g) {
    phase_ = Phase::Hunt;
    hunt_ = HuntStep::Plan;
    playStart_ = Now();
    const game::DataManager* data = game::QVBehaviour::DATAMANAGER.get();
    level_ = data ? data->GetLevel() : levelsWon_ + 1;
    mapIndex_ = g.map ? Game::MapIndexFromName(g.map->object().name()) : -1;
    grid_.reset();
    found_ = foundAtStart_ = g.map ? CountFound(*g.map) : 0;
    rebuilt_ = false;
    failedTaps_.clear();
    stucks_ = 0;
  }

  void AfterWin(Game& g) {
    finger_.Up();
    if (g.state() == States::Home) {
      phase_ = Phase::StartLevel;
      phaseStart_ = Now();
      levelWallStart_ = Clock::now();
      return;
    }
    if (g.state() == States::Win && g.menuWin && Tappable(g.menuWin->bNext.get())) Press(*g.menuWin->bNext);
  }

  void Won() {
    const double wall = std::chrono::duration<double>(Clock::now() - levelWallStart_).count();
    engine::Json line = {{"level", level_},
                         {"map", mapIndex_},
                         {"kids", kids_},
                         {"found", found_},
                         {"seconds", std::round((Now() - playStart_) * 1000.0) / 1000.0},
                         {"wallSeconds", std::round(wall * 1000.0) / 1000.0}};
    out_ << engine::DumpJson(line) << std::endl;
    ++levelsWon_;
    phase_ = Phase::Won;
    phaseStart_ = Now();
    if (levelsWon_ >= settings_.levels) outcome_ = Outcome::Done;
  }

  // --- Play -------------------------------------------------------------------------

  void Hunt(Game& g) {
    if (g.state() == States::Win) {
      finger_.Up();
      return Won();
    }
    if (g.state() != States::Playing) {
      if (seekKids_ > 0) return (void)Fail("the game is not playing a level");
      return (void)Fail("the game left play for state " + std::to_string(static_cast<int>(g.state())));
    }
    game::Map* map = g.map.get();
    if (!map) return (void)Fail("no map is being played");
    kids_ = static_cast<int>(map->KidSates().size());
    found_ = CountFound(*map);
    if (seekKids_ > 0 && foundSinceStart() >= seekKids_) {
      finger_.Up();
      outcome_ = Outcome::Done;
      return;
    }
    if (Now() - playStart_ > settings_.levelTimeLimit) {
      if (seekKids_ > 0) return (void)Fail("the kids were not found within " + Seconds(settings_.levelTimeLimit));
      std::ostringstream why;
      why << "map " << mapIndex_ << " not won within " << Seconds(settings_.levelTimeLimit) << " of game time: found "
          << found_ << " of " << kids_ << " kids";
      return (void)Fail(why.str());
    }

    // The slate opens after each find and takes control until CONTINUE.
    if (g.menuArdoise && g.menuArdoise->object().activeInHierarchy()) {
      finger_.Up();
      if (Tappable(g.menuArdoise->bContinue.get()) && !game::level::AdOnScreen()) Press(*g.menuArdoise->bContinue);
      return;
    }
    game::Player* player = ThePlayer();
    game::Character* seeker = Seeker();
    if (!player || !seeker) return (void)Fail("no seeker to steer (PLAYER.character)");
    if (game::level::AdOnScreen() || !player->IsControllable) {
      finger_.Up();
      return;
    }
    if (!grid_) BuildGrid(*map, *seeker);

    switch (hunt_) {
      case HuntStep::Plan: Plan(*map, *seeker); break;
      case HuntStep::Walk: Walk(*seeker); break;
      case HuntStep::Settle:
        finger_.Up();
        if (--settleFrames_ <= 0) {
          hunt_ = HuntStep::Aim;
          aimStart_ = Now();
        }
        break;
      case HuntStep::Aim: Aim(*seeker); break;
      case HuntStep::Confirm: Confirm(); break;
    }
  }

  void BuildGrid(const game::Map& map, const game::Character& seeker) {
    const Vec3 at = seeker.transform().position();
    Vec2 lo(at.x, at.z), hi = lo;
    auto extend = [&](const Vec3& p) {
      lo = glm::min(lo, Vec2(p.x, p.z));
      hi = glm::max(hi, Vec2(p.x, p.z));
    };
    for (const auto& spot : map._spots)
      if (spot) extend(spot->transform().position());
    for (const auto& kid : map.kidsInMap)
      if (kid) extend(kid->transform().position());
    grid_ = NavGrid::Build({.min = lo - Vec2(kMapMargin),
                            .max = hi + Vec2(kMapMargin),
                            .cellSize = kCellSize,
                            .floorY = at.y,
                            .agentRadius = kSeekerRadius,
                            .obstacleMask = obstacleMask_});
  }

  static int CountFound(const game::Map& map) {
    return static_cast<int>(std::count_if(map.KidSates().begin(), map.KidSates().end(),
                                          [](const game::KidSate& s) { return s.haveBeenFound; }));
  }

  // The kids still to find, in the map's order.
  static std::vector<game::Kid*> Hidden(const game::Map& map) {
    std::vector<game::Kid*> out;
    for (const auto& ref : map.kidsInMap)
      if (game::Kid* k = ref.get(); k && !k->kidSate.haveBeenFound && k->_isHidden) out.push_back(k);
    return out;
  }

  // Where to aim from `eye` so that a tap reaches `kid`: a point in the view band of the
  // camera's pitch once the seeker faces it, with nothing in between.
  std::optional<Vec3> AimFrom(const Vec3& eye, const game::Kid& kid, const game::Character& seeker) const {
    const engine::Camera* camera = SeekerCamera();
    if (!camera) return std::nullopt;
    const float pitch = Degrees(std::asin(std::clamp(-camera->transform().forward().y, -1.0f, 1.0f)));
    const float band = camera->fieldOfView / 2 - kFovMargin;
    const float reach = seeker.MaxInteractionDistance() - kReachMargin;
    for (const Vec3& aim : AimPoints(kid)) {
      const Vec3 d = aim - eye;
      const float across = glm::length(Vec2(d.x, d.z));
      if (across < 0.25f) continue;
      const float below = Degrees(std::atan2(-d.y, across));
      if (std::abs(below - pitch) > band) continue;
      if (TapReaches(eye, aim, reach, tapMask_, kid.object())) return aim;
    }
    return std::nullopt;
  }

  bool FailedBefore(const game::Kid& kid, NavCell cell) const {
    return std::any_of(failedTaps_.begin(), failedTaps_.end(),
                       [&](const FailedTap& f) { return f.kid.get() == &kid && f.cell == cell; });
  }

  void Plan(const game::Map& map, const game::Character& seeker) {
    finger_.Up();
    const std::vector<game::Kid*> hidden = Hidden(map);
    if (hidden.empty()) return;  // the last finds vanish, then the map declares the win
    const Vec3 at = seeker.transform().position();
    const auto start = grid_->CellAt(at);
    if (!start) return (void)Fail("the seeker stands outside the walkable grid");
    const engine::Camera* camera = SeekerCamera();
    const float eyeHeight = camera ? camera->transform().position().y - at.y : 1.6f;
    const float reach = seeker.MaxInteractionDistance();

    game::Kid* chosen = nullptr;
    const auto tapsFrom = [&](NavCell cell) {
      const Vec3 centre = grid_->Center(cell);
      const Vec3 eye = centre + Vec3(0, eyeHeight, 0);
      for (game::Kid* kid : hidden) {
        const Vec3 k = kid->transform().position();
        if (glm::length(Vec2(k.x - centre.x, k.z - centre.z)) > reach + 0.5f) continue;
        if (FailedBefore(*kid, cell) || !AimFrom(eye, *kid, seeker)) continue;
        chosen = kid;
        return true;
      }
      return false;
    };
    const std::vector<NavCell> path = grid_->FindPath(*start, tapsFrom);
    if (path.empty()) {
      if (!rebuilt_) {  // found kids have gone and opened the way: look again once
        rebuilt_ = true;
        BuildGrid(map, seeker);
        return;
      }
      std::ostringstream why;
      why << "map " << mapIndex_ << ": no walkable place from which a tap reaches";
      for (game::Kid* kid : hidden) why << " " << kid->object().name() << " (spot " << kid->kidSate.spotId << ")";
      return (void)Fail(why.str());
    }
    rebuilt_ = false;
    goal_ = {chosen, path.back()};
    waypoints_ = grid_->Simplify(at, path);
    waypoint_ = 0;
    ResetProgress(seeker);
    hunt_ = HuntStep::Walk;
  }

  void ResetProgress(const game::Character& seeker) {
    progressSince_ = Now();
    const Vec3 at = seeker.transform().position();
    bestDistance_ = waypoint_ < waypoints_.size() ? glm::length(Vec2(waypoints_[waypoint_].x - at.x, waypoints_[waypoint_].z - at.z)) : 0;
  }

  void Walk(const game::Character& seeker) {
    const Vec3 at = seeker.transform().position();
    while (waypoint_ < waypoints_.size()) {
      const Vec3 to = waypoints_[waypoint_] - at;
      const bool last = waypoint_ + 1 == waypoints_.size();
      if (glm::length(Vec2(to.x, to.z)) > (last ? kGoalRadius : kWaypointRadius)) break;
      ++waypoint_;
      ResetProgress(seeker);
    }
    if (waypoint_ >= waypoints_.size()) {
      finger_.Up();
      settleFrames_ = kSettleFrames;
      hunt_ = HuntStep::Settle;
      return;
    }
    const Vec3 to = waypoints_[waypoint_] - at;
    const float distance = glm::length(Vec2(to.x, to.z));
    const float error = Wrap180(YawOf(to) - YawOf(seeker.transform().forward()));
    const bool last = waypoint_ + 1 == waypoints_.size();
    float ratio = 0;
    if (std::abs(error) < kWalkWithin)
      ratio = last ? std::clamp(distance / kSlowDownDistance, kMinWalkRatio, 1.0f) : 1.0f;
    Steer(error, ratio);

    // Getting no closer while walking: something the grid missed is in the way.
    if (distance < bestDistance_ - kStuckProgress) {
      bestDistance_ = distance;
      progressSince_ = Now();
    } else if (Now() - progressSince_ > kStuckSeconds) {
      if (++stucks_ > kMaxStucksPerGoal) {
        failedTaps_.push_back({goal_.kid, goal_.cell});
        stucks_ = 0;
      }
      if (const auto ahead = grid_->CellAt(at + seeker.transform().forward() * (kSeekerRadius + kCellSize)))
        if (!(goal_.cell == *ahead)) grid_->Block(*ahead);
      hunt_ = HuntStep::Plan;
    }
  }

  // One frame of the finger: sideways to turn by `error` degrees, held above where it went
  // down to walk at `ratio` of full speed.
  void Steer(float error, float ratio) {
    const float height = static_cast<float>(engine::Screen::height());
    const float width = static_cast<float>(engine::Screen::width());
    const float perPixel = game::Player::YawForDrag(1.0f, height);
    const float dx = perPixel > 0 ? std::clamp(error / perPixel, -kMaxTurnPixelsPerFrame, kMaxTurnPixelsPerFrame) : 0;
    // Just past the dead zone, the walk rises linearly to full speed.
    const float dy = ratio > 0 ? (game::Player::MIN_PAN_DISTANCE + game::Player::MAX_PAN_DISTANCE * ratio) * height + 1.0f : 0;
    if (!finger_.down()) {
      finger_.Down(Anchor());
      return;
    }
    const Vec2 next(finger_.position().x + dx, finger_.start().y + dy);
    if (next.x < width * 0.05f || next.x > width * 0.95f) {
      finger_.Up();  // at the screen's edge: the next frame puts the finger down again
      return;
    }
    finger_.Move(next);
  }

  // Where a drag starts: low in the middle of the screen, clear of every button.
  Vec2 Anchor() const {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    std::vector<engine::Rect> buttons = ButtonRects();
    for (float x : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f}) {
      for (float y : {0.4f, 0.3f, 0.5f}) {
        const Vec2 p(w * x, h * y);
        // The whole vertical stroke must stay off the buttons.
        const bool clear = std::none_of(buttons.begin(), buttons.end(), [&](const engine::Rect& r) {
          return p.x >= r.min.x && p.x <= r.max.x && r.max.y >= p.y && r.min.y <= p.y + h * 0.15f;
        });
        if (clear) return p;
      }
    }
    return {w * 0.5f, h * 0.4f};
  }

  std::vector<engine::Rect> ButtonRects() const {
    std::vector<engine::Rect> rects;
    for (const engine::Button* b : engine_.FindObjectsOfType<engine::Button>())
      if (b->IsInteractable())
        if (auto r = ScreenRectOf(b->object())) rects.push_back(*r);
    return rects;
  }

  void GiveUpGoal() {
    failedTaps_.push_back({goal_.kid, goal_.cell});
    hunt_ = HuntStep::Plan;
  }

  void Aim(const game::Character& seeker) {
    game::Kid* kid = goal_.kid.get();
    engine::Camera* camera = SeekerCamera();
    if (!kid || kid->kidSate.haveBeenFound || !camera) {
      hunt_ = HuntStep::Plan;
      return;
    }
    const Vec3 eye = camera->transform().position();
    const auto aim = AimFrom(eye, *kid, seeker);
    if (!aim) return GiveUpGoal();
    const float error = Wrap180(YawOf(*aim - eye) - YawOf(camera->transform().forward()));
    if (std::abs(error) > kAimTolerance) {
      if (Now() - aimStart_ > 2.0f) return GiveUpGoal();
      Steer(error, 0);
      return;
    }
    if (finger_.down()) {  // lift the turning finger first; the seeker stops
      finger_.Up();
      return;
    }
    // The point on screen whose ray from the camera reaches the kid, off the buttons.
    const std::vector<engine::Rect> buttons = ButtonRects();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    std::vector<Vec3> points = AimPoints(*kid);
    points.insert(points.begin(), *aim);
    for (const Vec3& p : points) {
      const Vec3 s = camera->WorldToScreenPoint(p);
      const Vec2 pixel(s.x, s.y);
      if (s.z <= 0 || pixel.x < 1 || pixel.y < 1 || pixel.x > w - 1 || pixel.y > h - 1) continue;
      if (std::any_of(buttons.begin(), buttons.end(), [&](const engine::Rect& r) { return r.Contains(pixel); })) continue;
      const engine::Ray ray = camera->ScreenPointToRay(pixel);
      engine::RaycastHit hit;
      if (!engine::Physics::Raycast(ray.origin, ray.direction, seeker.MaxInteractionDistance(), tapMask_, hit)) continue;
      const game::Kid* hitKid = hit.object ? hit.object->GetComponentInParent<game::Kid>() : nullptr;
      if (hitKid != kid) continue;
      finger_.Tap(pixel);
      tapAt_ = Now();
      hunt_ = HuntStep::Confirm;
      return;
    }
    GiveUpGoal();
  }

  void Confirm() {
    const game::Kid* kid = goal_.kid.get();
    if (!kid || kid->kidSate.haveBeenFound) {
      stucks_ = 0;
      hunt_ = HuntStep::Plan;
      return;
    }
    if (Now() - tapAt_ > kTapWait) GiveUpGoal();
  }

  static std::string Seconds(float s) {
    std::ostringstream o;
    o << s << " s";
    return o.str();
  }

  engine::Engine& engine_;
  AutoplaySettings settings_;
  std::ostream& out_;
  std::ostream& err_;
  uint32_t tapMask_ = 0;
  uint32_t obstacleMask_ = 0;
  Outcome outcome_ = Outcome::Running;
  Finger finger_;
  float lastPress_ = -1e9f;

  Phase phase_ = Phase::StartLevel;
  int seekKids_ = 0;  // > 0: the driver's seek, within the current level
  int foundAtStart_ = 0;
  float phaseStart_ = 0;
  int levelsWon_ = 0;
  // The level being played.
  int level_ = 0;
  int mapIndex_ = -1;
  int kids_ = 0;
  int found_ = 0;
  float playStart_ = 0;
  Clock::time_point levelWallStart_;

  HuntStep hunt_ = HuntStep::Plan;
  std::optional<NavGrid> grid_;
  bool rebuilt_ = false;
  Goal goal_;
  std::vector<FailedTap> failedTaps_;
  std::vector<Vec3> waypoints_;
  size_t waypoint_ = 0;
  float bestDistance_ = 0;
  float progressSince_ = 0;
  int stucks_ = 0;
  int settleFrames_ = 0;
  float aimStart_ = 0;
  float tapAt_ = 0;
};

}  // namespace

int RunAutoplay(AutomationHost& host, const AutoplaySettings& settings, std::ostream& out, std::ostream& err) {
  engine::Engine& engine = host.engine();
  Bot bot(engine, settings, out, err);
  while (true) {
    switch (bot.Step()) {
      case Bot::Outcome::Done: return 0;
      case Bot::Outcome::Failed: return 1;
      case Bot::Outcome::Running: break;
    }
    if (engine.quitRequested()) {
      bot.Fail("the game quit before every level was won");
      return 1;
    }
    host.TickFrame();
  }
}

void AddAutoplayCommands(Automation& automation, AutomationHost& host) {
  automation.AddQuery("seek", [&host](const engine::Json& c) -> engine::Json {
    const int kids = c.contains("kids") && c["kids"].is_number_integer() ? c["kids"].get<int>() : 1;
    const double timeout = c.contains("timeout") && c["timeout"].is_number() ? c["timeout"].get<double>() : 120.0;
    if (kids < 1) return Automation::Error("seek: \"kids\" must be at least 1");
    if (!(timeout > 0 && timeout <= Automation::kMaxCommandSeconds))
      return Automation::Error("seek: \"timeout\" must be within (0, 3600] seconds");
    const Game* g = Game::GAME.get();
    if (!g || g->state() != States::Playing) return Automation::Error("seek: the game is not playing a level");

    std::ostringstream ignored, why;
    Bot bot(host.engine(), {.levels = 0, .levelTimeLimit = static_cast<float>(timeout)}, ignored, why);
    bot.SeekOnly(kids);
    uint64_t frames = 0;
    while (true) {
      const Bot::Outcome outcome = bot.Step();
      if (outcome == Bot::Outcome::Done) break;
      if (outcome == Bot::Outcome::Failed) {
        std::string text = why.str();
        while (!text.empty() && text.back() == '\n') text.pop_back();
        engine::Json error = Automation::Error("seek: " + text);
        error["frames"] = frames;
        return error;
      }
      host.TickFrame();
      ++frames;
    }
    return engine::Json{{"found", bot.foundSinceStart()}, {"kidsFound", bot.found()}, {"frames", frames}};
  });
}

}  // namespace app
