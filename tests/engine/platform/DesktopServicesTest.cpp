// The desktop services: the link allow-list, sign-in and what is kept in the data
// directory, analytics lines, reminders, the missing plug-in class.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopServices.h"
#include "engine/platform/Platform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Drives the desktop services through an engine from the fixture, or builds the one piece it needs
// directly, and reads the outcome back from the sandbox, a log sink or files in a temporary
// folder. Sign-in and score answers are queued, so tests run a frame before looking at them. A
// restart is played by resetting engine_ and building another from the same config_, which leaves
// the data directory as the only link between the two runs. Log sinks capture locals of the test,
// so they have to be removed before the test ends.
TEST(LinkAllowList, OnlyPlainWebAndStoreAddresses) {
  struct Case {
    const char* url;
    bool allowed;
  };
  // The rows fix the rules one at a time: the scheme matches in either case, a port is digits only
  // (8080 passes, 80a does not), the host may be neither empty nor start with '-', and no user
  // part may stand before it. Quotes, blanks, shell signs and bytes beyond ASCII are refused
  // wherever they appear, even a single leading space.
  const Case cases[] = {
      {"https://play.example.com/store/apps/dev?id=123&hl=en", true},
      {"http://example.com", true},
      {"HTTPS://Example.com:8080/path#top", true},
      {"market://details?id=com.example.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,<b>x</b>", false},
      {"ftp://example.com/", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"https://example.com/$(reboot)", false},
      {"https://example.com/`id`", false},
      {"https://example.com/a;rm -rf ~", false},
      {"https://example.com/a|cat", false},
      {"https://example.com/a>out", false},
      {"https://example.com/\"quoted\"", false},
      {"https://example.com/it's", false},
      {"https://example.com/a b", false},
      {"https://example.com/a\nb", false},
      {"https://example.com/\t", false},
      {"https://example.com/caf\xc3\xa9", false},
      {"https://", false},
      {"https:///path", false},
      {"https://-oProxyCommand=x/", false},
      {"https://store.example.com@evil.example/", false},
      {"https://example.com:80a/", false},
      {"market://", false},
      {"", false},
      {" https://example.com", false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(IsOpenableLink(c.url, &why), c.allowed) << c.url;
    // A refusal has to give its reason as well; for an accepted link the text is left unchecked.
    if (!c.allowed) {
      EXPECT_FALSE(why.empty()) << c.url;
    }
  }
}

class DesktopServicesTest : public testing_support::EngineFixture {
 protected:
  // The old engine is destroyed before the new one is built; assigning make_unique alone would
  // have both alive on one configuration for a moment. References taken from platform() before
  // this call dangle after it.
  void UseDataDir() {
    config_.dataDir = (TempDir() / "data").string();
    engine_.reset();
    engine_ = std::make_unique<Engine>(config_);
  }
  Platform& platform() { return eng().platform(); }
  // Only joins the names and creates nothing. While dataDir is empty the result is relative to the
  // working folder, so call UseDataDir first.
  std::filesystem::path DataFile(const char* name) { return std::filesystem::path(config_.dataDir) / name; }
};

TEST_F(DesktopServicesTest, LinksGoToTheLauncherAndRefusalsAreLogged) {
  std::vector<std::string> launched, warnings;
  // Returning true reports the link as launched, so the test opens nothing on the machine that
  // runs it.
  platform().sandbox().SetLinkLauncher([&](const std::string& u) {
    launched.push_back(u);
    return true;
  });
  Log::SetQuiet(true);
  Log::SetSink([&](Log::Level l, std::string_view m) {
    if (l == Log::Level::Warn) warnings.emplace_back(m);
  });
  EXPECT_TRUE(Application::OpenURL("market://details?id=com.example.game"));
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(platform().links().OpenURL("https://example.com/;reboot"));
  // Put back before the ASSERT below, which returns from the test on failure and would leave a
  // sink pointing at dead locals.
  Log::SetSink(nullptr);
  Log::SetQuiet(false);
  EXPECT_EQ(launched, (std::vector<std::string>{"market://details?id=com.example.game"}));
  EXPECT_EQ(platform().sandbox().openedLinks(), launched);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("refused"), std::string::npos);
}

