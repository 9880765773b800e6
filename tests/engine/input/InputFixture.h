#pragma once
// An engine with the UI and input rooms on a 624 x 1344 screen at 160 dpi (0.3 inch is
// 48 pixels), a pan and a tap registered as the seeker's controls register them, and a
// recording of every report.
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/input/TapGestureRecognizer.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchEvent.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {

inline const char* StateName(GestureState s) {
  switch (s) {
    case GestureState::Possible: return "Possible";
    case GestureState::Began: return "Began";
    case GestureState::Executing: return "Executing";
    case GestureState::Ended: return "Ended";
    case GestureState::EndPending: return "EndPending";
    case GestureState::Failed: return "Failed";
  }
  return "?";
}

struct Report {
  std::string who;
  GestureState state;
  Vec2 focus;
  float deltaX, distanceY;
};

class InputFixture : public ::testing::Test {
protected:
  InputFixture() {
    Screen::Set(624, 1344, 160);
    Overlay2D::Get().Clear();
    owner = engine.CreateObject("Player");
  }
  ~InputFixture() override { Overlay2D::Get().Clear(); }

  // The seeker's set-up: a pan with threshold 0 and a tap that runs with everything.
  void AddControls(bool tapSimultaneous = true) {
    pan = &input.gestures().Add<PanGestureRecognizer>(owner);
    pan->threshold = 0;
    Record(*pan, "pan");
    tap = &input.gestures().Add<TapGestureRecognizer>(owner);
    if (tapSimultaneous) tap->AllowSimultaneousExecutionWithAllGestures();
    Record(*tap, "tap");
  }
  void Record(GestureRecognizer& g, std::string who) {
    g.onStateUpdated.AddListener([this, who](GestureRecognizer& r) {
      reports.push_back({who, r.state(), {r.FocusX(), r.FocusY()}, r.DeltaX(), r.DistanceY()});
    });
  }

  void Push(TouchEvent::Phase phase, int64_t finger, Vec2 at) { input.Push({phase, finger, at}); }
  void Frame(float dt = 0.02f) {
    Overlay2D::Get().Clear();
    engine.Tick(dt);
  }
  // The reports as "who:State" words, repeats of the same word in a row shown once.
  std::string Log() const {
    std::string out, last;
    for (const Report& r : reports) {
      const std::string word = r.who + ":" + StateName(r.state);
      if (word == last) continue;
      out += (out.empty() ? "" : " ") + word;
      last = word;
    }
    return out;
  }

  Engine engine{{.contentDir = HS_TEST_DATA_DIR}};
  UiSystem& ui = engine.AddSystem(std::make_unique<UiSystem>());
  InputSystem& input = engine.AddSystem(std::make_unique<InputSystem>(engine));
  Object* owner = nullptr;
  PanGestureRecognizer* pan = nullptr;
  TapGestureRecognizer* tap = nullptr;
  std::vector<Report> reports;
};

}  // namespace engine::testing
