#pragma once
// Test components that write what the engine calls on them into one shared timeline.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"

#include <string>
#include <vector>

namespace coretest {

inline std::vector<std::string>& Timeline() {
  static std::vector<std::string> timeline;
  return timeline;
}

class Recorder : public engine::Component {
public:
  std::string label = "r";
  void Awake() override { Timeline().push_back(label + ".Awake"); }
  void OnEnable() override { Timeline().push_back(label + ".OnEnable"); }
  void Start() override { Timeline().push_back(label + ".Start"); }
  void Update() override { Timeline().push_back(label + ".Update"); }
  void OnDisable() override { Timeline().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Timeline().push_back(label + ".OnDestroy"); }
  template <class R> static void Reflect(R& r) { r.Field("label", &Recorder::label); }
};

// Same behaviour, three execution priorities.
class Early : public Recorder {
  HS_COMPONENT(Early)
};
class Normal : public Recorder {
  HS_COMPONENT(Normal)
};
class Late : public Recorder {
  HS_COMPONENT(Late)
};

// A component with references, for copies and scene files.
class Linker : public engine::Component {
  HS_COMPONENT(Linker)
public:
  engine::Ref<engine::Object> target;
  engine::Ref<Normal> normal;
  std::vector<int> numbers;
  engine::Vec3 offset{0, 0, 0};
  static void Reflect(engine::Reflector<Linker>& r) {
    r.Field("target", &Linker::target).Field("normal", &Linker::normal);
    r.Field("numbers", &Linker::numbers).Field("offset", &Linker::offset);
  }
};

}  // namespace coretest
