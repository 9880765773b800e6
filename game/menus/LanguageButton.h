#pragma once
// A button that steps through the game's languages: each press moves to the next one,
// every text on screen follows, and the button shows the new language's flag and code.
#include "game/core/QVBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class LanguageButton : public QVBehaviour {
  HS_COMPONENT(LanguageButton)
public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> flag;
  engine::Ref<engine::Text> code;

  void Start() override;
  void OnEnable() override;

  static void Reflect(engine::Reflector<LanguageButton>& r);

private:
  void Show();
};

}  // namespace game
