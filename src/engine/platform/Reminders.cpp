// Delivering due reminders while the game is not running: the file the notification
// service keeps is read, due entries go to the desktop and the rest are written back.
#include <sys/wait.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/DesktopServices.h"
#include "engine/platform/PlatformSandbox.h"

namespace engine {

namespace {
std::string RemindersPath(const std::string& dataDir) {
  return (std::filesystem::path(dataDir) / detail::kRemindersFile).string();
}
}  // namespace

int DeliverDueReminders(const std::string& dataDir, double now,
                        const std::function<bool(const LocalNotification&)>& show) {
  if (dataDir.empty()) return 0;
  std::string path = RemindersPath(dataDir);
  std::vector<LocalNotification> keep;
  int delivered = 0;
  for (const LocalNotification& n : detail::RemindersFromFile(path)) {
    if (n.dueUnixSeconds <= now && show(n))
      ++delivered;
    else
      keep.push_back(n);
  }
  if (delivered > 0) detail::WriteFileAtomic(path, detail::RemindersToJson(keep));
  return delivered;
}

double NextReminderDue(const std::string& dataDir) {
  if (dataDir.empty()) return 0;
  double next = 0;
  for (const LocalNotification& n : detail::RemindersFromFile(RemindersPath(dataDir)))
    if (next == 0 || n.dueUnixSeconds < next) next = n.dueUnixSeconds;
  return next;
}

bool ShowDesktopNotification(const LocalNotification& n) {
#ifdef __EMSCRIPTEN__
  // A page has no desktop notification service to hand the reminder to.
  Log::Warn("reminder (no notifications in the browser): " + n.title + ":" + n.message);
  return false;
#else
  std::string title = n.title.empty() ? "Pinfall" : n.title;
  pid_t pid = 0;
  if (detail::SpawnProgram({"notify-send", "--app-name=Pinfall", title, n.message}, &pid) != 0) {
    Log::Warn("reminder (no desktop notification service): " + title + ":" + n.message);
    return false;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

}  // namespace engine
