// The saved settings: integer, float and string values by key, kept in an SQLite file.
// Every Set is written through before it returns, so a process killed right after a
// write loses nothing. Reads come from a cache loaded when the store opens.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/CurrentInstance.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore : public CurrentInstance<PrefsStore> {
 public:
  // A store that lives in memory only (tests, or when no file can be used).
  static std::unique_ptr<PrefsStore> InMemory();
  // How long Open waits for another writer of the file before it gives up.
  static constexpr int kDefaultBusyMs = 5000;
  // Opens or creates the store at `path`, creating its directory. Only a file that SQLite
  // reports as not a database or corrupt is moved aside, with its "-wal" and "-shm" files
  // (kept next to it as "<name>.damaged-<time>" and so on), and a fresh store begins. A file
  // that stays locked for `busyMs` or cannot be read for another reason (disk error, no
  // permission) is left as it is and an in-memory store comes back: persistent() is false,
  // and the caller must tell the player rather than play on. Either way `note` explains.
  static std::unique_ptr<PrefsStore> Open(const std::string& path, std::string* note = nullptr,
                                          int busyMs = kDefaultBusyMs);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A value stored under another kind reads as the default.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Reads the saved integer under `key` (`def` when there is none), passes it to `change`
  // and saves the answer, inside one write transaction: another process writing the same
  // file cannot slip a change in between. Returns the saved value.
  int UpdateInt(const std::string& key, int def, const std::function<int(int)>& change);

  // Runs after every write that has been committed to a store's file (a setting saved or
  // deleted, all deleted), with the file's path: the browser copies the file to lasting
  // storage there. An empty function turns it off.
  static void SetCommitHook(std::function<void(const std::string& path)> hook);

  bool persistent() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

 private:
  PrefsStore() = default;
  struct Value {
    enum Kind : int { Int = 0, Float = 1, String = 2 } kind = Int;
    int64_t i = 0;
    double f = 0;
    std::string s;
  };
  // An SQLite result code: SQLITE_OK, or why the file could not be used.
  int OpenDb(const std::string& path, int busyMs, std::string* error);
  void CloseDb();
  void Write(const std::string& key, const Value& v);
  void Erase(const std::string& key);
  // Tells the commit hook, unless a transaction is still open (it tells at its commit).
  void Committed();

  std::map<std::string, Value> cache_;
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
};

// Shortcuts over the running engine's store.
namespace PlayerPrefs {
int GetInt(const std::string& key, int def = 0);
float GetFloat(const std::string& key, float def = 0);
std::string GetString(const std::string& key, const std::string& def = "");
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
int UpdateInt(const std::string& key, int def, const std::function<int(int)>& change);
}  // namespace PlayerPrefs

}  // namespace engine
