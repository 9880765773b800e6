#pragma once
// What engine::Window asks of the platform's window: a surface with an OpenGL ES 3.0
// context that reports fingers, focus, size and closing while its events are pumped.
#include "engine/platform/TouchEvent.h"

#include <memory>
#include <string>

namespace engine::platform_internal {

struct WindowSize {
  int width = 0;  // drawable pixels
  int height = 0;
  float dpi = 0;  // 0: the display reports none (the face uses its default)
};

// Where a backend reports what happened while its events were pumped.
class WindowEvents {
public:
  virtual ~WindowEvents() = default;
  // Positions in drawable pixels, origin at the bottom-left.
  virtual void OnTouch(const TouchEvent& touch) = 0;
  // The application went to the background (or the window lost focus), or came back.
  virtual void OnFocus(bool focused) = 0;
  virtual void OnResize(WindowSize size) = 0;
  virtual void OnQuit() = 0;
};

class WindowBackend {
public:
  struct Settings {
    std::string title;
    int width = 0;  // 0: the backend's default for the display
    int height = 0;
    bool resizable = true;
    bool vsync = true;
  };

  virtual ~WindowBackend() = default;
  virtual void PumpEvents(WindowEvents& events) = 0;
  virtual void SwapBuffers() = 0;
  virtual WindowSize size() const = 0;
  // Refreshes a second of the display the window is on; 0 when the display does not say.
  virtual float refreshRate() const = 0;
};

// SDL2's window (desktops and phones alike); nullptr with the reason when none can be made.
std::unique_ptr<WindowBackend> OpenSdlWindow(const WindowBackend::Settings& settings, std::string& error);

}  // namespace engine::platform_internal
