#pragma once
// The game's window with its OpenGL ES 3.0 context. Portrait, with the interface's
// reference aspect, resizable; pumping its events turns fingers and the mouse into
// touches, focus changes into pause and resume, and closing into a quit request. The
// platform's window backend (internal/WindowBackend.h) does the talking to the system.
#include "engine/platform/TouchEvent.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;
namespace platform_internal {
class WindowBackend;
}

class Window {
public:
  // The interface is laid out for this portrait screen.
  static constexpr int kReferenceWidth = 1248;
  static constexpr int kReferenceHeight = 2688;
  // The size asked for when none is given, shrunk to fit a smaller desktop.
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 1166;
  // The mouse acts as this finger.
  static constexpr int64_t kMouseFinger = -1;

  struct Settings {
    std::string title = "Hide and Seek";
    int width = 0;  // 0: the default size
    int height = 0;
    bool resizable = true;
    bool vsync = true;
    // Where touches go, with the engine being pumped; the app hands them to its input room
    // (engine::InputSystem::Send).
    std::function<void(Engine&, const TouchEvent&)> onTouch{};
  };

  // nullptr, with the reason in `error`, when no window or context can be made (no display).
  static std::unique_ptr<Window> Open(Settings settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending event; call once per frame before Engine::Tick.
  void PumpEvents(Engine& engine);
  // Shows the frame just drawn (waits for the display's refresh when vsync is on).
  void SwapBuffers();
  // Drawable size in pixels (also kept in engine::Screen).
  int width() const;
  int height() const;
  // Refreshes a second of the window's display; 0 when the display does not say.
  float refreshRate() const;
  bool focused() const { return focused_; }

private:
  Window(std::unique_ptr<platform_internal::WindowBackend> backend, Settings settings);
  class Events;

  std::unique_ptr<platform_internal::WindowBackend> backend_;
  Settings settings_;
  bool focused_ = true;
};

}  // namespace engine
