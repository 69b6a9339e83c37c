// The saved settings: values by kind, durability across a killed process, damaged files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using PrefsStoreTest = testing_support::EngineFixture;

TEST_F(PrefsStoreTest, ValuesReadBackByKindWithDefaults) {
  auto path = (TempDir() / "prefs.db").string();
  {
    auto s = PrefsStore::Open(path);
    ASSERT_TRUE(s->persistent());
    EXPECT_EQ(s->GetInt("missing", 7), 7);
    s->SetInt("challangesDone", 12);
    s->SetFloat("volume", 0.25f);
    s->SetString("IsGotWelcomeGift", "true");
    s->SetString("odd'key\"; DROP TABLE prefs;--", "x");
    // A value of another kind reads as the default.
    EXPECT_EQ(s->GetInt("IsGotWelcomeGift", -1), -1);
    EXPECT_EQ(s->GetString("challangesDone", "d"), "d");
    s->SetInt("gone", 1);
    s->DeleteKey("gone");
  }
  auto s = PrefsStore::Open(path);
  EXPECT_EQ(s->GetInt("challangesDone", 1), 12);
  EXPECT_FLOAT_EQ(s->GetFloat("volume", 1), 0.25f);
  EXPECT_EQ(s->GetString("IsGotWelcomeGift"), "true");
  EXPECT_EQ(s->GetString("odd'key\"; DROP TABLE prefs;--"), "x");
  EXPECT_FALSE(s->HasKey("gone"));
  s->DeleteAll();
  EXPECT_FALSE(s->HasKey("challangesDone"));
  EXPECT_FALSE(PrefsStore::Open(path)->HasKey("volume"));
}

TEST_F(PrefsStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
  auto path = (TempDir() / "killed.db").string();
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto s = PrefsStore::Open(path);
    for (int i = 0; i < 50; ++i) s->SetInt("k" + std::to_string(i), i * 3);
    s->SetString("last", "written");
    raise(SIGKILL);  // no destructors, no close
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  auto s = PrefsStore::Open(path);
  EXPECT_EQ(s->GetString("last"), "written");
  for (int i = 0; i < 50; ++i) EXPECT_EQ(s->GetInt("k" + std::to_string(i), -1), i * 3);
}

TEST_F(PrefsStoreTest, ADamagedFileIsKeptAsideAndAFreshStoreBegins) {
  auto dir = TempDir();
  auto path = (dir / "prefs.db").string();
  {
    std::ofstream f(path, std::ios::binary);
    f << "this is not a settings file, just some bytes that happen to be here";
  }
  Log::SetQuiet(true);
  std::string note;
  auto s = PrefsStore::Open(path, &note);
  Log::SetQuiet(false);
  EXPECT_TRUE(s->persistent());
  EXPECT_NE(note.find("damaged"), std::string::npos) << note;
  s->SetInt("challangesDone", 3);
  EXPECT_EQ(PrefsStore::Open(path)->GetInt("challangesDone"), 3);
  int kept = 0;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find("prefs.db.damaged-") == 0) ++kept;
  EXPECT_EQ(kept, 1);
}

TEST_F(PrefsStoreTest, TheEngineFacadeUsesTheEnginesStore) {
  PlayerPrefs::SetInt("a", 5);
  EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 5);
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(eng().prefs().persistent());
}

}  // namespace
