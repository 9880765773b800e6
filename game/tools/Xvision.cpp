#include "game/tools/Xvision.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/OutlineMarker.h"
#include "engine/core/Tween.h"
#include "game/core/Cam.h"
#include "game/level/Kid.h"
#include "game/tools/NearestKid.h"
#include "game/tools/XvisionHUD.h"

namespace game {

void Xvision::Reflect(engine::Reflector<Xvision>& r) {
  Item::Reflect(r);
  r.Field("_nightColor", &Xvision::_nightColor)
      .Field("_xrayColor", &Xvision::_xrayColor)
      .Field("model", &Xvision::model)
      .Field("_duration", &Xvision::_duration)
      .Field("xvisionHudTemplate", &Xvision::xvisionHudTemplate)
      .Field("_Ireward", &Xvision::_Ireward)
      .Field("_isBonus", &Xvision::_isBonus);
}

void Xvision::Awake() {
  Item::Awake();
  if (!_isBonus) object().SetActive(false);
}

void Xvision::Start() {
  // The dark map belongs to play: leaving it (a win, a skip, back home) ends the activation.
  if (Game* g = game()) {
    subscribedTo_ = g;
    listener_ = g->onStateChange.AddListener(this, [this](Game::States s) {
      if (s != Game::States::Playing) DisableXvision();
    });
    // Play may have ended between this copy's making and now, unheard: it ends here then.
    if (g->state() != Game::States::Playing) DisableXvision();
  }
}

void Xvision::OnDestroy() {
  Item::OnDestroy();
  if (Game* g = subscribedTo_.get()) g->onStateChange.RemoveListener(listener_);
  if (_isBonus) DisableXvision();
}

void Xvision::Enable(bool enable) {
  // Passing false does nothing; a running activation ends through DisableXvision.
  if (enable) SetXvision();
}

void Xvision::Use() {
  object().SetActive(true);  // the countdown runs on this object: a bonus copy starts switched off
  Enable(true);
  _isBonus = true;
  if (Game* g = game(); g && g->trash) object().SetParent(g->trash.get(), /*keepWorldPose=*/true);
}

void Xvision::OnClick(const engine::RaycastHit&) {
  // Taken once: the item cannot be tapped again while it flies.
  for (auto* collider : object().GetComponentsInChildren<engine::Collider>()) collider->SetEnabled(false);
  if (engine::Object* m = model.get()) {
    const Cam* camera = cam();
    // Without a camera the model just rises 0.5 above the item's own position.
    const engine::Vec3 target =
        (camera ? camera->transform().position() : transform().position()) + engine::Vec3(0, kFlyAbove, 0);
    engine::tween::Move(m->transform(), target, kFlyTime);
  }
  // The wait is as long as the flight, so SetXvision hides the model as it arrives; an item
  // without a model waits just as long.
  InvokeCallback(kFlyTime, [this] { Enable(true); });
}

void Xvision::GlowKids() {
  std::vector<engine::Ref<Kid>> kids;
  CollectKids(kids);
  for (auto& ref : kids) {
    Kid* kid = ref.get();
    auto& marker = kid->object().AddComponent<engine::OutlineMarker>();
    marker.overlay = true;
    marker.ConstantOn(_xrayColor);
    // Remembered so that DisableXvision destroys just the markers added here.
    _glowMarkers.emplace_back(&marker);
  }
}

Xvision* Xvision::OtherActive() const {
  for (Xvision* x : engine().FindObjectsOfType<Xvision>())
    if (x != this && x->active_) return x;
  return nullptr;
}

void Xvision::SaveSettings() {
  // The map is already dark under another x-ray: its own lighting is what that one saved.
  if (const Xvision* other = OtherActive()) {
    _ambientSkyColor = other->_ambientSkyColor;
    _ambientEquatorColor = other->_ambientEquatorColor;
    _ambientGroundColor = other->_ambientGroundColor;
    _ambientMode = other->_ambientMode;
    _lights = other->_lights;
    _settingsSaved = true;
    return;
  }
  const engine::RenderSettings& settings = engine::RenderSettings::Current();
  _ambientSkyColor = settings.ambientSkyColor;
  _ambientEquatorColor = settings.ambientEquatorColor;
  _ambientGroundColor = settings.ambientGroundColor;
  _ambientMode = settings.ambientMode;
  for (engine::Light* light : engine::Light::AllLights()) _lights.emplace_back(light);
  _settingsSaved = true;
}

void Xvision::SetXvision() {
  if (active_) {  // a second activation while one runs only starts the time again
    timeLeft_ = _duration;
    return;
  }
  if (const Game* g = game(); g && g->state() != Game::States::Playing) return;  // the dark belongs to play
  GlowKids();
  if (!_settingsSaved) SaveSettings();
  for (auto& light : _lights)
    if (engine::Light* l = light.get()) l->SetEnabled(false);
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  // The night sky's ambient would ignore the colours: the three colours rule while dark.
  settings.ambientMode = engine::AmbientMode::Trilight;
  settings.ambientSkyColor = settings.ambientEquatorColor = settings.ambientGroundColor = _nightColor;
  if (model) model->SetActive(false);
  if (xvisionHudTemplate) {
    const Game* g = game();
    engine::Object* gauge = engine().Instantiate(*xvisionHudTemplate.get(), g ? g->trash.get() : nullptr);
    hud = gauge ? gauge->GetComponentInChildren<XvisionHUD>(/*includeInactive=*/true) : nullptr;
    if (!hud) engine::Log::Error("Xvision: the gauge template has no XvisionHUD");
  }
  active_ = true;
  timeLeft_ = _duration;
  XvisionProcess();
}

void Xvision::XvisionProcess() {
  if (!active_) return;
  // Tested before the division, so a _duration of 0 ends here and the gauge never gets a negative
  // level.
  if (timeLeft_ <= 0) {
    DisableXvision();
    return;
  }
  // With 5 s left of 20 the gauge shows 0.25.
  if (XvisionHUD* gauge = hud.get()) gauge->SetLevel(timeLeft_ / _duration);
  timeLeft_ -= engine().clock().deltaTime();
}

void Xvision::Update() {
  if (active_) XvisionProcess();
}

void Xvision::DisableXvision() {
  if (!active_) return;
  active_ = false;
  RemoveGlowAndGauge();
  if (OtherActive()) return;  // the map stays dark until the last x-ray ends
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.ambientSkyColor = _ambientSkyColor;
  settings.ambientEquatorColor = _ambientEquatorColor;
  settings.ambientGroundColor = _ambientGroundColor;
  settings.ambientMode = _ambientMode;
  int gone = 0;
  for (auto& light : _lights) {
    if (engine::Light* l = light.get())
      l->SetEnabled(true);
    else
      ++gone;
  }
  if (gone) engine::Log::Info("Xvision: ", gone, " saved light(s) no longer exist; the others are back on");
}

void Xvision::RemoveGlowAndGauge() {
  for (auto& marker : _glowMarkers)
    if (engine::OutlineMarker* m = marker.get()) engine().Destroy(m);
  _glowMarkers.clear();
  if (XvisionHUD* gauge = hud.get()) engine().Destroy(&gauge->object());
  hud = nullptr;
}

HS_REGISTER_COMPONENT(Xvision, 0)

}  // namespace game
