#pragma once
// Start-up: creates the services hub from its template before the main scene loads.
namespace engine {
class Engine;
}

namespace game {

class QVBootstrapper {
public:
  // Loads the resource "QVManager", instantiates it and keeps it across scene loads.
  // Returns false (and logs) when the template is missing or cannot be built.
  static bool ExecuteQVManager(engine::Engine& engine);
};

}  // namespace game
