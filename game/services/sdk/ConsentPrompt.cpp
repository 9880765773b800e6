#include "game/services/sdk/ConsentPrompt.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game::sdk {
namespace {

constexpr std::string_view kCard = "Backdrop/Card/";

void OnClick(engine::Object& root, std::string_view button, std::function<void()> action) {
  engine::Object* o = root.Find(std::string(kCard) + std::string(button));
  auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
  if (b) b->onClick.AddListener(std::move(action));
  else engine::Log::Error("[AdNetwork] the consent prompt has no button ", button);
}

void SetLabel(const engine::Ref<engine::Object>& root, std::string_view button, std::string_view text) {
  engine::Object* o = root ? root->Find(std::string(kCard) + std::string(button) + "/Label") : nullptr;
  if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) t->SetText(text);
}

}  // namespace

ConsentPrompt::ConsentPrompt(engine::Engine& engine) : engine_(engine) {}

bool ConsentPrompt::Build() {
  if (root_) return true;
  auto* tmpl = engine_.resources().Load<engine::Template>(kTemplate);
  engine::Object* root = tmpl ? engine_.Instantiate(*tmpl) : nullptr;
  if (!root) {
    engine::Log::Error("[AdNetwork] the consent prompt's template \"", kTemplate, "\" is missing; nobody can be asked");
    return false;
  }
  engine_.DontDestroyOnLoad(root);
  root_ = root;
  OnClick(*root, "bAccept", [this] { AcceptAll(); });
  OnClick(*root, "bRefuse", [this] { RefuseAll(); });
  OnClick(*root, "bAds", [this] { ToggleAds(); });
  OnClick(*root, "bAnalytics", [this] { ToggleAnalytics(); });
  OnClick(*root, "bSave", [this] { Save(); });
  root->SetActive(false);
  return true;
}

bool ConsentPrompt::Open(ConsentAnswer current, std::function<void(const ConsentAnswer&)> answered) {
  if (!Build()) return false;
  choice_ = current;
  answered_ = std::move(answered);
  open_ = true;
  ShowChoice();
  root_->SetActive(true);
  return true;
}

void ConsentPrompt::ToggleAds() {
  if (!open_) return;
  choice_.personalisedAds = !choice_.personalisedAds;
  ShowChoice();
}

void ConsentPrompt::ToggleAnalytics() {
  if (!open_) return;
  choice_.analytics = !choice_.analytics;
  ShowChoice();
}

void ConsentPrompt::ShowChoice() {
  SetLabel(root_, "bAds", choice_.personalisedAds ? "Personalised ads: ON" : "Personalised ads: OFF");
  SetLabel(root_, "bAnalytics", choice_.analytics ? "Analytics: ON" : "Analytics: OFF");
}

void ConsentPrompt::Answer(ConsentAnswer answer) {
  if (!open_) return;
  open_ = false;
  choice_ = answer;
  if (root_) root_->SetActive(false);
  // The callback may open the prompt again: it is taken out first.
  auto answered = std::move(answered_);
  answered_ = nullptr;
  if (answered) answered(answer);
}

}  // namespace game::sdk
