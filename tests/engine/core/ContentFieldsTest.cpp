#include "Recorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using engine::LoadStatus;

// Content broken one field at a time: the load fails with one error that names the file,
// the object and the field, and nothing throws or reads a member that is not there.
TEST(ContentFields, AFieldOfTheWrongTypeFailsTheSceneWithOneErrorNamingFileObjectAndField) {
  struct Case {
    const char* what;
    const char* objects;  // the scene's "objects" list
    const char* expected;  // after "Scenes/Case: "
  };
  const Case cases[] = {
      {"name not a string", R"([{"name": 7}])", "\"name\" must be a string"},
      {"tag not a string", R"([{"name": "Box", "tag": []}])", "Box: \"tag\" must be a string"},
      {"active not a bool", R"([{"name": "Box", "active": 1}])", "Box: \"active\" must be true or false"},
      {"id not a whole number", R"([{"name": "Box", "id": "3"}])", "Box: \"id\" must be a whole number"},
      {"components not a list", R"([{"name": "Box", "components": {}}])", "Box: \"components\" must be a list"},
      {"component without type", R"([{"name": "Box", "components": [{"fields": {}}]}])", "Box: needs \"type\""},
      {"component type not a string", R"([{"name": "Box", "components": [{"type": 3}]}])",
       "Box: \"type\" must be a string"},
      {"component not an object", R"([{"name": "Box", "components": [3]}])", "Box: a component must be a JSON object"},
      {"children not a list", R"([{"name": "Box", "children": 2}])", "Box: \"children\" must be a list"},
      {"template not a string", R"([{"template": 5}])", "\"template\" must be a string"},
      {"override path not a string", R"([{"template": "Templates/Pair", "overrides": [{"path": 1}]}])",
       "\"path\" must be a string"},
      {"override component not a string",
       R"([{"template": "Templates/Pair", "overrides": [{"path": "", "component": {}}]}])",
       "\"component\" must be a string"},
      {"override not an object", R"([{"template": "Templates/Pair", "overrides": [null]}])",
       "an override must be a JSON object"},
      {"object not an object", R"([7])", "an object node must be a JSON object"},
  };
  const testsupport::TempDir content("hs-content-fields");
  const fs::path& dir = content.path();
  fs::create_directories(dir / "Scenes");
  fs::create_directories(dir / "Templates");
  fs::copy_file(HS_TEST_DATA_DIR "/data/Templates/Pair.template.json", dir / "Templates/Pair.template.json",
                fs::copy_options::overwrite_existing);
  for (const Case& c : cases) {
    std::ofstream(dir / "Scenes/Case.scene.json") << "{\"objects\": " << c.objects << "}";
    engine::Engine e({.contentDir = dir.string()});
    engine::Log::ClearHistory();
    LoadStatus status = LoadStatus::Pending;
    ASSERT_TRUE(e.LoadSceneAsync("Scenes/Case", [&](engine::Scene*, LoadStatus s) { status = s; })) << c.what;
    for (int i = 0; i < 2; ++i) e.Tick(0.02f);
    EXPECT_EQ(status, LoadStatus::Failed) << c.what;
    EXPECT_EQ(e.loadedScenes().size(), 1u) << c.what << ": the faulty scene is not left half-built";
    int matching = 0;
    for (const engine::LogLine& line : engine::Log::History())
      if (line.text.find("Scenes/Case: ") != std::string::npos && line.text.find(c.expected) != std::string::npos)
        ++matching;
    EXPECT_EQ(matching, 1) << c.what;
  }
}

}  // namespace
