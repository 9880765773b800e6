#include "engine/platform/Window.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/internal/Backends.h"

namespace engine {
namespace {

// A display that reports no density gets the default.
void Publish(platform_internal::WindowSize size) {
  Screen::Set(size.width, size.height, size.dpi > 0 ? size.dpi : Screen::kDefaultDpi);
}

}  // namespace

// What the backend reports during one pump, turned into the engine's terms.
class Window::Events final : public platform_internal::WindowEvents {
public:
  Events(Window& window, Engine& engine) : window_(window), engine_(engine) {}

  void OnTouch(const TouchEvent& touch) override {
    if (window_.settings_.onTouch) window_.settings_.onTouch(engine_, touch);
  }
  void OnFocus(bool focused) override {
    if (focused == window_.focused_) return;
    window_.focused_ = focused;
    engine_.SetPaused(!focused);
  }
  void OnResize(platform_internal::WindowSize size) override { Publish(size); }
  void OnQuit() override { engine_.RequestQuit(); }

private:
  Window& window_;
  Engine& engine_;
};

std::unique_ptr<Window> Window::Open(Settings settings, std::string& error) {
  auto backend = platform_internal::OpenWindowBackend(
      {.title = settings.title, .width = settings.width, .height = settings.height,
       .resizable = settings.resizable, .vsync = settings.vsync},
      error);
  if (!backend) return nullptr;
  Publish(backend->size());
  Log::Info("window ", Screen::width(), "x", Screen::height(), " pixels, ", Screen::dpi(), " dpi");
  return std::unique_ptr<Window>(new Window(std::move(backend), std::move(settings)));
}

Window::Window(std::unique_ptr<platform_internal::WindowBackend> backend, Settings settings)
    : backend_(std::move(backend)), settings_(std::move(settings)) {}
Window::~Window() = default;

int Window::width() const { return backend_->size().width; }
int Window::height() const { return backend_->size().height; }
float Window::refreshRate() const { return backend_->refreshRate(); }

void Window::SwapBuffers() { backend_->SwapBuffers(); }

void Window::PumpEvents(Engine& engine) {
  Events events(*this, engine);
  backend_->PumpEvents(events);
}

}  // namespace engine
