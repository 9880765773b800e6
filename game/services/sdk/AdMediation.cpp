#include "game/services/sdk/AdMediation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game::sdk {

AdMediation* AdMediation::Of(engine::Engine& engine) { return engine.GetSystem<AdMediation>(); }

void AdMediation::Load(const std::string& adUnit) {
  Unit& unit = units_[adUnit];
  unit.loaded = unit.fill;
  if (!unit.loaded) engine::Log::Info("[Ads] no fill for ", adUnit);
}

bool AdMediation::IsReady(const std::string& adUnit) const {
  auto it = units_.find(adUnit);
  return it != units_.end() && it->second.loaded;
}

void AdMediation::SetFill(const std::string& adUnit, bool available) {
  Unit& unit = units_[adUnit];
  unit.fill = available;
  unit.loaded = available;
}

void AdMediation::Show(AdFormat format, const std::string& adUnit) {
  ++showRequests_;
  auto it = units_.find(adUnit);
  if (showing_ || it == units_.end() || !it->second.loaded) {
    engine::Log::Warning("[Ads] nothing to show for ", adUnit);
    const std::string unit = adUnit;  // a listener may ask again
    EventsOf(format).displayFailed.Invoke(unit);
    return;
  }
  it->second.loaded = false;  // an ad is shown once
  showing_ = true;
  showingFormat_ = format;
  showingUnit_ = adUnit;
}

void AdMediation::Display() {
  if (!showing_) {
    engine::Log::Warning("[Ads] no ad was asked for; nothing is displayed");
    return;
  }
  const std::string unit = showingUnit_;
  EventsOf(showingFormat_).displayed.Invoke(unit);
}

void AdMediation::Click() {
  if (!showing_) return;
  const std::string unit = showingUnit_;
  EventsOf(showingFormat_).clicked.Invoke(unit);
}

void AdMediation::GrantReward() {
  if (!showing_ || showingFormat_ != AdFormat::Rewarded) return;
  const std::string unit = showingUnit_;
  rewardReceived.Invoke(unit);
}

void AdMediation::Hide() {
  if (!showing_) return;
  showing_ = false;
  const std::string unit = showingUnit_;
  EventsOf(showingFormat_).hidden.Invoke(unit);
}

void AdMediation::FailDisplay() {
  if (!showing_) return;
  showing_ = false;
  const std::string unit = showingUnit_;
  EventsOf(showingFormat_).displayFailed.Invoke(unit);
}

}  // namespace game::sdk
