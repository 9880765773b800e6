// Texts queued beside the preferences: kept across runs, oldest first, one per key, bounded.
#include "tests/support/TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

namespace {

// Keeps the order in which Queued lists the items, so one comparison checks both which keys wait
// and their order.
std::vector<std::string> Keys(const engine::PreferenceStore& store, const char* queue) {
  std::vector<std::string> keys;
  for (auto& item : store.Queued(queue)) keys.push_back(item.key);
  return keys;
}

TEST(QueuedTexts, KeepOneTextPerKeyOldestFirstAcrossRuns) {
  testsupport::TempDir dir;
  const auto file = engine::PreferenceStore::FileIn(dir.path());
  {
    engine::PreferenceStore store(file);
    store.Enqueue("q", "b", "first", 10);
    store.Enqueue("q", "a", "second", 10);
    store.Enqueue("q", "b", "again", 10);  // a key already waiting keeps its text and place
    store.Enqueue("other", "a", "elsewhere", 10);
  }  // a run that ends without a save still keeps them: each was written at once
  engine::PreferenceStore store(file);
  ASSERT_EQ(Keys(store, "q"), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(store.Queued("q")[0].body, "first");
  store.Dequeue("q", "b");
  EXPECT_EQ(Keys(store, "q"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Keys(store, "other"), (std::vector<std::string>{"a"}));
}

TEST(QueuedTexts, BeyondTheLimitTheOldestAreDroppedAndNamed) {
  testsupport::TempDir dir;
  engine::PreferenceStore store(engine::PreferenceStore::FileIn(dir.path()));
  for (const char* key : {"1", "2", "3"}) EXPECT_TRUE(store.Enqueue("q", key, "x", 3).empty());
  EXPECT_EQ(store.Enqueue("q", "4", "x", 3), (std::vector<std::string>{"1"}));
  EXPECT_EQ(store.Enqueue("q", "5", "x", 2), (std::vector<std::string>{"3", "2"}));
  EXPECT_EQ(Keys(store, "q"), (std::vector<std::string>{"4", "5"}));
}

TEST(QueryValues, AreEscapedSoTheyCannotChangeTheRequest) {
  // Letters, digits and - . _ ~ stay as they are; other bytes become % and two hex digits. "é" is
  // two bytes in UTF-8, so it gives two escapes, and a space gives %20, not a plus.
  const std::pair<const char*, const char*> cases[] = {
      {"plain-1.2_x~", "plain-1.2_x~"}, {"a&b=c", "a%26b%3Dc"}, {"a b#c", "a%20b%23c"},
      {"é", "%C3%A9"},                 {"%+/?", "%25%2B%2F%3F"}, {"", ""}};
  for (auto [value, escaped] : cases) EXPECT_EQ(engine::HttpClient::EscapeQueryValue(value), escaped) << value;
}

TEST(HttpClientStart, AnAddressItDoesNotSpeakFailsWithoutATransfer) {
  engine::HttpClient http;
  // Start still hands out an id for the refused address; the failure is reported through Take like
  // any other result.
  const uint64_t id = http.Start({.method = engine::HttpClient::Method::Get, .url = "file:///etc/passwd", .body = "",
                                  .contentType = ""});
  http.WaitAll(2.0f);
  ASSERT_TRUE(http.IsDone(id));
  const auto result = http.Take(id);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.body.empty());
  EXPECT_FALSE(result.error.empty());
}

}  // namespace
