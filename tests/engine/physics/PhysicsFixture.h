#pragma once
// A small world for the physics tests: objects with colliders and bodies placed in code, a
// recorder of trigger messages, and Step(seconds) on the fixed 0.02 s frames.
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace phystest {

using namespace engine;

// Writes "enter <other object> <other tag>" and "exit ..." for every trigger message.
class TriggerLog : public Component {
  HS_COMPONENT(TriggerLog)
public:
  std::vector<std::string> lines;
  std::function<void(Component& other)> onEnter;

  void OnTriggerEnter(Component& other) override {
    lines.push_back("enter " + other.object().name() + " " + other.object().tag());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Component& other) override {
    lines.push_back("exit " + other.object().name() + " " + other.object().tag());
  }
};

using Lines = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
protected:
  static constexpr int kPlayer = 8;
  static constexpr int kInteractIgnored = 9;

  PhysicsTest() {
    Layers::Define(kPlayer, "Player");
    Layers::Define(kInteractIgnored, "InteractIgnored");
  }

  Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};

  PhysicsWorld& world() { return PhysicsWorld::Of(engine); }

  Object* Make(const std::string& name, const Vec3& position, Object* parent = nullptr) {
    Object* o = engine.CreateObject(name, parent);
    o->transform().SetPosition(position);
    return o;
  }
  BoxCollider& Box(Object* o, const Vec3& size = Vec3(1)) {
    auto& box = o->AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  SphereCollider& Sphere(Object* o, float radius) {
    auto& sphere = o->AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    return sphere;
  }
  Rigidbody& Body(Object* o, bool kinematic = false) {
    auto& rb = o->AddComponent<Rigidbody>();
    rb.SetKinematic(kinematic);
    return rb;
  }
  // A wide static floor whose top is at y = 0.
  Object* Floor(const std::string& name = "Floor") {
    Object* floor = Make(name, Vec3(0, -0.5f, 0));
    Box(floor, Vec3(40, 1, 40));
    return floor;
  }

  void Step(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / Clock::kFixedDeltaTime));
    for (int i = 0; i < frames; ++i) engine.Tick(Clock::kFixedDeltaTime);
  }
};

}  // namespace phystest
