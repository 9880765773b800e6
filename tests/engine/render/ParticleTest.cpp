/*
 * Follows one burst of particles from Play to the removal of its object. The fixture sets up
 * twelve particles that live for one second, and Run moves the game on in ticks of 0.02 seconds.
 * The test depends on the order of its runs, since each continues from the age the last one left.
 */
#include "engine/core/Engine.h"
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Puff : ::testing::Test {
  Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};
  ParticleEmitter* emitter = nullptr;
  Ref<Object> object;
  void SetUp() override {
    Object* o = engine.CreateObject("Puff");
    o->transform().SetPosition({1, 2, 3});
    emitter = &o->AddComponent<ParticleEmitter>();
    emitter->count = 12;
    emitter->lifetime = 1;
    emitter->destroyWhenDone = true;
    emitter->Play();
    object = o;
  }
  void Run(float seconds) {
    // The small slack keeps rounding in t from adding a tick: 0.5 seconds gives 25.
    for (float t = 0; t < seconds - 1e-4f; t += 0.02f) engine.Tick(0.02f);
  }
};

TEST_F(Puff, ABurstGrowsFadesAndGoesOnGameTime) {
  ASSERT_EQ(emitter->particles().size(), 12u);
  for (const auto& p : emitter->particles()) EXPECT_EQ(p.position, Vec3(1, 2, 3));
  const float startSize = emitter->SizeOf(emitter->particles()[0]);
  const float startAlpha = emitter->ColorOf(emitter->particles()[0]).a;

  Run(0.5f);
  ASSERT_FALSE(emitter->particles().empty());
  const auto& p = emitter->particles()[0];
  EXPECT_GT(emitter->SizeOf(p), startSize);
  EXPECT_LT(emitter->ColorOf(p).a, startAlpha);
  EXPECT_GT(p.position.y, 2.0f - 0.5f) << "smoke drifts up";

  // Frozen while the game's clock stands still.
  engine.clock().SetTimeScale(0);
  // Copied, because p refers to the live particle and would follow any movement.
  const Vec3 frozen = p.position;
  Run(1.0f);
  EXPECT_EQ(emitter->particles()[0].position, frozen);
  engine.clock().SetTimeScale(1);

  Run(0.6f);
  EXPECT_FALSE(object) << "the burst has faded and its object is gone";
}

}  // namespace
