#pragma once
// One entry of the slate: a kid's portrait with the check mark stamped on it once found;
// the portrait looks surprised while the mark comes down and laughs once it has landed.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Image;
class Texture;
}

namespace game {

class Kid;
class MenuArdoise;

class UiKids : public QVBehaviour {
  HS_COMPONENT(UiKids)
public:
  static constexpr float kStampScale = 15.0f;
  static constexpr float kStampDelay = 1.5f;

  engine::Ref<engine::Image> iKidIcon;
  engine::Ref<engine::Image> checkMark;
  // Given to the check mark just before its stamp: transparent green.
  engine::Color clearColor{0, 1, 0, 0};

  // Fills the entry from `kid`; a kid already found gets its mark at once and counts.
  void Init(const Kid& kid, MenuArdoise& menuArdoise);
  // Plays the stamp for a kid found now.
  void Check();
  // True once the entry's kid counts as found (at Init or by Check).
  bool checked = false;

  static void Reflect(engine::Reflector<UiKids>& r);

private:
  void ShowFace(const engine::ResourceRef<engine::Texture>& face);

  engine::ResourceRef<engine::Texture> surprised_, laughing_;
};

}  // namespace game
