#pragma once
// Translates the text widget on its object: the text the widget holds when it wakes is the
// key. Registered with the localization manager, it is refreshed on every language switch.
#include "engine/ui/Text.h"
#include "game/services/i18n/I18nManager.h"

#include <string>

namespace game {

class I18nElement final : public LocalizedText {
  HS_COMPONENT(I18nElement)
public:
  static constexpr const char* kNoTextError = "Text component not found for translation";

  const std::string& key() const { return _key; }
  // Sets the widget's text to the translation of the key.
  void UpdateText() override;

  void Awake() override;
  void OnDestroyNotQuitting() override;

  static void Reflect(engine::Reflector<I18nElement>& r);

private:
  std::string _key;
  // The engine has plain texts only: the flag stays false and no rich label is looked for.
  bool usingRichText = false;
  engine::Ref<engine::Text> _text;
  bool registered_ = false;
};

}  // namespace game
