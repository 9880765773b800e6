#pragma once
// The settings panel's language button: it shows the current language's flag and code
// and opens the language list (LanguageList); without a list it steps to the next
// language. Whichever way the language changes, the button follows.
#include "game/core/QVBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class LanguageList;

class LanguageButton : public QVBehaviour {
  HS_COMPONENT(LanguageButton)
public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> flag;
  engine::Ref<engine::Text> code;
  engine::Ref<LanguageList> list;

  void Start() override;
  void OnEnable() override;

  static void Reflect(engine::Reflector<LanguageButton>& r);

private:
  void Show();
};

}  // namespace game
