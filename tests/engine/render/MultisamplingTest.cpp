/*
 * Table-driven checks of how a wished sample count is matched against the counts on offer. A row
 * goes through ChooseSampleCount, and the count that comes back, not the expected one, is passed
 * on to SampleCountNote. The note then has to be empty or filled as the row says.
 */
#include "engine/render/internal/Multisampling.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine::render_internal;

namespace {

struct Case {
  const char* name;
  int requested;
  std::vector<int> offered;
  int chosen;
  bool noted;  // a line in the log says the request was not met
};

class SampleCount : public ::testing::TestWithParam<Case> {};

TEST_P(SampleCount, IsTheLargestOfferedUpToTheRequest) {
  const Case& c = GetParam();
  const int chosen = ChooseSampleCount(c.requested, c.offered);
  EXPECT_EQ(chosen, c.chosen);
  const std::string note = SampleCountNote(c.requested, chosen);
  EXPECT_EQ(!note.empty(), c.noted) << note;
  if (c.noted) {
    EXPECT_NE(note.find(std::to_string(c.requested) + "x"), std::string::npos) << note;
  }
}

// Requests of one or less mean off and give one sample without a note. Asking for 4 when just 8 is
// offered also ends at one sample, but with a note.
INSTANTIATE_TEST_SUITE_P(
    Multisampling, SampleCount,
    ::testing::Values(Case{"FourOfferedAmongMore", 4, {16, 8, 4, 2}, 4, false},
                      Case{"FourAtTheTop", 4, {4, 2}, 4, false},
                      Case{"TwoAtMost", 4, {2}, 2, true},
                      Case{"NoneOffered", 4, {}, 1, true},
                      Case{"OnlyMoreThanAsked", 4, {8}, 1, true},
                      Case{"BetweenTheOffers", 6, {8, 4, 2}, 4, true},
                      Case{"UnsortedOffers", 8, {2, 8, 4}, 8, false},
                      Case{"OffAtZero", 0, {8, 4, 2}, 1, false},
                      Case{"OffAtOne", 1, {8, 4, 2}, 1, false},
                      Case{"NegativeIsOff", -3, {4}, 1, false}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
