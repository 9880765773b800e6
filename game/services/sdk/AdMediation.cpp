#include "game/services/sdk/AdMediation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace game::sdk {

const char* AdFormatLabel(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::Banner: return "BANNER";
  }
  return "?";
}

namespace {

constexpr float kDisplayFailureDelay = 0.2f;  // a failed show reports a moment later
constexpr float kBannerRetry = 10.0f;         // an unfilled banner tries again

bool WellFormedKey(const std::string& key) {
  // The lambda takes unsigned char because isalnum is undefined for negative values, which a plain
  // char can hold.
  return key.size() == AdMediation::kSdkKeyLength && std::all_of(key.begin(), key.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '-' || c == '_';
         });
}

}  // namespace

AdMediation::AdMediation(uint64_t seed, AdNetworkOverrides overrides)
    : overrides_(overrides), random_(seed) {
  // The overrides are kept and applied again whenever the settings are replaced, so new settings
  // do not drop them.
  overrides_.ApplyTo(settings_);
  timers_.reserve(16);
  due_.reserve(16);
}

AdMediation::~AdMediation() = default;

AdMediation* AdMediation::Of(engine::Engine& engine) { return engine.GetSystem<AdMediation>(); }

void AdMediation::SetNetworkSettings(AdNetworkSettings settings) {
  settings_ = std::move(settings);
  overrides_.ApplyTo(settings_);
}

AdCreative& AdMediation::Creative() {
  // Built on first use. The callbacks read screen_ and banner_ at the moment of the tap, so the
  // same creative serves one ad after another.
  if (!creative_)
    creative_ = std::make_unique<AdCreative>(engine::Engine::Get(), AdCreative::Actions{
        .close = [this] { CloseAd(); },
        .click = [this] {
          if (screen_.active) EventsOf(screen_.format).clicked.Invoke(screen_.adUnit, screen_.ad);
        },
        .bannerClick = [this] {
          if (banner_.displayed) banner.clicked.Invoke(banner_.adUnit, banner_.ad);
        }});
  return *creative_;
}

// --- Clock ---------------------------------------------------------------------------------

void AdMediation::Schedule(float delay, std::function<void()> run) {
  // A negative delay counts as zero. Even a zero delay waits for the next RunTimers, so the work
  // does not run inside the call that scheduled it.
  timers_.push_back({now_ + std::max(0.0f, delay), std::move(run)});
}

