// The autoplay bot's play from menu to menu: it presses PLAY, the slate's CONTINUE and the
// win menu's NEXT, and during play runs the hunt's steps in turn: plan a route to a place
// from which a tap reaches a kid (AutoplayPlanner), walk it (AutoplayWalker), let the
// seeker settle, then aim and tap (AutoplayTapper).
#include "app/autoplay/Autoplay.h"

#include "app/automation/Automation.h"
#include "app/autoplay/AutoplayFinger.h"
#include "app/autoplay/AutoplayPlanner.h"
#include "app/autoplay/AutoplayRides.h"
#include "app/autoplay/AutoplaySight.h"
#include "app/autoplay/AutoplayTapper.h"
#include "app/autoplay/AutoplayWalker.h"

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/core/Game.h"
#include "game/core/HubCalls.h"
#include "game/core/LoadingScreen.h"
#include "game/level/Kid.h"
#include "game/level/Map.h"
#include "game/menus/MenuArdoise.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuWin.h"
#include "game/persistence/DataManager.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/services/sdk/AdMediation.h"
#include "game/tools/Bonuses.h"
#include "game/tools/BonusesCustom.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

namespace app {
namespace {

using game::Game;
using States = game::Game::States;

constexpr float kPressInterval = 0.5f;  // between presses of the same menu button
constexpr int kSettleFrames = 3;        // still frames between the walk and the aim

class Bot {
public:
  enum class Outcome { Running, Done, Failed };

