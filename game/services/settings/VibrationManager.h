#pragma once
// Short haptic pulses of named kinds, honouring the configuration's vibration switch and
// the player's own, and dropping a pulse that comes again for the same kind and key within
// its minimum interval (game time).
//
//   QVMANAGER->vibrationManager->LightImpact(0.03f, "");
#include "game/services/hub/BaseManager.h"

#include <map>
#include <string>
#include <string_view>

namespace game {

class VibrationManager final : public BaseManager {
  HS_COMPONENT(VibrationManager)
public:
  // The haptics library's preset numbers, in its own order.
  enum class Preset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

  void Selection(float delta, std::string_view key) { Pulse(Preset::Selection, "Selection-", delta, key); }
  void Success(float delta, std::string_view key) { Pulse(Preset::Success, "Success-", delta, key); }
  void Warning(float delta, std::string_view key) { Pulse(Preset::Warning, "Warning-", delta, key); }
  void Failure(float delta, std::string_view key) { Pulse(Preset::Failure, "Failure-", delta, key); }
  void LightImpact(float delta, std::string_view key) { Pulse(Preset::LightImpact, "LightImpact-", delta, key); }
  void MediumImpact(float delta, std::string_view key) { Pulse(Preset::MediumImpact, "MediumImpact-", delta, key); }
  void HeavyImpact(float delta, std::string_view key) { Pulse(Preset::HeavyImpact, "HeavyImpact-", delta, key); }
  void RigidImpact(float delta, std::string_view key) { Pulse(Preset::RigidImpact, "RigidImpact-", delta, key); }
  void SoftImpact(float delta, std::string_view key) { Pulse(Preset::SoftImpact, "SoftImpact-", delta, key); }
  // Heavy above 0.66, medium above 0.33, light otherwise.
  void SmartImpact(float impact, float delta, std::string_view key);

  // Whether a prefixed key ("LightImpact-") is waiting out its interval (tests look).
  bool HasKey(std::string_view prefixedKey) const { return _vibrations.contains(prefixedKey); }

  void Awake() override;

  static void Reflect(engine::Reflector<VibrationManager>& r) { BaseManager::Reflect(r); }

private:
  bool CanVibrate() const;
  void Pulse(Preset preset, std::string_view prefix, float delta, std::string_view key);

  std::map<std::string, float, std::less<>> _vibrations;
};

}  // namespace game