TEST_F(DesktopServicesTest, SignInSilentlyOnlyAfterASignInAndReportsNeedOne) {
  GameServices& gs = platform().gameServices();
  std::vector<bool> results;
  auto record = [&](bool ok) { results.push_back(ok); };

  gs.Authenticate(true, record);  // never signed in on this machine
  EXPECT_TRUE(results.empty()) << "the answer comes in the platform stage";
  Frames(1);
  // Signed out, the report is answered too, with false. That is the second false below; the first
  // came from the silent sign-in.
  gs.ReportScore(70, "board", record);
  gs.ShowLeaderboard();
  Frames(1);
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_EQ(gs.bestScore("board"), 0) << "reports made while signed out are dropped";
  EXPECT_EQ(platform().sandbox().screensShown(), 0);

  // Both attempts are made before the next frame, with the switch turned in between. The results
  // false, then true show that each attempt is decided when it is made and only its answer waits,
  // in order.
  platform().sandbox().SetSignInAccepted(false);
  gs.Authenticate(false, record);
  platform().sandbox().SetSignInAccepted(true);
  gs.Authenticate(false, record);
  Frames(1);
  EXPECT_EQ(results, (std::vector<bool>{false, false, false, true}));
  EXPECT_TRUE(gs.isAuthenticated());
  gs.ReportScore(70, "board");
  // A lower score must not replace the best one: 70 stays.
  gs.ReportScore(55, "board");
  gs.ReportProgress("ach1", 100);
  gs.ShowAchievements();
  EXPECT_EQ(gs.bestScore("board"), 70);
  EXPECT_EQ(gs.achievementProgress("ach1"), 100.0);
  EXPECT_EQ(platform().sandbox().screensShown(), 1);
}

TEST_F(DesktopServicesTest, StateIsKeptInTheDataDirectory) {
  UseDataDir();
  platform().gameServices().Authenticate(false, {});
  platform().gameServices().ReportScore(88, "board");
  platform().analytics().Initialize();
  platform().analytics().ProgressionEvent(ProgressionStatus::Start, "Level_3");
  platform().analytics().ProgressionEvent(ProgressionStatus::Fail, "Level_3");
  LocalNotification n;
  n.id = 42;
  // Five hours, so the reminder cannot fall due while the test restarts the engine.
  n.delaySeconds = 5 * 3600;
  // The leading space is there to prove that the text comes back from disk untrimmed.
  n.message = " come back";
  platform().notifications().Schedule(n);

  // A new run on the same data directory.
  engine_.reset();
  engine_ = std::make_unique<Engine>(config_);
  std::vector<bool> results;
  platform().gameServices().Authenticate(true, [&](bool ok) { results.push_back(ok); });
  Frames(1);
  EXPECT_EQ(results, (std::vector<bool>{true})) << "a player who signed in before is signed in silently";
  EXPECT_EQ(platform().gameServices().bestScore("board"), 88);
  auto pending = platform().notifications().pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, 42);
  EXPECT_EQ(pending[0].message, " come back");

  // Both events were written by the first run, so finding them here also shows that starting a
  // second run does not empty the file.
  std::ifstream lines(DataFile("analytics.jsonl"));
  std::string line;
  std::vector<nlohmann::json> events;
  while (std::getline(lines, line)) events.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["status"], "Start");
  EXPECT_EQ(events[0]["progression"], "Level_3");
  EXPECT_EQ(events[1]["status"], "Fail");

  // The restart that follows shows that the cancellation reached the disk and not just the list in
  // memory.
  platform().notifications().CancelAll();
  engine_.reset();
  engine_ = std::make_unique<Engine>(config_);
  EXPECT_TRUE(platform().notifications().pending().empty());

  // The account is gone from this machine: the silent sign-in fails.
  platform().sandbox().SetAccountPresent(false);
  results.clear();
  platform().gameServices().Authenticate(true, [&](bool ok) { results.push_back(ok); });
  Frames(1);
  EXPECT_EQ(results, (std::vector<bool>{false}));
}

