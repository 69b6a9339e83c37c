// One running game per data folder: two games writing the same saved settings would each
// work from their own copy of the values and undo each other's progress.
#pragma once

#include <memory>
#include <string>

namespace engine {

class PrefsStore;

class InstanceLock {
 public:
  // The lock file inside a data folder.
  static constexpr const char* kFileName = "pinfall.lock";
  // Takes the folder's lock without waiting, creating the folder. nullptr, with a message
  // for the player in `error`, when another process holds it or the file cannot be made.
  // The operating system lets go of the lock when the process ends, however it ends.
  static std::unique_ptr<InstanceLock> Acquire(const std::string& dir, std::string* error);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// A run's hold on its data folder: the lock, then the saved settings in "prefs.db". False,
// with a message for the player, when another game has the folder or the settings cannot
// be used (locked by another program, a disk error); the files are then left as they are.
// A damaged settings file is set aside and a fresh one begun (`note` says so).
bool OpenDataFolder(const std::string& dir, std::unique_ptr<InstanceLock>* lock, std::unique_ptr<PrefsStore>* prefs,
                    std::string* error, std::string* note = nullptr);

}  // namespace engine
