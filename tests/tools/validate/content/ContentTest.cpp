/*
 * Validates the game's own content folder with the default checks and expects no problems, then
 * reads the map list directly to require at least three maps.
 */
#include "engine/core/Json.h"
#include "engine/core/TypeInfo.h"
#include "tools/validate/Validate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(GameContent, EverySceneTemplateAssetAndMapIsSound) {
  if (!engine::TypeRegistry::Find("Map"))
    GTEST_SKIP() << "the game registers no \"Map\" component yet; the content is checked once it does";

  const auto problems = tools::ValidateContent(HS_CONTENT_DIR);
  std::string listed;
  for (const auto& p : problems) listed += "\n  " + p.ToString();
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems in the content:" << listed;

  // The level selection offers these; the first levels play them in order.
  std::ifstream in(HS_CONTENT_DIR "/Maps/MapScenes.asset.json");
  std::stringstream text;
  text << in.rdbuf();
  // The result may be empty, so the ASSERT has to come before it is dereferenced.
  auto list = engine::ParseJson(text.str());
  ASSERT_TRUE(list.has_value());
  EXPECT_GE((*list)["fields"]["_references"].size(), 3u);
}

}  // namespace
