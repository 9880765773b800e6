#pragma once
// While the seeker covers its eyes, a shade sits just behind the hands and fills the whole
// view, so no aspect ratio leaves a side open where kids could be watched running off. It
// hangs from the seeker camera: its size follows the camera's field of view and the
// screen's shape every frame, a phone turned over or a window resized included. It lies
// inside the seeker's body, so no wall or kid can come between it and the camera, and the
// hands in their covering pose stay in front of it.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace game {

class Character;

class EyeCover : public QVBehaviour {
  HS_COMPONENT(EyeCover)
public:
  // The shade: a quad child of the camera's object, shown only while the eyes are covered.
  engine::Ref<engine::Object> _shade;
  // Metres in front of the camera: behind the hands' covering pose.
  float distance = 0.12f;
  // The farthest its corners may be from the camera, in metres: inside the seeker's body,
  // which no wall comes into. A very wide view brings the shade nearer to keep it there.
  float reach = 0.28f;
  // How far the shade reaches past the edges of the view, as a factor of its size.
  float overscan = 1.1f;

  struct Placement {
    float depth;        // in front of the camera
    engine::Vec2 size;  // width and height
  };
  // Where the shade goes in front of `camera`, for the screen as it is now.
  Placement PlaceFor(const engine::Camera& camera) const;

  void Start() override;
  void LateUpdate() override;

  static void Reflect(engine::Reflector<EyeCover>& r);

private:
  void Fit(const engine::Camera& camera, engine::Object& shade) const;
  engine::Ref<engine::Camera> camera_;
  engine::Ref<Character> seeker_;
};

}  // namespace game
