// The saved settings: integer, float and string values by key, kept in an SQLite file.
// Every Set is written through before it returns, so a process killed right after a
// write loses nothing. Reads come from a cache loaded when the store opens.
#pragma once

#include <cstdint>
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
  // Opens or creates the store at `path`, creating its directory. A damaged file is moved
  // aside (kept next to it as "<name>.damaged-<time>") and a fresh store begins; a file
  // that cannot be used at all gives an in-memory store. Either way `note` explains.
  static std::unique_ptr<PrefsStore> Open(const std::string& path, std::string* note = nullptr);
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
  bool OpenDb(const std::string& path, std::string* error);
  void CloseDb();
  void Write(const std::string& key, const Value& v);
  void Erase(const std::string& key);

  std::map<std::string, Value> cache_;
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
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
}  // namespace PlayerPrefs

}  // namespace engine
