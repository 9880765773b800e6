#pragma once
// One card of the skin shop: the skin's picture and name, the video offer while it is
// locked, and its own button that equips the skin once it is unlocked.
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

#include <string>

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class BSkin : public QVBehaviour {
  HS_COMPONENT(BSkin)
public:
  static constexpr const char* kPictures = "Sprites/Skins/";
  static constexpr const char* kNameKeyPrefix = "SKIN_";

  std::string label;
  engine::Ref<engine::Object> bgActive;
  engine::Ref<engine::Object> tActive;
  engine::Ref<engine::Object> tReward;
  engine::Ref<engine::Button> bReward;
  // The skin's picture and its name, filled when the card is made for a skin.
  engine::Ref<engine::Image> iSkin;
  engine::Ref<engine::Text> tName;
  // "Equip", shown on an unlocked card whose skin is not the one worn.
  engine::Ref<engine::Object> tEquip;

  // Gives the card its skin: label, picture ("Sprites/Skins/<label>") and the name's
  // translation key ("SKIN_" and the label in capitals). Called before the card wakes.
  void SetSkin(const std::string& skinLabel);
  // Equips this card's skin: stored, highlighted, and both hands rebuilt.
  void ChangeArm();
  bool unlocked() const { return unlocked_; }

  void Start() override;
  void Update() override;

  static void Reflect(engine::Reflector<BSkin>& r);

private:
  void OnReward();
  engine::Button* ownButton() const;

  bool unlocked_ = false;
};

}  // namespace game
