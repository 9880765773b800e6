#pragma once
// What the windowed render tests share: an X server of their own when there is none, and a
// read-back picture addressed as the engine counts pixels.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace render_test {

// An X server of our own when there is no display; stopped (by its pid) at the end.
class Display {
public:
  bool Start(std::string& why) {
#if defined(__SANITIZE_ADDRESS__)
    // The plain suite draws; under the sanitizers Mesa's software renderer and the X
    // libraries report their own leaks and run too slowly to say anything about ours.
    why = "the windowed test runs in the plain suite, not under the sanitizers";
    return false;
#endif
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (const char* d = std::getenv("DISPLAY"); d && *d) return true;
    if (!std::filesystem::exists("/usr/bin/Xvfb")) {
      why = "no DISPLAY and no Xvfb";
      return false;
    }
    for (int n = 90 + getpid() % 100; n < 400; n += 7) {
      const std::string name = engine::Log::Join(":", n);
      if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
      const char* argv[] = {"/usr/bin/Xvfb", name.c_str(), "-screen", "0", "800x1400x24", "-nolisten", "tcp", nullptr};
      if (posix_spawn(&pid_, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) continue;
      for (int i = 0; i < 100; ++i) {
        if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
          setenv("DISPLAY", name.c_str(), 1);
          return true;
        }
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;  // it gave up on this display
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      Stop();
    }
    why = "Xvfb did not start";
    return false;
  }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
    unsetenv("DISPLAY");
  }
  ~Display() { Stop(); }

private:
  pid_t pid_ = 0;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // At a pixel with the origin at the bottom-left, as the engine counts.
  const uint8_t* At(int x, int y) const {
    return rgba.data() + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
  }
};

// A mesh of that colour at that place and size.
inline engine::MeshRenderer& Mesh(engine::Engine& e, const char* mesh, engine::Color color, engine::Vec3 position, engine::Vec3 scale) {
  engine::Object* o = e.CreateObject(mesh);
  o->transform().SetPosition(position);
  o->transform().SetLocalScale(scale);
  auto& r = o->AddComponent<engine::MeshRenderer>();
  r.mesh = mesh;
  r.color = color;
  return r;
}

}  // namespace render_test
