#pragma once
// Generational handles: an index into one process-wide slot table plus the generation the
// slot had when the handle was made. Destroying an object or component bumps the slot's
// generation, so every handle to it resolves to nothing from then on.
#include <cstdint>

namespace engine {

struct Handle {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  bool IsNull() const { return index == 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

// Base of everything a Ref<T> may point at.
class Handled {
public:
  Handled();
  Handled(const Handled&) = delete;
  Handled& operator=(const Handled&) = delete;
  virtual ~Handled();

  Handle handle() const { return handle_; }
  // True while the target exists; every Ref<T> to it reads empty once it is destroyed.
  bool IsAlive() const;

protected:
  // Called when the engine destroys the thing: handles turn empty before hooks finish.
  void ReleaseHandle();

private:
  Handle handle_;
};

class HandleTable {
public:
  static Handle Allocate(Handled* target);
  static void Release(Handle handle);
  static Handled* Resolve(Handle handle);
  static uint32_t LiveCount();
};

}  // namespace engine
