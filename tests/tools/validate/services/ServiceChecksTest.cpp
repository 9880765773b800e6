/*
 * Runs selected service checks over fixture folders: sounds, translations, fonts and required
 * references. Each test passes its own check list, so faults planted in the same folder for other
 * checks stay out of the result. Expected problems are compared by file and message.
 */
#include "tools/validate/Checks.h"
#include "tools/validate/Validate.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ServiceChecks, MissingEffectsAndUntranslatedKeysAreReportedAndNothingElse) {
  const std::vector<tools::Check> checks = {{"sound effects exist", &tools::CheckSoundEffects},
                                            {"translation keys exist", &tools::CheckTranslationKeys},
                                            {"fonts exist", &tools::CheckFonts}};
  // "NEXT" missing from DE yields two problems, one against the template that uses the key and one
  // against the DE table, so both are listed.
  const auto problems = tools::ValidateContent(HS_TEST_DATA_DIR "/data", checks);
  // FR has "NEXT" from its base file; "SHOP" is reported once per language, not per text;
  // DE lacks an English key and has one English does not; one text names a font that
  // is not there (the others take the default).
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Sounds/Effects", "the game plays \"Win\", which is not there"},
      {"Templates/Menu.template.json", "key \"SHOP\" has no EN translation"},
      {"Templates/Menu.template.json", "key \"SHOP\" has no FR translation"},
      {"Templates/Menu.template.json", "key \"SHOP\" has no DE translation"},
      {"Templates/Menu.template.json", "key \"NEXT\" has no DE translation"},
      {"I18n/DE.json", "has no translation for \"NEXT\""},
      {"I18n/DE.json", "\"PLAYY\" is not an English key"},
      {"Templates/Menu.template.json", "\"Bare\" translates a text it does not have"},
      {"Templates/Menu.template.json", "a text names the font \"DejaVuSans-Bold\", which the game does not ship"},
  };
  std::string listed;
  for (auto& p : problems) listed += "\n  " + p.ToString();
  // Equal counts, together with the search below for each distinct entry, leave no room for an
  // extra problem. The full list is printed on failure.
  ASSERT_EQ(problems.size(), expected.size()) << listed;
  for (auto& [file, message] : expected)
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const tools::Problem& p) {
      // Whole messages are compared here, so any change to a check's wording has to be repeated in
      // the table above.
      return p.file == file && p.message == message;
    })) << "not reported: " << file << ": " << message << listed;
}

TEST(ServiceChecks, ContentWithoutTheEnglishTableIsReported) {
  const auto problems =
      tools::ValidateContent(HS_TEST_DATA_DIR "/no-english", {{"translation keys exist", &tools::CheckTranslationKeys}});
  // The first entry is read next, so a wrong count has to end the test.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].file, "I18n/EN.json");
  EXPECT_NE(problems[0].message.find("is missing"), std::string::npos) << problems[0].message;
}

}  // namespace

namespace {

TEST(ServiceChecks, AnEmptyRequiredReferenceOfAShippedSceneIsReported) {
  const std::vector<tools::Check> checks = {{"required references", &tools::CheckRequiredReferences}};
  // This is the folder the first test uses; only the required-reference check runs, hence the
  // single problem.
  const auto problems = tools::ValidateContent(HS_TEST_DATA_DIR "/data", checks);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].file, "Scenes/Main.scene.json");
  EXPECT_EQ(problems[0].message, "\"Managers\" ResourcesManager.fxPuff is required and empty");
}

}  // namespace
