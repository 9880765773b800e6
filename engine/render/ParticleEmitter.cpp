/*
 * Simulates one burst of particles at a time. Awake prepares the random generator and may call
 * Play, which replaces whatever is still alive; Update then moves, slows and expires the particles
 * and can destroy the object after the last one. SizeOf and ColorOf work out a particle's look
 * from its age alone.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/render/LiveList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

HS_REGISTER_COMPONENT(ParticleEmitter, 0)

void ParticleEmitter::Reflect(Reflector<ParticleEmitter>& r) {
  r.Field("count", &ParticleEmitter::count);
  r.Field("lifetime", &ParticleEmitter::lifetime);
  r.Field("startSize", &ParticleEmitter::startSize);
  r.Field("endSize", &ParticleEmitter::endSize);
  r.Field("speed", &ParticleEmitter::speed);
  r.Field("rise", &ParticleEmitter::rise);
  r.Field("color", &ParticleEmitter::color);
  r.Field("texture", &ParticleEmitter::texture);
  r.Field("playOnAwake", &ParticleEmitter::playOnAwake);
  r.Field("destroyWhenDone", &ParticleEmitter::destroyWhenDone);
  r.Operation("Play", &ParticleEmitter::Play);
  r.Operation("Stop", &ParticleEmitter::Stop);
}

const std::vector<ParticleEmitter*>& ParticleEmitter::AllEmitters() {
  return render_internal::LiveList<ParticleEmitter>();
}

void ParticleEmitter::Awake() {
  // Has to come before Play, which draws from random_ at once.
  random_.Mix(static_cast<uint32_t>(handle().index));
  if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
  // A negative count gives an empty burst, and 10000 is cut to 4096.
  const int n = std::clamp(count, 0, 4096);
  particles_.clear();
  particles_.reserve(static_cast<size_t>(n));
  const Vec3 origin = transform().position();
  for (int i = 0; i < n; ++i) {
    // A direction uniformly over the sphere, flattened a little so the puff spreads sideways.
    const float z = random_.Next() * 2 - 1;
    const float a = random_.Next() * 2 * std::numbers::pi_v<float>;
    // The radius of the unit sphere's slice at height z: z = 0.6 gives 0.8. The max keeps the
    // square root's argument from going negative.
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const Vec3 dir{r * std::cos(a), z * 0.6f, r * std::sin(a)};
    particles_.push_back({origin, dir * speed * (0.5f + 0.5f * random_.Next()), 0, lifetime * (0.75f + 0.25f * random_.Next())});
  }
}

void ParticleEmitter::Stop() { particles_.clear(); }

void ParticleEmitter::Update() {
  // Also keeps destroyWhenDone from removing an object whose emitter has not played yet or was
  // stopped.
  if (particles_.empty()) return;
  const float dt = engine().clock().deltaTime();
  // The exponential makes slowing depend on elapsed time, not frame rate: two steps of 0.05 s
  // multiply to the same 0.82 as one of 0.1 s.
  const float drag = std::exp(-2.0f * dt);
  for (auto& p : particles_) {
    p.age += dt;
    // `rise` is added here rather than to the velocity, so drag does not wear it down.
    p.position += (p.velocity + Vec3(0, rise, 0)) * dt;
    p.velocity *= drag;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (particles_.empty() && destroyWhenDone) engine().Destroy(&object());
}

float ParticleEmitter::SizeOf(const Particle& p) const {
  const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
  // The square root makes growth quick at first: at a quarter of its life, a particle going from
  // 0.25 to 1 is already 0.625 wide.
  return startSize + (endSize - startSize) * std::sqrt(t);
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
  const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
  Color c = color;
  // Squaring fades early: halfway through, an alpha of 0.8 is down to 0.2.
  c.a *= (1 - t) * (1 - t);
  return c;
}

void ParticleEmitter::OnEnable() { render_internal::AddLive(this); }
void ParticleEmitter::OnDisable() { render_internal::RemoveLive(this); }
ParticleEmitter::~ParticleEmitter() { render_internal::RemoveLive(this); }

}  // namespace engine
