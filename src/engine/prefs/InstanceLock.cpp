/*
 * Guards a data folder with an flock on a file inside it and opens the saved settings only under
 * that lock. Acquire returns an object that owns the locked descriptor; destroying it closes the
 * descriptor, which lets the lock go. OpenDataFolder hands the lock and the store to the caller
 * only when both are usable.
 */
#include "engine/prefs/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/prefs/LastingStorage.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

namespace fs = std::filesystem;

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& dir, std::string* error) {
  // A browser page's folder is a copy of its own; the browser's lock on it is the one that
  // counts, taken before the page started.
  if (PageDataHeldElsewhere()) {
    if (error) *error = "Pinfall is already open in another tab of this browser; close it there first";
    return nullptr;
  }
  std::error_code ec;
  // A failure here is not checked, because the open below then fails and reports it.
  fs::create_directories(dir, ec);
  std::string path = (fs::path(dir) / kFileName).string();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = "cannot use the data folder " + dir + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Kept at once, since pread and close may overwrite errno.
    int why = errno;
    char held[32] = {};
    ssize_t n = ::pread(fd, held, sizeof held - 1, 0);
    ::close(fd);
    if (error) {
      if (why == EWOULDBLOCK) {
        std::string who = n > 0 ? std::string(held, static_cast<size_t>(n)) : std::string();
        while (!who.empty() && (who.back() == '\n' || who.back() == ' ')) who.pop_back();
        *error = "another Pinfall is already running with the data folder " + dir +
                 (who.empty() ? "" : " (process " + who + ")") + "; close it first";
      } else {
        *error = "cannot lock the data folder " + dir + ": " + std::strerror(why);
      }
    }
    return nullptr;
  }
  // Who holds it, for the second instance's message.
  std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
  // Truncating first matters: "99" written over "12345" would otherwise leave "45" on a second
  // line. A failed write costs only the process number in the message.
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
  // The lock file stays on disk, so its presence does not mean that a game is running.
  if (fd_ >= 0) ::close(fd_);
}

bool OpenDataFolder(const std::string& dir, std::unique_ptr<InstanceLock>* lock, std::unique_ptr<PrefsStore>* prefs,
                    std::string* error, std::string* note) {
  // Declared before the store, so on failure the store closes before the lock is released.
  std::unique_ptr<InstanceLock> held = InstanceLock::Acquire(dir, error);
  if (!held) return false;
  std::string why;
  std::unique_ptr<PrefsStore> store = PrefsStore::Open((fs::path(dir) / "prefs.db").string(), &why);
  if (!store->persistent()) {
    if (error) *error = why + "; your saved game is kept: close whatever else uses it and start again";
    return false;
  }
  if (note) *note = why;
  *lock = std::move(held);
  *prefs = std::move(store);
  return true;
}

}  // namespace engine
