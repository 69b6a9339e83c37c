// The saved settings: values by kind, durability across a killed process, damaged files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/prefs/InstanceLock.h"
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

int DamagedCopies(const std::filesystem::path& dir) {
  int kept = 0;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) ++kept;
  return kept;
}

std::string Bytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// A store that cannot be opened for a reason other than damage keeps its file untouched:
// nothing is moved aside, the store says it is not persistent, and the values are all
// there once the obstacle is gone.
TEST_F(PrefsStoreTest, ALockedOrUnreadableFileIsLeftAloneAndNotReplaced) {
  auto dir = TempDir();
  {  // Locked: another program holds an exclusive transaction on a rollback-journal file.
    auto path = (dir / "locked.db").string();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, "
                           "fval REAL, sval TEXT); INSERT INTO prefs VALUES ('totalCoins', 0, 111, NULL, NULL);"
                           "BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Log::SetQuiet(true);
    std::string note;
    auto s = PrefsStore::Open(path, &note, 100);
    Log::SetQuiet(false);
    EXPECT_FALSE(s->persistent());
    EXPECT_NE(note.find("locked"), std::string::npos) << note;
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(PrefsStore::Open(path)->GetInt("totalCoins"), 111);
  }
  {  // Cannot be opened at all: a folder stands where the file should be.
    auto path = dir / "folder.db";
    std::filesystem::create_directories(path / "inside");
    Log::SetQuiet(true);
    auto s = PrefsStore::Open(path.string(), nullptr, 100);
    Log::SetQuiet(false);
    EXPECT_FALSE(s->persistent());
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
  }
  EXPECT_EQ(DamagedCopies(dir), 0);
}

// The newest saves sit in the write-ahead log until a checkpoint: a damaged file is kept
// together with its log under the same new name, so that the kept copy is complete.
TEST_F(PrefsStoreTest, ADamagedFileIsKeptWithItsWriteAheadLog) {
  auto dir = TempDir();
  auto path = (dir / "prefs.db").string();
  PrefsStore::Open(path)->SetInt("totalCoins", 1);  // closed: the file itself holds it
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto s = PrefsStore::Open(path);
    s->SetInt("totalCoins", 4321);
    raise(SIGKILL);  // the log is left as it is
    _exit(0);
  }
  ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
  std::string log = Bytes(path + "-wal");
  ASSERT_FALSE(log.empty());
  {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f << "not the header of a database, but close enough";
  }
  Log::SetQuiet(true);
  std::string note;
  auto s = PrefsStore::Open(path, &note);
  Log::SetQuiet(false);
  ASSERT_TRUE(s->persistent());
  EXPECT_FALSE(s->HasKey("totalCoins"));
  std::string aside;
  for (auto& e : std::filesystem::directory_iterator(dir)) {
    std::string n = e.path().string();
    if (n.find(".damaged-") != std::string::npos && n.find("-wal") == std::string::npos &&
        n.find("-shm") == std::string::npos)
      aside = n;
  }
  ASSERT_FALSE(aside.empty()) << note;
  EXPECT_EQ(Bytes(aside + "-wal"), log) << "the kept copy lost its newest saves";
}

// Several games started at once on a new folder: each must find a working store (lock
// waits are waited out, never taken for damage).
TEST_F(PrefsStoreTest, StoresOpenedTogetherOnANewFileAllWork) {
  for (int round = 0; round < 10; ++round) {
    auto path = (TempDir() / ("together" + std::to_string(round)) / "prefs.db").string();
    std::vector<pid_t> kids;
    for (int k = 0; k < 4; ++k) {
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        Log::SetQuiet(true);
        std::string note;
        auto s = PrefsStore::Open(path, &note);
        s->SetInt("k" + std::to_string(k), k);
        _exit(s->persistent() && note.empty() ? 0 : 1);
      }
      kids.push_back(pid);
    }
    for (pid_t pid : kids) {
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    auto s = PrefsStore::Open(path);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s->GetInt("k" + std::to_string(k), -1), k) << "round " << round;
    EXPECT_EQ(DamagedCopies(std::filesystem::path(path).parent_path()), 0);
  }
}

// Each store caches what it read at opening; an update must start from the saved value.
TEST_F(PrefsStoreTest, UpdatesFromSeveralProcessesAllCount) {
  auto path = (TempDir() / "prefs.db").string();
  PrefsStore::Open(path)->SetInt("totalCoins", 111);
  std::vector<pid_t> kids;
  for (int k = 0; k < 6; ++k) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto s = PrefsStore::Open(path);
      for (int i = 0; i < 20; ++i) s->UpdateInt("totalCoins", 0, [](int v) { return v + 1; });
      _exit(0);
    }
    kids.push_back(pid);
  }
  for (pid_t pid : kids) ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
  EXPECT_EQ(PrefsStore::Open(path)->GetInt("totalCoins"), 111 + 6 * 20);
}

TEST_F(PrefsStoreTest, OneGameAtATimeHoldsADataFolder) {
  auto dir = TempDir() / "data";
  std::string error;
  auto first = InstanceLock::Acquire(dir.string(), &error);
  ASSERT_TRUE(first) << error;
  std::unique_ptr<InstanceLock> lock;
  std::unique_ptr<PrefsStore> prefs;
  EXPECT_FALSE(OpenDataFolder(dir.string(), &lock, &prefs, &error));
  EXPECT_NE(error.find("already running"), std::string::npos) << error;
  EXPECT_NE(error.find(std::to_string(getpid())), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db")) << "the second game must not touch the settings";
  first.reset();
  ASSERT_TRUE(OpenDataFolder(dir.string(), &lock, &prefs, &error)) << error;
  EXPECT_TRUE(prefs->persistent());
  // A killed holder lets go.
  lock.reset();
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto held = InstanceLock::Acquire(dir.string(), nullptr);
    raise(SIGKILL);
    _exit(0);
  }
  ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
  EXPECT_TRUE(InstanceLock::Acquire(dir.string(), &error)) << error;
}

TEST_F(PrefsStoreTest, TheEngineFacadeUsesTheEnginesStore) {
  PlayerPrefs::SetInt("a", 5);
  EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 5);
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(eng().prefs().persistent());
}

}  // namespace
