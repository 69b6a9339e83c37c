// What a browser page needs to copy its saved settings to lasting storage: a call after
// every committed write (and none for a write still inside a transaction, or in memory),
// and copies that run one at a time without dropping a write made during one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SyncQueue.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using LastingStorageTest = testing_support::EngineFixture;

TEST_F(LastingStorageTest, EveryCommittedWriteCallsTheHookOnceWithTheFile) {
  auto path = (TempDir() / "prefs.db").string();
  std::vector<std::string> calls;
  PrefsStore::SetCommitHook([&](const std::string& p) { calls.push_back(p); });
  auto s = PrefsStore::Open(path);
  ASSERT_TRUE(s->persistent());
  EXPECT_TRUE(calls.empty()) << "opening writes no setting";
  s->SetInt("totalCoins", 5);
  s->SetString("name", "x");
  // Read, change and save in one transaction: one commit, one call.
  EXPECT_EQ(s->UpdateInt("totalCoins", 0, [](int v) { return v + 140; }), 145);
  s->DeleteKey("name");
  s->DeleteAll();
  EXPECT_EQ(calls, std::vector<std::string>(5, path));

  calls.clear();
  auto memory = PrefsStore::InMemory();
  memory->SetInt("totalCoins", 1);
  memory->UpdateInt("totalCoins", 0, [](int v) { return v + 1; });
  EXPECT_TRUE(calls.empty()) << "a store in memory has no file to copy";
  PrefsStore::SetCommitHook(nullptr);
  s->SetInt("after", 1);
  EXPECT_TRUE(calls.empty());
}

TEST(SyncQueueTest, WritesDuringACopyShareOneMoreCopyAfterIt) {
  SyncQueue q;
  EXPECT_TRUE(q.Request()) << "idle: the first write starts a copy";
  EXPECT_FALSE(q.Request()) << "a copy runs: the next waits";
  EXPECT_FALSE(q.Request()) << "and shares the one queued copy";
  EXPECT_TRUE(q.Done()) << "the queued copy starts when the first lands";
  EXPECT_TRUE(q.running());
  EXPECT_FALSE(q.Done()) << "nothing was written meanwhile";
  EXPECT_FALSE(q.running());
  EXPECT_TRUE(q.Request()) << "idle again";
}

}  // namespace
