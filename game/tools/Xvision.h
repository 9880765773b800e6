#pragma once
// X-ray vision: for 20 s the map goes dark, the lights that were on go off and every kid
// glows in `_xrayColor`, drawn over walls and furniture; a gauge empties on screen. Then
// the lights, the ambient colours and the kids' looks come back as they were, also when
// the level ends, or the item goes with its map, before the time is up. Given as a bonus,
// or taken by tapping an x-ray item lying in a map, which first flies up to the camera.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderSettings.h"
#include "game/core/Game.h"
#include "game/core/IBonus.h"
#include "game/core/IInteractable.h"
#include "game/core/Item.h"

#include <vector>

namespace engine {
class Light;
class OutlineMarker;
}  // namespace engine

namespace game {

class XvisionHUD;

class Xvision : public Item, public IInteractable, public IBonus {
  HS_COMPONENT(Xvision)
public:
  static constexpr float kDefaultDuration = 20.0f;
  static constexpr float kFlyTime = 0.5f;
  static constexpr float kFlyAbove = 0.5f;  // units above the camera the item flies to

  engine::Color _nightColor{0.05f, 0.05f, 0.12f, 1};
  engine::Color _xrayColor{0.2f, 1, 0.4f, 1};
  engine::Ref<engine::Object> model;
  float _duration = kDefaultDuration;
  engine::TemplateRef xvisionHudTemplate;
  engine::Ref<engine::Object> _Ireward;
  engine::Color _ambientSkyColor{}, _ambientEquatorColor{}, _ambientGroundColor{};
  std::vector<engine::Ref<engine::Light>> _lights;
  std::vector<engine::Ref<engine::OutlineMarker>> _glowMarkers;
  bool _settingsSaved = false;
  engine::Ref<XvisionHUD> hud;
  bool _isBonus = false;

  void Enable(bool enable) override;
  void Use() override;
  // An x-ray item in the map was tapped.
  void OnClick(const engine::RaycastHit& clickInfo) override;
  void SetXvision();
  // One step of the countdown.
  void XvisionProcess();
  // Brings back what the activation changed; nothing when it is not active.
  void DisableXvision();

  bool active() const { return active_; }
  float timeLeft() const { return timeLeft_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Reflect(engine::Reflector<Xvision>& r);

private:
  // The map's own lighting; under another running x-ray, the lighting that one saved.
  void SaveSettings();
  void GlowKids();
  void RemoveGlowAndGauge();
  // Another x-ray whose dark is on the map now, if any.
  Xvision* OtherActive() const;
  bool active_ = false;
  float timeLeft_ = 0;
  engine::AmbientMode _ambientMode = engine::AmbientMode::Trilight;
  engine::Ref<Game> subscribedTo_;
  engine::Event<Game::States>::ListenerId listener_ = 0;
};

}  // namespace game
