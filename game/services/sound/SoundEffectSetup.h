#pragma once
// The parameters of one sound-effect request; fields not given keep these defaults.
#include <string>

namespace engine {
class Object;
}

namespace game {

struct SoundEffectSetup {
  float delta = 0.03f;       // seconds of game time before the same key may start again
  std::string key;           // appended to the clip name: several independent elements per clip
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  // When set, the sound rides this object and fades with the distance to the listener.
  engine::Object* spacialParent = nullptr;
  float spacialMaxDistance = 10;
};

}  // namespace game
