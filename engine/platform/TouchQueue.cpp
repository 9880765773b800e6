/*
 * Collects touches in one function-local vector until a drain takes them all.
 */
#include "engine/platform/TouchEvent.h"

namespace engine {
namespace {
std::vector<TouchEvent>& Queue() {
  static std::vector<TouchEvent> queue;
  return queue;
}
}  // namespace

void TouchQueue::Push(const TouchEvent& event) { Queue().push_back(event); }

void TouchQueue::Drain(std::vector<TouchEvent>& out) {
  // Cleared before the swap, because this vector then becomes the queue.
  out.clear();
  out.swap(Queue());
}

}  // namespace engine
