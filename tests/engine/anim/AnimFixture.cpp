/*
 * Registers the test component and state behaviour, and binds event names to the recorder's
 * methods.
 */
#include "AnimFixture.h"

namespace animtest {

HS_REGISTER_COMPONENT(EventRecorder, 0)
HS_REGISTER_STATE_BEHAVIOUR(AnimTestResetInteger)

std::vector<std::string> AnimTestResetInteger::entered;

void EventRecorder::Reflect(engine::Reflector<EventRecorder>& r) {
  r.Operation("Begin", &EventRecorder::Begin);
  r.Operation("Step", &EventRecorder::Step);
  r.Operation("Vanish", &EventRecorder::Vanish);
}

void EventRecorder::Vanish() {
  // Recorded first, since calls goes away with the object.
  calls.push_back("Vanish");
  engine().DestroyImmediate(&object());
}

}  // namespace animtest