  Bot(engine::Engine& engine, const AutoplaySettings& settings, std::ostream& out, std::ostream& err)
      : engine_(engine), settings_(settings), out_(out), err_(err) {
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
    if (CloseAdOnScreen()) return outcome_;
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

  float Now() const { return engine_.clock().time(); }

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

  // A full-screen ad takes the whole screen: the bot closes it as a player would, as soon
  // as its close button shows (so a rewarded video is closed early).
  bool CloseAdOnScreen() {
    const game::sdk::AdMediation* ads = game::sdk::AdMediation::Of(engine_);
    if (!ads || !ads->onScreen().active) return false;
    finger_.Up();
    const game::sdk::AdCreative* creative = ads->creative();
    engine::Button* close = creative && creative->closable() ? creative->closeButton() : nullptr;
    if (close && Tappable(close)) Press(*close);
    return true;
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
    if (g.state() != States::Home || game::hub::AdOnScreen()) return;
    // The bot plays without tools: it declines the offer screen before a level.
    if (const auto* offers = engine::Engine::Get().FindObjectOfType<game::Bonuses>()) {
      if (Tappable(offers->bNo.get())) Press(*offers->bNo);
      return;
    }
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
    planner_.Reset(mapIndex_);
    found_ = foundAtStart_ = g.map ? CountFound(*g.map) : 0;
  }

  void AfterWin(Game& g) {
    finger_.Up();
    if (g.state() == States::Home) {
      phase_ = Phase::StartLevel;
      phaseStart_ = Now();
      levelWallStart_ = Clock::now();
      return;
    }
    // The win menu leads home like the home menu leads to play: within the same time.
    if (Now() - phaseStart_ > settings_.startTimeLimit)
      return (void)Fail("the win menu offered no way to the next level within " + Seconds(settings_.startTimeLimit));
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
    if (Now() - playStart_ > settings_.levelTimeLimit) return (void)Fail(OutOfTime());

    // The offer screen over the count is closed without taking a tool.
    if (const auto* offers = engine::Engine::Get().FindObjectOfType<game::BonusesCustom>()) {
      finger_.Up();
      if (Tappable(offers->bContinue.get()) && !game::hub::AdOnScreen()) Press(*offers->bContinue);
      return;
    }
    // The slate opens after each find and takes control until CONTINUE.
    if (g.menuArdoise && g.menuArdoise->object().activeInHierarchy()) {
      finger_.Up();
      if (Tappable(g.menuArdoise->bContinue.get()) && !game::hub::AdOnScreen()) Press(*g.menuArdoise->bContinue);
      return;
    }
    game::Player* player = ThePlayer();
    game::Character* seeker = game::Seeker();
    if (!player || !seeker) return (void)Fail("no seeker to steer (PLAYER.character)");
    if (game::hub::AdOnScreen() || !player->IsControllable || Riding(*seeker)) {
      finger_.Up();
      return;
    }
    planner_.EnsureGrid(*map, *seeker);
    HuntStepOnce(*map, *seeker);
  }

  std::string OutOfTime() const {
    if (seekKids_ > 0) return "the kids were not found within " + Seconds(settings_.levelTimeLimit);
    std::ostringstream why;
    why << "map " << mapIndex_ << " not won within " << Seconds(settings_.levelTimeLimit) << " of game time: found "
        << found_ << " of " << kids_ << " kids; still hidden:";
    if (const Game* g = Game::GAME.get(); g && g->map)
      for (const game::Kid* kid : Hidden(*g->map)) why << " " << kid->object().name() << " (spot " << kid->kidSate.spotId << ")";
    return why.str();
  }

  // One frame of the hunt: plan, walk, settle, aim or wait for the find.
  void HuntStepOnce(const game::Map& map, const game::Character& seeker) {
    switch (hunt_) {
      case HuntStep::Plan: Plan(map, seeker); break;
      case HuntStep::Walk:
        switch (walker_.Step(engine_, seeker, finger_, Now())) {
          case RouteWalker::Status::Walking: break;
          case RouteWalker::Status::Arrived:
            finger_.Up();
            settleFrames_ = kSettleFrames;
            hunt_ = HuntStep::Settle;
            break;
          case RouteWalker::Status::Stuck:
            planner_.Stuck(goal_, seeker);
            hunt_ = HuntStep::Plan;
            break;
        }
        break;
      case HuntStep::Settle:
        finger_.Up();
        if (--settleFrames_ <= 0) {
          hunt_ = HuntStep::Aim;
          tapper_.Begin(Now());
        }
        break;
      case HuntStep::Aim: AfterTap(tapper_.Aim(engine_, Target(), seeker, finger_, Now())); break;
      case HuntStep::Confirm: AfterTap(tapper_.Confirm(TapTookEffect(seeker), Now())); break;
    }
  }

  // What the goal's tap aims at: the kid while it is still hidden, or the way to another floor.
  const engine::Object* Target() const {
    if (goal_.ride) return goal_.ride.get();
    const game::Kid* kid = goal_.kid.get();
    return kid && !kid->kidSate.haveBeenFound ? &kid->object() : nullptr;
  }
  // The kid is found, or the seeker has left the floor it tapped from.
  bool TapTookEffect(const game::Character& seeker) const {
    if (goal_.ride) return std::abs(seeker.transform().position().y - tapFloor_) > kSameFloor;
    const game::Kid* kid = goal_.kid.get();
    return !kid || kid->kidSate.haveBeenFound;
  }

  void Plan(const game::Map& map, const game::Character& seeker) {
    finger_.Up();
    HuntPlan plan = planner_.Plan(engine_, map, seeker);
    switch (plan.kind) {
      case HuntPlan::Kind::Wait: return;
      case HuntPlan::Kind::Failed: return (void)Fail(plan.failure);
      case HuntPlan::Kind::Route:
        goal_ = plan.goal;
        walker_.Start(std::move(plan.waypoints), seeker, Now());
        hunt_ = HuntStep::Walk;
        return;
    }
  }

  void AfterTap(KidTapper::Status status) {
    switch (status) {
      case KidTapper::Status::Busy: return;
      case KidTapper::Status::Tapped:
        if (const game::Character* seeker = game::Seeker()) tapFloor_ = seeker->transform().position().y;
        hunt_ = HuntStep::Confirm;
        return;
      case KidTapper::Status::Found:
        planner_.KidFound();
        hunt_ = HuntStep::Plan;
        return;
      case KidTapper::Status::Replan: hunt_ = HuntStep::Plan; return;
      case KidTapper::Status::GiveUp:
        planner_.GiveUp(goal_);
        hunt_ = HuntStep::Plan;
        return;
    }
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
  Outcome outcome_ = Outcome::Running;
  Finger finger_{engine_};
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
  HuntPlanner planner_;
  RouteWalker walker_;
  KidTapper tapper_;
  HuntGoal goal_;
  float tapFloor_ = 0;  // the seeker's feet when it tapped
  int settleFrames_ = 0;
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

HuntOutcome Hunt(AutomationHost& host, int kids, float timeout) {
  std::ostringstream ignored, why;
  Bot bot(host.engine(), {.levels = 0, .levelTimeLimit = timeout}, ignored, why);
  bot.SeekOnly(kids);
  HuntOutcome outcome;
  while (true) {
    const Bot::Outcome step = bot.Step();
    if (step == Bot::Outcome::Done) break;
    if (step == Bot::Outcome::Failed) {
      outcome.failure = why.str();
      while (!outcome.failure.empty() && outcome.failure.back() == '\n') outcome.failure.pop_back();
      return outcome;
    }
    host.TickFrame();
    ++outcome.frames;
  }
  outcome.ok = true;
  outcome.found = bot.foundSinceStart();
  outcome.kidsFound = bot.found();
  return outcome;
}

}  // namespace app