TEST_F(DesktopServicesTest, WithoutADataDirectoryStateStaysInMemory) {
  // Run in an empty folder: a service that wrote anywhere would most likely write here.
  auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(TempDir());
  platform().gameServices().Authenticate(false, {});
  platform().gameServices().ReportScore(10, "b");
  platform().analytics().ProgressionEvent(ProgressionStatus::Complete, "Level_1");
  LocalNotification n;
  n.delaySeconds = 60;
  platform().notifications().Schedule(n);
  EXPECT_EQ(platform().gameServices().bestScore("b"), 10);
  EXPECT_EQ(platform().analytics().sent().size(), 1u);
  EXPECT_EQ(platform().notifications().pending().size(), 1u);
  // Looked up first and checked last, so that the working folder, which the whole process shares,
  // is restored before the verdict.
  bool empty = std::filesystem::is_empty(TempDir());
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(empty);
}

TEST_F(DesktopServicesTest, AMissingPlugInClassFailsWithAnErrorResult) {
  Log::SetQuiet(true);
  PluginResult r = platform().plugins().CallStatic("com.example.ShareActivity", "share", {"https://example.com"});
  Log::SetQuiet(false);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "class not found: com.example.ShareActivity");

  std::vector<std::string> calls;
  // With the class registered, the same call that failed above succeeds. The handler keeps a
  // reference to `calls`, so it must not be called once this test has returned.
  platform().sandbox().AddPluginClass("com.example.ShareActivity",
                                      [&](const std::string& method, const std::vector<std::string>& args) {
                                        calls.push_back(method + "(" + args.at(0) + ")");
                                        return PluginResult{true, "", ""};
                                      });
  r = platform().plugins().CallStatic("com.example.ShareActivity", "share", {"x"});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(calls, (std::vector<std::string>{"share(x)"}));
}

TEST_F(DesktopServicesTest, VibratorAndAppRequestsAreRecorded) {
  platform().vibrator().Vibrate();
  platform().vibrator().Vibrate(50);
  EXPECT_EQ(platform().sandbox().vibrations(), 2);
  EXPECT_FALSE(platform().app().quitRequested());
  Application::MoveToBackground();
  // Quitting is only noted as a request; the process runs on, which lets the test look at the
  // flag.
  Application::Quit();
  EXPECT_TRUE(platform().app().quitRequested());
  EXPECT_EQ(platform().sandbox().backgroundRequests(), 1);
}

}  // namespace

