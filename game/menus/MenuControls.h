#pragma once
// How the menus' controls leave a screen: a press asks for an interstitial first and goes
// on once it is over (at once when none shows, or without the services layer).
#include "engine/core/Ref.h"
#include "game/core/Game.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Component;
}  // namespace engine

namespace game::menus {

// Presses of `button` (when it is set) ask for an interstitial, then run `then`. A press
// while `allowed` answers false asks for nothing. Listening ends with `owner`.
void OnPressAfterInterstitial(const engine::Ref<engine::Button>& button, const engine::Component& owner,
                              std::function<void()> then, std::function<bool()> allowed = nullptr);
// The same for a press that moves the game to `state`.
void OnPressGoTo(const engine::Ref<engine::Button>& button, const engine::Component& owner, Game::States state,
                 std::function<bool()> allowed = nullptr);

// "LEVEL 12" in the player's language: the line the slate and the win card show.
std::string LevelLine(int level);

}  // namespace game::menus
