#pragma once
// A burst of camera-facing billboards that drift out, grow and fade on game time: a puff
// of smoke. Play() emits `count` particles at once from the object's position.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/VisualRandom.h"
#include "engine/render/Texture.h"

#include <vector>

namespace engine {

template <class T> class Reflector;

class ParticleEmitter final : public Component {
  HS_COMPONENT(ParticleEmitter)
public:
  static void Reflect(Reflector<ParticleEmitter>& r);
  static const std::vector<ParticleEmitter*>& AllEmitters();

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float lifetime;
  };

  int count = 16;
  float lifetime = 1.2f;       // seconds; each particle lives 75 to 100 % of it
  float startSize = 0.25f;     // world units
  float endSize = 1.0f;
  float speed = 0.8f;          // world units per second at emission, slowing down
  float rise = 0.4f;           // upward drift, world units per second
  Color color{0.85f, 0.85f, 0.85f, 0.8f};
  ResourceRef<Texture> texture;  // none: a soft round puff
  bool playOnAwake = true;
  bool destroyWhenDone = false;  // the object goes once the burst has faded

  void Play();
  void Stop();
  bool isPlaying() const { return !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Size and colour of a particle now (it grows and fades over its life).
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  ~ParticleEmitter() override;

private:
  std::vector<Particle> particles_;
  VisualRandom random_;
};

}  // namespace engine
