#pragma once
// The render components that are enabled and active right now, in the order they became
// so. Components add themselves in OnEnable and leave in OnDisable (and, to be safe, in
// their destructor), so the renderer never walks the scene tree to find them.
#include <algorithm>
#include <vector>

namespace engine::render_internal {

template <class T> std::vector<T*>& LiveList() {
  static std::vector<T*> list;
  return list;
}

template <class T> void AddLive(T* item) {
  auto& list = LiveList<T>();
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T> void RemoveLive(T* item) { std::erase(LiveList<T>(), item); }

}  // namespace engine::render_internal