namespace {

TEST(DesktopLinks, TheAddressReachesXdgOpenAsOneArgument) {
  // A stand-in xdg-open first on PATH records what it was given.
  auto dir = std::filesystem::temp_directory_path() / ("pinfall-links-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto out = dir / "args.txt";
  {
    std::ofstream script(dir / "xdg-open");
    // Writes the argument count and the first argument to a .part file, then renames it. The wait
    // below looks only for the final name, so it cannot read a half-written file.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".part'\nmv '" << out.string()
           << ".part' '" << out.string() << "'\n";
  }
  std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
  // Copied into a string, because setenv may invalidate the pointer that getenv returned.
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The old folders stay on PATH behind the new one, since the script itself needs mv.
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  EngineConfig c;
  c.headless = false;  // the desktop opens links for real
  Platform p(c);
  const std::string url = "https://example.com/page?a=1&b=2#x";
  EXPECT_TRUE(p.links().OpenURL(url));
  // The opener runs as a process of its own, so its file appears some time after OpenURL returns.
  // If it never does, the loop ends after five seconds and the empty strings fail the checks.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < end) p.Poll(0);
  setenv("PATH", oldPath.c_str(), 1);

  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, url);
  std::filesystem::remove_all(dir);
}

TEST_F(DesktopServicesTest, DamagedFilesAreSetAsideAndAnUnwritableFolderWarnsOnce) {
  UseDataDir();
  // UseDataDir is wanted here for its path alone; the engine is closed so that the broken files
  // are in place before the next one reads them.
  engine_.reset();
  std::filesystem::create_directories(config_.dataDir);
  for (const char* name : {"game_services.json", "notifications.json"}) {
    std::ofstream(DataFile(name)) << "{ not json";
  }
  std::vector<std::string> warnings;
  Log::SetQuiet(true);
  Log::SetSink([&](Log::Level l, std::string_view m) {
    if (l == Log::Level::Warn) warnings.emplace_back(m);
  });
  engine_ = std::make_unique<Engine>(config_);
  int aside = 0;
  for (auto& e : std::filesystem::directory_iterator(config_.dataDir))
    aside += e.path().filename().string().find(".damaged-") != std::string::npos;
  EXPECT_EQ(aside, 2);
  EXPECT_FALSE(platform().gameServices().isAuthenticated());
  EXPECT_TRUE(platform().notifications().pending().empty());

  // The folder becomes a file: nothing can be written there any more.
  engine_.reset();
  std::filesystem::remove_all(config_.dataDir);
  std::ofstream(config_.dataDir) << "x";
  engine_ = std::make_unique<Engine>(config_);
  // Drops what was logged up to here, so that the count below covers only the calls that follow.
  warnings.clear();
  platform().gameServices().Authenticate(false, {});
  // With the sign-in these make eleven calls that have something to save, spread over two
  // services, yet two warnings are expected. The best score ends at 10 + 4 = 14.
  for (int i = 0; i < 5; ++i) {
    platform().gameServices().ReportScore(10 + i, "b");
    platform().analytics().ProgressionEvent(ProgressionStatus::Start, "Menu");
  }
  Log::SetSink(nullptr);
  Log::SetQuiet(false);
  EXPECT_EQ(platform().gameServices().bestScore("b"), 14) << "the game plays on from memory";
  EXPECT_EQ(warnings.size(), 2u) << "one line for each service, not one a write";
}

TEST_F(DesktopServicesTest, AnalyticsLinesCarryTheSessionAndTheFileKeepsToItsCap) {
  auto file = (TempDir() / "a.jsonl").string();
  {
    // The last argument is the cap in bytes. Six lines have to pass 400 bytes to rotate at all,
    // yet fit in two files: lines longer than 133 bytes would go two to a file, four in all, and
    // fail the count. Keep this in mind when adding fields to an event. The inner block closes the
    // writer before the files are read.
    detail::DesktopAnalytics a(file, "s1", 400);
    for (int i = 0; i < 6; ++i) a.ProgressionEvent(ProgressionStatus::Start, "Level_" + std::to_string(i));
  }
  ASSERT_TRUE(std::filesystem::exists(file + ".1"));
  EXPECT_LE(std::filesystem::file_size(file), 400u);
  std::ifstream in(file);
  std::string line;
  // Runs on across the current file and the rotated one, so it ends as their sum.
  int n = 0;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["session"], "s1");
    EXPECT_TRUE(j["time"].is_number());
    ++n;
  }
  std::ifstream old(file + ".1");
  while (std::getline(old, line)) ++n;
  EXPECT_EQ(n, 6) << "rotating keeps every line of the last two files";
}

TEST_F(DesktopServicesTest, DueRemindersAreDeliveredOutsideTheGameAndTheRestKept) {
  UseDataDir();
  LocalNotification soon, later;
  soon.id = 1;
  soon.delaySeconds = 60;
  soon.message = " come back";
  later.id = 2;
  later.delaySeconds = 3600;
  platform().notifications().Schedule(soon);
  platform().notifications().Schedule(later);
  // The earliest due time of the two, read from the directory while the engine still runs, so
  // Schedule must already have saved both.
  double due = NextReminderDue(config_.dataDir);
  engine_.reset();
  std::vector<int> shown;
  auto show = [&](const LocalNotification& n) {
    // True says that the reminder was shown, which is what removes it from the directory.
    shown.push_back(n.id);
    return true;
  };
  // A second early delivers nothing; a second late delivers only the first, as the other falls due
  // about 3540 seconds after it.
  EXPECT_EQ(DeliverDueReminders(config_.dataDir, due - 1, show), 0);
  EXPECT_EQ(DeliverDueReminders(config_.dataDir, due + 1, show), 1);
  EXPECT_EQ(DeliverDueReminders(config_.dataDir, due + 1, show), 0) << "a delivered reminder is gone";
  EXPECT_EQ(shown, std::vector<int>{1});
  EXPECT_GT(NextReminderDue(config_.dataDir), due);
  // A desktop without a notification service keeps the reminder for later.
  EXPECT_EQ(DeliverDueReminders(config_.dataDir, due + 7200, [](const LocalNotification&) { return false; }), 0);
  // At due + 7200 the second reminder was overdue, but the handler answered false, so it must
  // still be on disk.
  EXPECT_GT(NextReminderDue(config_.dataDir), 0);
}

}  // namespace
