#include "ReminderDelivery.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/platform/PlatformSandbox.h"
#include "engine/prefs/InstanceLock.h"

extern char** environ;

namespace reminders {

namespace {
double Now() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string p = path;
  for (size_t start = 0; start <= p.size();) {
    size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    std::string dir = p.substr(start, end - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// One look: delivers what is due while no game holds the folder.
int DeliverOnce(const std::string& dataDir) {
  std::string error;
  std::unique_ptr<engine::InstanceLock> lock = engine::InstanceLock::Acquire(dataDir, &error);
  if (!lock) return 0;  // a game is running there: it will reschedule its own reminder
  return engine::DeliverDueReminders(dataDir, Now(), engine::ShowDesktopNotification);
}
}  // namespace

int Deliver(const std::string& dataDir, bool wait) {
  if (dataDir.empty()) {
    std::fprintf(stderr, "pinfall: no data folder for reminders\n");
    return 2;
  }
  int shown = DeliverOnce(dataDir);
  while (wait) {
    double next = engine::NextReminderDue(dataDir);
    if (next <= 0) break;
    // Look again at least once a minute: a game may have moved or cancelled it.
    double sleep = std::min(60.0, std::max(1.0, next - Now()));
    std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    shown += DeliverOnce(dataDir);
  }
  return shown >= 0 ? 0 : 1;
}

void StartWaiter(const char* executable, const std::string& dataDir) {
  if (dataDir.empty() || engine::NextReminderDue(dataDir) <= 0 || !OnPath("notify-send")) return;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own session: the deliverer outlives the game and the terminal it was started from.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  std::string exe = executable, flag = "--deliver-reminders", waitFlag = "--wait", dirFlag = "--data-dir",
              dir = dataDir;
  char* argv[] = {exe.data(), flag.data(), waitFlag.data(), dirFlag.data(), dir.data(), nullptr};
  pid_t pid = 0;
  posix_spawn(&pid, exe.c_str(), &fa, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&fa);
}

}  // namespace reminders
