#pragma once
// An event with listeners called in registration order. A listener registered with an owner
// is skipped (and dropped) once the owner is destroyed. Listeners added while the event is
// being raised are first called on the next raise; removed ones are not called again.
#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
  using ListenerId = uint64_t;

  ListenerId AddListener(std::function<void(Args...)> fn) { return Add(nullptr, std::move(fn)); }
  ListenerId AddListener(const Handled* owner, std::function<void(Args...)> fn) { return Add(owner, std::move(fn)); }
  void RemoveListener(ListenerId id) {
    for (auto& l : listeners_)
      if (l.id == id) l.removed = true;
    Compact();
  }
  void RemoveListeners(const Handled* owner) {
    if (!owner) return;
    for (auto& l : listeners_)
      if (l.hasOwner && l.owner == owner->handle()) l.removed = true;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& l : listeners_) l.removed = true;
    Compact();
  }
  size_t listenerCount() const {
    size_t n = 0;
    for (auto& l : listeners_) n += (!l.removed && (!l.hasOwner || HandleTable::Resolve(l.owner))) ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    ++depth_;
    const size_t count = listeners_.size();  // listeners added now wait for the next raise
    for (size_t i = 0; i < count; ++i) {
      if (listeners_[i].removed) continue;
      if (listeners_[i].hasOwner && !HandleTable::Resolve(listeners_[i].owner)) {
        listeners_[i].removed = true;
        continue;
      }
      auto fn = listeners_[i].fn;  // the vector may grow while the listener runs
      fn(args...);
    }
    --depth_;
    Compact();
  }

private:
  struct Listener {
    ListenerId id;
    bool hasOwner;
    Handle owner;
    std::function<void(Args...)> fn;
    bool removed;
  };
  ListenerId Add(const Handled* owner, std::function<void(Args...)> fn) {
    const ListenerId id = nextId_++;
    listeners_.push_back({id, owner != nullptr, owner ? owner->handle() : Handle{}, std::move(fn), false});
    return id;
  }
  void Compact() {
    if (depth_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
  }
  std::vector<Listener> listeners_;
  ListenerId nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
