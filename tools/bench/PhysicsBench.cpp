// The physics room beside bare Bullet, on the same world: a floor of 400 static boxes, a
// pile of 60 dynamic boxes falling on it and an upright capsule (the seeker's shape).
// Ours is scene objects with BoxCollider/CapsuleCollider/Rigidbody ticked by the engine
// on its fixed step; the plain way is a btDiscreteDynamicsWorld built and stepped directly.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Vec3;

constexpr float kStep = 0.02f;
// 10 s of simulated time: the pile falls, tumbles and comes to rest, as a level's props do.
constexpr int kSteps = 500;
constexpr int kRays = 64;

// The world both sides build.
struct Layout {
  struct Box {
    Vec3 position;
    Vec3 size;
  };
  std::vector<Box> floor;
  std::vector<Box> pile;
  Vec3 capsulePosition{0, 1.0f, -6};
  float capsuleRadius = 0.3f;
  float capsuleHeight = 1.8f;
  std::vector<Vec3> rayOrigins;

  Layout() {
    for (int x = 0; x < 20; ++x)
      for (int z = 0; z < 20; ++z)
        floor.push_back({{(x - 9.5f) * 2, -0.25f, (z - 9.5f) * 2}, {2, 0.5f, 2}});
    for (int i = 0; i < 60; ++i) {
      const int layer = i / 20;
      const int slot = i % 20;
      // Slightly staggered so the pile topples instead of standing as a perfect stack.
      pile.push_back({{(slot % 5 - 2) * 0.55f + 0.1f * layer, 0.5f + layer * 0.6f + 0.05f * slot, (slot / 5 - 2) * 0.55f},
                      {0.5f, 0.5f, 0.5f}});
    }
    for (int i = 0; i < kRays; ++i) rayOrigins.push_back({(i % 8 - 4) * 0.6f, 20, (i / 8 - 4) * 0.6f});
  }
};

const Layout& TheLayout() {
  static const Layout layout;
  return layout;
}

// Bullet's damping that matches the engine's default angular drag of 0.05 per second.
btScalar AngularDamping() { return 1 - std::pow(1 - 0.05f * kStep, 1 / kStep); }

// --- Ours ------------------------------------------------------------------------------

class OurWorld {
public:
  OurWorld() : engine_({.contentDir = HS_CONTENT_DIR}) {
    engine::PhysicsWorld::Of(engine_);
    const Layout& l = TheLayout();
    for (const Layout::Box& b : l.floor) {
      engine::Object* o = engine_.CreateObject("Floor");
      o->transform().SetPosition(b.position);
      o->AddComponent<engine::BoxCollider>().SetSize(b.size);
    }
    for (const Layout::Box& b : l.pile) {
      engine::Object* o = engine_.CreateObject("Crate");
      o->transform().SetPosition(b.position);
      o->AddComponent<engine::BoxCollider>().SetSize(b.size);
      o->AddComponent<engine::Rigidbody>();
    }
    engine::Object* seeker = engine_.CreateObject("Seeker");
    seeker->transform().SetPosition(l.capsulePosition);
    auto& capsule = seeker->AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(l.capsuleRadius);
    capsule.SetHeight(l.capsuleHeight);
    auto& body = seeker->AddComponent<engine::Rigidbody>();
    body.SetMass(70);
    body.SetFreezeRotation({true, true, true});
  }
  void Frame() { engine_.Tick(kStep); }
  float fixedTime() { return engine_.clock().fixedTime(); }

private:
  engine::Engine engine_;
};

void PhysicsStepOurs(benchmark::State& state) {
  OurWorld world;
  world.Frame();  // the first step builds every shape: loading, not stepping
  const float start = world.fixedTime();
  for (auto _ : state) world.Frame();
  state.counters["steps/frame"] =
      benchmark::Counter((world.fixedTime() - start) / kStep, benchmark::Counter::kAvgIterations);
}

void RaycastOurs(benchmark::State& state) {
  OurWorld world;
  for (int i = 0; i < kSteps; ++i) world.Frame();
  const Layout& l = TheLayout();
  size_t i = 0;
  int64_t hits = 0;
  for (auto _ : state) {
    engine::RaycastHit hit;
    hits += engine::Physics::Raycast(l.rayOrigins[i++ % kRays], {0, -1, 0}, 100, engine::Physics::kAllLayers, hit);
    benchmark::DoNotOptimize(hit.distance);
  }
  state.counters["hit rate"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

// --- The plain way -----------------------------------------------------------------------

class BareWorld {
public:
  BareWorld() {
    world_.setGravity(btVector3(0, -9.81f, 0));
    const Layout& l = TheLayout();
    for (const Layout::Box& b : l.floor) Add(std::make_unique<btBoxShape>(Half(b.size)), b.position, 0);
    for (const Layout::Box& b : l.pile) Add(std::make_unique<btBoxShape>(Half(b.size)), b.position, 1);
    const float cylinder = l.capsuleHeight - 2 * l.capsuleRadius;
    btRigidBody& capsule = Add(std::make_unique<btCapsuleShape>(l.capsuleRadius, cylinder), l.capsulePosition, 70);
    capsule.setAngularFactor(btVector3(0, 0, 0));
  }
  ~BareWorld() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
  }
  void Step() { world_.stepSimulation(kStep, 0); }
  btDiscreteDynamicsWorld& world() { return world_; }

private:
  static btVector3 Half(const Vec3& size) { return btVector3(size.x, size.y, size.z) * 0.5f; }

  btRigidBody& Add(std::unique_ptr<btCollisionShape> shape, const Vec3& at, float mass) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
    info.m_angularDamping = AngularDamping();
    auto body = std::make_unique<btRigidBody>(info);
    world_.addRigidBody(body.get());
    shapes_.push_back(std::move(shape));
    bodies_.push_back(std::move(body));
    return *bodies_.back();
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void PhysicsStepPlain(benchmark::State& state) {
  BareWorld world;
  world.Step();
  for (auto _ : state) world.Step();
  state.counters["steps/frame"] = 1;  // one stepSimulation per frame, by construction
}

void RaycastPlain(benchmark::State& state) {
  BareWorld world;
  for (int i = 0; i < kSteps; ++i) world.Step();
  const Layout& l = TheLayout();
  size_t i = 0;
  int64_t hits = 0;
  for (auto _ : state) {
    const Vec3& o = l.rayOrigins[i++ % kRays];
    const btVector3 from(o.x, o.y, o.z);
    const btVector3 to = from + btVector3(0, -100, 0);
    btCollisionWorld::ClosestRayResultCallback hit(from, to);
    world.world().rayTest(from, to, hit);
    hits += hit.hasHit();
    benchmark::DoNotOptimize(hit.m_closestHitFraction);
  }
  state.counters["hit rate"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

// Stepping runs a fixed 10 s of simulation from the same start on both sides, so both
// average over the same fall, tumble and rest.
BENCHMARK(PhysicsStepOurs)->Name("physics_step/ours")->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepPlain)->Name("physics_step/plain")->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(RaycastOurs)->Name("raycast/ours")->MinTime(0.2)->Unit(benchmark::kNanosecond);
BENCHMARK(RaycastPlain)->Name("raycast/plain")->MinTime(0.2)->Unit(benchmark::kNanosecond);

}  // namespace
