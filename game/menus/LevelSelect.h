#pragma once
// One card of the level selection: a map's picture and name. Locked until the level
// counter passes its map; once open, pressing it loads that map behind the loading screen
// (the game stays home), and players of the night-mode group choose day or night on it.
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/core/QVBehaviour.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Object;
class Text;
class Texture;
}  // namespace engine

namespace game {

class LevelSelect : public QVBehaviour {
  HS_COMPONENT(LevelSelect)
public:
  static constexpr const char* kPictures = "Sprites/Maps/";
  static constexpr const char* kNameKeyPrefix = "MAP_";

  int mapId = 0;
  // Active while the card is locked; it must start active.
  engine::Ref<engine::Object> gLock;
  engine::Ref<engine::Button> bSelectLevel;
  engine::Ref<engine::Button> bToggleNight;
  engine::Ref<engine::Image> iDayNight;
  // The switch's icons: [0] day, [1] night.
  std::vector<engine::ResourceRef<engine::Texture>> dayNightIcon;
  bool isNight = false;
  engine::Ref<engine::Image> iMap;
  engine::Ref<engine::Text> tName;
  // The frame that marks the card of the map being played.
  engine::Ref<engine::Object> gCurrent;

  // Gives the card its map: index, picture ("Sprites/Maps/<name>") and the name's
  // translation key ("MAP_" and the name in capitals), from the map's scene path
  // ("Maps/House"). Called before the card wakes.
  void SetMap(int index, const std::string& scenePath);
  bool locked() const;
  // The press of the card: nothing while locked; otherwise the map loads.
  void Select();

  void OnEnable() override;
  void Start() override;

  static void Reflect(engine::Reflector<LevelSelect>& r);

private:
  int MapCount() const;
};

}  // namespace game
