#pragma once
// Ref<T>: a handle to an object or component that reads empty once its target is destroyed.
// Nobody keeps a raw pointer to something that can die; keep a Ref<T> instead.
#include "engine/core/Handle.h"

#include <type_traits>

namespace engine {

template <class T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Handled*>(target)->handle() : Handle{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // A reference to the target of `handle`, for code that knows T only by declaration.
  static Ref FromHandle(Handle handle) {
    Ref ref;
    ref.handle_ = handle;
    return ref;
  }

  T* get() const {
    Handled* target = HandleTable::Resolve(handle_);
    if constexpr (std::is_polymorphic_v<T> && !std::is_base_of_v<Handled, T>) {
      return dynamic_cast<T*>(target);
    } else {
      return static_cast<T*>(target);
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  Handle handle() const { return handle_; }
  // The target seen through a class it derives from (an interface it implements), empty when
  // it is not one; T itself need only be declared.
  template <class I> I* As() const { return dynamic_cast<I*>(HandleTable::Resolve(handle_)); }
  void Reset() { handle_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
  Handle handle_;
};

}  // namespace engine