void AdMediation::RunTimers() {
  // Due timers are taken out first: what they run may schedule more.
  for (size_t i = 0; i < timers_.size();) {
    if (timers_[i].due <= now_) {
      due_.push_back(std::move(timers_[i]));
      // The index stays put because erasing moves the next timer into this slot. Order is kept, so
      // timers due in the same frame run in the order they were scheduled, not by due time.
      timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (size_t i = 0; i < due_.size(); ++i) due_[i].run();
  due_.clear();
}

void AdMediation::BeforeUpdate() {
  if (paused_) return;
  // A skipped frame adds no time to the waits or to the ad on screen, but timers already due still
  // run.
  const float dt = skipNextFrame_ ? 0.0f : engine::Engine::Get().clock().unscaledDeltaTime();
  skipNextFrame_ = false;
  now_ += dt;
  // Timers run before the ad advances, so an ad opened between two updates reports that it is
  // displayed before its own clock moves.
  RunTimers();
  // Advance stands before the format test so that interstitials count down too; only a rewarded
  // video that has just ended goes on to the reward.
  if (screen_.active && creative_ && creative_->Advance(dt) && screen_.format == AdFormat::Rewarded) {
    screen_.rewardGiven = true;
    if (!faults.rewardAfterHidden) ReportReward(screen_);
  }
}

bool AdMediation::Roll(float rate) {
  // The comparison is strict and the draw is not negative, so a rate of 0 never succeeds; 0.8
  // succeeds about eight times in ten.
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < rate;
}

void AdMediation::Verbose(std::string_view what, const std::string& adUnit) const {
  if (verbose_) engine::Log::Info("[AdNetwork] ", what, " ", adUnit);
}

// --- Start-up ------------------------------------------------------------------------------

void AdMediation::InitializeSdk() {
  if (initialising_ || initialised_) return;
  if (!WellFormedKey(sdkKey_)) {
    // Never logs the key itself.
    engine::Log::Error("[AdNetwork] the SDK key is not ", kSdkKeyLength,
                       " letters, digits, hyphens or underscores; the SDK does not start");
    return;
  }
  initialising_ = true;
  Schedule(settings_.initLatency, [this] {
    initialising_ = false;
    // Set before the listeners are told, so a load they request from the event is accepted.
    initialised_ = true;
    Verbose("initialised for user", userId_);
    SdkConfiguration configuration{settings_.countryCode,
                                   static_cast<ConsentDialogState>(settings_.consentDialogState)};
    initialized.Invoke(configuration);
  });
}

void AdMediation::ShowCmpForExistingUser(ConsentAnswer current, ConsentDone done) {
  if (!done) return;
  Schedule(0, [this, current, done = std::move(done)] {
    if (!initialised_) return done(AdError{AdError::kNotInitialised, "SDK not initialised"}, current);
    if (!prompt_) prompt_ = std::make_unique<ConsentPrompt>(engine::Engine::Get());
    if (prompt_->open()) return done(AdError{AdError::kAlreadyShowing, "the consent prompt is already shown"}, current);
    const bool shown = prompt_->Open(current, [this, done](const ConsentAnswer& answer) {
      consent_ = answer.personalisedAds;
      done(std::nullopt, answer);
    });
    if (!shown) done(AdError{AdError::kDisplayFailed, "the consent prompt cannot be shown"}, current);
  });
}

void AdMediation::ShowMediationDebugger() {
  engine::Log::Info("[AdNetwork] mediation debugger: ", units_.size(), " ad units, ", settings_.networks.size(),
                    " networks, fill ", settings_.fill);
}

// --- Ads and revenue -----------------------------------------------------------------------

size_t AdMediation::PickNetwork() {
  float total = 0;
  for (auto& n : settings_.networks) total += std::max(0.0f, n.weight);
  // Also covers an empty network list. Index 0 is then out of range, which is why the users of the
  // index compare it with the list size.
  if (total <= 0) return 0;
  float draw = std::uniform_real_distribution<float>(0.0f, total)(random_);
  for (size_t i = 0; i < settings_.networks.size(); ++i) {
    // Weights 3 and 1 give a total of 4: a draw of 2 falls to -1 at the first network and picks
    // it, while 3.5 leaves 0.5 and picks the second. Negative weights count as zero here and in
    // the total, so the two agree.
    draw -= std::max(0.0f, settings_.networks[i].weight);
    if (draw <= 0) return i;
  }
  // Rounding can leave a tiny remainder after the last subtraction; the last network takes it.
  return settings_.networks.size() - 1;
}

double AdMediation::Revenue(size_t network, AdFormat format) const {
  if (network >= settings_.networks.size()) return 0;
  const CountryRevenue* row = nullptr;
  for (auto& r : settings_.networks[network].revenues) {
    // An exact country match wins wherever it stands in the list; the "*" row only fills in while
    // nothing has been found.
    if (r.country == settings_.countryCode) row = &r;
    else if (r.country == "*" && !row) row = &r;
  }
  if (!row) return 0;
  switch (format) {
    case AdFormat::Interstitial: return row->interstitial;
    case AdFormat::Rewarded: return row->rewarded;
    case AdFormat::Banner: return row->banner;
  }
  return 0;
}

engine::Color AdMediation::NetworkColor(size_t network) const {
  return network < settings_.networks.size() ? settings_.networks[network].color : engine::Color{0.3f, 0.3f, 0.3f, 1};
}

AdInfo AdMediation::MakeAd(AdFormat format, const std::string& adUnit, size_t network, std::string placement) {
  AdInfo ad;
  ad.adUnitIdentifier = adUnit;
  ad.adFormat = AdFormatLabel(format);
  ad.networkName = network < settings_.networks.size() ? settings_.networks[network].name : "Test Network";
  ad.networkPlacement = ad.networkName + "/" + adUnit;
  ad.placement = std::move(placement);
  ad.creativeIdentifier = "creative-" + std::to_string(++creativeCount_);
  ad.revenue = Revenue(network, format);
  return ad;
}

void AdMediation::Load(AdFormat format, const std::string& adUnit) {
  ++loadRequests_;
  Unit& unit = units_[adUnit];
  unit.format = format;
  if (unit.state != Unit::State::Idle) return;  // one load at a time; a ready ad stays ready
  if (!initialised_) {
    Schedule(0, [this, format, adUnit] {
      EventsOf(format).loadFailed.Invoke(adUnit, AdError{AdError::kNotInitialised, "SDK not initialised"});
    });
    return;
  }
  unit.state = Unit::State::Loading;
  if (consent_) ++personalisedLoads_;
  Verbose("loading", adUnit);
  Schedule(settings_.loadLatency, [this, format, adUnit] {
    Unit& u = units_[adUnit];
    if (u.state != Unit::State::Loading) return;  // filled or expired meanwhile by SetUnitFill
    if (!(u.fill ? *u.fill : Roll(settings_.fill))) {
      u.state = Unit::State::Idle;
      Verbose("no fill for", adUnit);
      EventsOf(format).loadFailed.Invoke(adUnit, AdError{AdError::kNoFill, "No fill"});
      return;
    }
    Fill(u, adUnit);
  });
}

void AdMediation::Fill(Unit& unit, const std::string& adUnit) {
  unit.network = PickNetwork();
  unit.ad = MakeAd(unit.format, adUnit, unit.network, "");
  // Ready before the event, so a listener may show the ad as soon as it hears of it.
  unit.state = Unit::State::Ready;
  Verbose("loaded", adUnit);
  EventsOf(unit.format).loaded.Invoke(adUnit, unit.ad);
}

void AdMediation::SetUnitFill(const std::string& adUnit, AdFormat format, bool fill) {
  Unit& unit = units_[adUnit];
  unit.format = format;
  unit.fill = fill;
  // Skips the load latency and raises the loaded event inside this call, unlike Load.
  if (fill && unit.state != Unit::State::Ready) Fill(unit, adUnit);
  // A unit still loading is left alone; its timer then finds the fill set to false and reports no
  // fill.
  if (!fill && unit.state == Unit::State::Ready) unit.state = Unit::State::Idle;
}

bool AdMediation::IsReady(AdFormat format, const std::string& adUnit) const {
  auto it = units_.find(adUnit);
  return it != units_.end() && it->second.format == format && it->second.state == Unit::State::Ready;
}

void AdMediation::FailShow(AdFormat format, const std::string& adUnit, AdError error, AdInfo ad) {
  // Counts shows whose outcome is still to be reported; the timer takes it down again before the
  // listeners run.
  ++pendingDisplays_;
  Schedule(kDisplayFailureDelay, [this, format, adUnit, error = std::move(error), ad = std::move(ad)] {
    --pendingDisplays_;
    Verbose("display failed", adUnit);
    EventsOf(format).displayFailed.Invoke(adUnit, error, ad);
  });
}

void AdMediation::Show(AdFormat format, const std::string& adUnit) {
  ++showRequests_;
  if (!initialised_) return FailShow(format, adUnit, {AdError::kNotInitialised, "SDK not initialised"}, {});
  if (screen_.active) return FailShow(format, adUnit, {AdError::kAlreadyShowing, "another ad is showing"}, {});
  auto it = units_.find(adUnit);
  if (it == units_.end() || it->second.format != format || it->second.state != Unit::State::Ready)
    return FailShow(format, adUnit, {AdError::kNotReady, "ad not ready"}, {});
  Unit& unit = it->second;
  unit.state = Unit::State::Idle;  // an ad is shown once
  // The unit is already idle here, so a failed display uses up the ad and the next show needs a
  // new load.
  if (Roll(settings_.failDisplay)) return FailShow(format, adUnit, {AdError::kDisplayFailed, "display failed"}, unit.ad);
  // Filled in before the displayed event is reported, so a second Show in the meantime is refused
  // as already showing.
  screen_ = OnScreen{true, format, adUnit, unit.ad, false};
  const bool isRewarded = format == AdFormat::Rewarded;
  // An interstitial passes length 0, so it never counts as watched to the end and earns no reward.
  Creative().Open(unit.ad, NetworkColor(unit.network), isRewarded,
                  isRewarded ? settings_.rewardedCloseAfter : settings_.interstitialSeconds,
                  isRewarded ? settings_.rewardedSeconds : 0);
  ++pendingDisplays_;
  Schedule(0, [this] {
    --pendingDisplays_;
    ReportDisplayed();
  });
}

void AdMediation::ReportDisplayed() {
  // An ad closed before this timer runs reports neither its display nor its revenue.
  if (!screen_.active) return;
  const OnScreen ad = screen_;  // listeners may change what is on screen
  FullScreenEvents& events = EventsOf(ad.format);
  Verbose("displayed", ad.adUnit);
  events.displayed.Invoke(ad.adUnit, ad.ad);
  if (faults.displayedTwice) events.displayed.Invoke(ad.adUnit, ad.ad);
  ++impressions_;
  events.revenuePaid.Invoke(ad.adUnit, ad.ad);
}

void AdMediation::ReportReward(const OnScreen& ad) {
  Verbose("reward", ad.adUnit);
  rewardReceived.Invoke(ad.adUnit, ad.ad);
  if (faults.rewardTwice) rewardReceived.Invoke(ad.adUnit, ad.ad);
}

void AdMediation::CloseAd() {
  if (!screen_.active || !creative_ || !creative_->closable()) return;
  // A copy, because once active is false another Show may overwrite screen_ before the hidden
  // event is reported.
  OnScreen closed = screen_;
  screen_.active = false;
  creative_->Close();
  Schedule(0, [this, closed = std::move(closed)] { ReportHidden(closed); });
}

void AdMediation::ReportHidden(OnScreen closed) {
  Verbose("hidden", closed.adUnit);
  FullScreenEvents& events = EventsOf(closed.format);
  if (!faults.noHiddenEvent) events.hidden.Invoke(closed.adUnit, closed.ad);
  if (faults.hiddenTwice) events.hidden.Invoke(closed.adUnit, closed.ad);
  // Uses the flag recorded when the video ended, so an ad closed early gives no reward here
  // either.
  if (faults.rewardAfterHidden && closed.rewardGiven) ReportReward(closed);
}

// --- Banner --------------------------------------------------------------------------------

void AdMediation::CreateBanner(const std::string& adUnit, std::string position) {
  if (position != kBannerBottomCenter) engine::Log::Warning("[AdNetwork] banner position ", position, " shown at the bottom centre");
  banner_.adUnit = adUnit;
  banner_.created = true;
  LoadBanner();
}

void AdMediation::SetBannerPlacement(const std::string& adUnit, std::string placement) {
  // Reaches the listeners with the next ad loaded, since MakeAd copies the placement into each ad.
  if (adUnit == banner_.adUnit) banner_.placement = std::move(placement);
}

void AdMediation::LoadBanner() {
  if (!banner_.created) return;
  Schedule(settings_.loadLatency, [this] {
    if (!initialised_ || !Roll(settings_.fill)) {
      banner.loadFailed.Invoke(banner_.adUnit, AdError{initialised_ ? AdError::kNoFill : AdError::kNotInitialised, "No fill"});
      Schedule(kBannerRetry, [this] { LoadBanner(); });
      return;
    }
    if (consent_) ++personalisedLoads_;
    banner_.network = PickNetwork();
    banner_.ad = MakeAd(AdFormat::Banner, banner_.adUnit, banner_.network, banner_.placement);
    banner_.loaded = true;
    banner_.displayed = false;
    banner.loaded.Invoke(banner_.adUnit, banner_.ad);
    DisplayBanner();
    // Banners refresh: each new ad is a new impression.
    Schedule(std::max(1.0f, settings_.bannerRefreshSeconds), [this] { LoadBanner(); });
  });
}

void AdMediation::DisplayBanner() {
  // Reached both when a load finishes and when a show is requested; whichever comes second puts
  // the banner up.
  if (!banner_.wanted || !banner_.loaded) return;
  Creative().ShowBanner(banner_.ad, NetworkColor(banner_.network));
  // Hiding and showing the same ad brings the strip back without a second impression or payment.
  if (banner_.displayed) return;
  banner_.displayed = true;
  ++impressions_;
  banner.revenuePaid.Invoke(banner_.adUnit, banner_.ad);
}

void AdMediation::ShowBanner(const std::string& adUnit) {
  // Asked before the banner exists (its bid still out), it shows once it has loaded.
  if (banner_.adUnit.empty()) banner_.adUnit = adUnit;
  if (adUnit != banner_.adUnit) return;
  banner_.wanted = true;
  DisplayBanner();
}

void AdMediation::HideBanner(const std::string& adUnit) {
  if (adUnit != banner_.adUnit) return;
  // Stops the next refresh from bringing the strip back. The loaded ad is kept, so a later
  // ShowBanner can display it at once.
  banner_.wanted = false;
  if (creative_) creative_->HideBanner();
}

// --- Extras --------------------------------------------------------------------------------

void AdMediation::SetLocalExtraParameter(const std::string& adUnit, const std::string& key, std::string value) {
  // Creates an idle unit when the name is new, so parameters may be set before the first load.
  units_[adUnit].extras[key] = std::move(value);
}

std::string AdMediation::localExtraParameter(const std::string& adUnit, const std::string& key) const {
  auto unit = units_.find(adUnit);
  if (unit == units_.end()) return {};
  auto it = unit->second.extras.find(key);
  return it == unit->second.extras.end() ? std::string() : it->second;
}

}  // namespace game::sdk
