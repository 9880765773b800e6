#pragma once
// The mediation stand-in's consent-management prompt, drawn by our UI over everything: the
// player accepts all, refuses all, or sets personalised ads and analytics apart and saves
// that choice. Built once from its template, then only shown and re-labelled.
#include "engine/core/Ref.h"
#include "game/services/sdk/AdTypes.h"

#include <functional>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace game::sdk {

class ConsentPrompt {
public:
  static constexpr const char* kTemplate = "Services/ConsentPrompt";
  // Paths of the buttons from the prompt's root.
  static constexpr const char* kAcceptPath = "ConsentPrompt/Backdrop/Card/bAccept";
  static constexpr const char* kRefusePath = "ConsentPrompt/Backdrop/Card/bRefuse";
  static constexpr const char* kAdsPath = "ConsentPrompt/Backdrop/Card/bAds";
  static constexpr const char* kAnalyticsPath = "ConsentPrompt/Backdrop/Card/bAnalytics";
  static constexpr const char* kSavePath = "ConsentPrompt/Backdrop/Card/bSave";

  explicit ConsentPrompt(engine::Engine& engine);

  // Shows the choice set as `current`; `answered` runs once, when the player has chosen.
  // False when the prompt cannot be built (its template is missing).
  bool Open(ConsentAnswer current, std::function<void(const ConsentAnswer&)> answered);
  bool open() const { return open_; }
  const ConsentAnswer& choice() const { return choice_; }

  // The player's moves; the buttons call them.
  void AcceptAll() { Answer({true, true}); }
  void RefuseAll() { Answer({false, false}); }
  void ToggleAds();
  void ToggleAnalytics();
  void Save() { Answer(choice_); }

private:
  bool Build();
  void Answer(ConsentAnswer answer);
  void ShowChoice();

  engine::Engine& engine_;
  engine::Ref<engine::Object> root_;
  ConsentAnswer choice_;
  std::function<void(const ConsentAnswer&)> answered_;
  bool open_ = false;
};

}  // namespace game::sdk
