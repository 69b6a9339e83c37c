#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

std::unique_ptr<PrefsStore> PrefsStore::InMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

static bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
    if (error) *error = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return false;
  }
  return true;
}

bool PrefsStore::OpenDb(const std::string& path, std::string* error) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    if (error) *error = db_ ? sqlite3_errmsg(db_) : "cannot open";
    CloseDb();
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // WAL with NORMAL sync: a commit is in the operating system's hands before Set returns,
  // which is what survives the process being killed.
  if (!Exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error) ||
      !Exec(db_,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
            "ival INTEGER, fval REAL, sval TEXT);",
            error)) {
    CloseDb();
    return false;
  }
  sqlite3_stmt* check = nullptr;
  bool healthy = false;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr) == SQLITE_OK &&
      sqlite3_step(check) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(check, 0);
    healthy = t && std::string(reinterpret_cast<const char*>(t)) == "ok";
  }
  sqlite3_finalize(check);
  if (!healthy) {
    if (error) *error = "integrity check failed";
    CloseDb();
    return false;
  }
  sqlite3_stmt* sel = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, ival, fval, sval FROM prefs;", -1, &sel, nullptr) != SQLITE_OK) {
    if (error) *error = sqlite3_errmsg(db_);
    CloseDb();
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(sel)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(sel, 0);
    if (!k) continue;
    Value v;
    int kind = sqlite3_column_int(sel, 1);
    if (kind == Value::Int) {
      v.kind = Value::Int;
      v.i = sqlite3_column_int64(sel, 2);
    } else if (kind == Value::Float) {
      v.kind = Value::Float;
      v.f = sqlite3_column_double(sel, 3);
    } else if (kind == Value::String) {
      v.kind = Value::String;
      const unsigned char* s = sqlite3_column_text(sel, 4);
      v.s = s ? reinterpret_cast<const char*>(s) : "";
    } else {
      continue;  // a row of an unknown kind is skipped, never trusted
    }
    cache_[reinterpret_cast<const char*>(k)] = std::move(v);
  }
  sqlite3_finalize(sel);
  if (rc != SQLITE_DONE) {
    if (error) *error = sqlite3_errmsg(db_);
    cache_.clear();
    CloseDb();
    return false;
  }
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO prefs (key, kind, ival, fval, sval) VALUES (?1, ?2, ?3, ?4, ?5) "
                         "ON CONFLICT(key) DO UPDATE SET kind=?2, ival=?3, fval=?4, sval=?5;",
                         -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &delete_, nullptr) != SQLITE_OK) {
    if (error) *error = sqlite3_errmsg(db_);
    cache_.clear();
    CloseDb();
    return false;
  }
  return true;
}

void PrefsStore::CloseDb() {
  if (upsert_) sqlite3_finalize(upsert_);
  if (delete_) sqlite3_finalize(delete_);
  upsert_ = delete_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path, std::string* note) {
  std::unique_ptr<PrefsStore> store(new PrefsStore());
  store->path_ = path;
  std::error_code ec;
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::string error;
  if (store->OpenDb(path, &error)) return store;

  // Keep the damaged file for whoever wants to rescue it, and start afresh.
  std::string aside = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  fs::rename(p, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(path + suffix, ec);
  std::string msg = "saved settings at " + path + " could not be read (" + error + ")";
  std::string error2;
  if (store->OpenDb(path, &error2)) {
    msg += "; the damaged file was kept as " + aside + " and a fresh store begun";
  } else {
    msg += "; the settings are kept in memory only for this run (" + error2 + ")";
  }
  Log::Warn(msg);
  if (note) *note = msg;
  return store;
}

PrefsStore::~PrefsStore() { CloseDb(); }

int PrefsStore::GetInt(const std::string& key, int def) const {
  auto it = cache_.find(key);
  return it != cache_.end() && it->second.kind == Value::Int ? static_cast<int>(it->second.i) : def;
}
float PrefsStore::GetFloat(const std::string& key, float def) const {
  auto it = cache_.find(key);
  return it != cache_.end() && it->second.kind == Value::Float ? static_cast<float>(it->second.f) : def;
}
std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
  auto it = cache_.find(key);
  return it != cache_.end() && it->second.kind == Value::String ? it->second.s : def;
}
bool PrefsStore::HasKey(const std::string& key) const { return cache_.count(key) != 0; }

void PrefsStore::SetInt(const std::string& key, int value) {
  Value v;
  v.kind = Value::Int;
  v.i = value;
  Write(key, v);
}
void PrefsStore::SetFloat(const std::string& key, float value) {
  Value v;
  v.kind = Value::Float;
  v.f = value;
  Write(key, v);
}
void PrefsStore::SetString(const std::string& key, const std::string& value) {
  Value v;
  v.kind = Value::String;
  v.s = value;
  Write(key, v);
}

void PrefsStore::Write(const std::string& key, const Value& v) {
  cache_[key] = v;
  if (!db_) return;
  // Bound parameters only: keys and values never become SQL.
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(upsert_, 2, v.kind);
  if (v.kind == Value::Int)
    sqlite3_bind_int64(upsert_, 3, v.i);
  else
    sqlite3_bind_null(upsert_, 3);
  if (v.kind == Value::Float)
    sqlite3_bind_double(upsert_, 4, v.f);
  else
    sqlite3_bind_null(upsert_, 4);
  if (v.kind == Value::String)
    sqlite3_bind_text(upsert_, 5, v.s.c_str(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
  else
    sqlite3_bind_null(upsert_, 5);
  if (sqlite3_step(upsert_) != SQLITE_DONE) Log::Error("saving '" + key + "' failed: " + sqlite3_errmsg(db_));
  sqlite3_reset(upsert_);
}

void PrefsStore::Erase(const std::string& key) {
  if (!db_) return;
  sqlite3_reset(delete_);
  sqlite3_bind_text(delete_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(delete_) != SQLITE_DONE) Log::Error("deleting '" + key + "' failed: " + sqlite3_errmsg(db_));
  sqlite3_reset(delete_);
}

void PrefsStore::DeleteKey(const std::string& key) {
  cache_.erase(key);
  Erase(key);
}

void PrefsStore::DeleteAll() {
  cache_.clear();
  if (db_) Exec(db_, "DELETE FROM prefs;", nullptr);
}

namespace PlayerPrefs {
static PrefsStore& S() { return PrefsStore::Current(); }
int GetInt(const std::string& k, int d) { return S().GetInt(k, d); }
float GetFloat(const std::string& k, float d) { return S().GetFloat(k, d); }
std::string GetString(const std::string& k, const std::string& d) { return S().GetString(k, d); }
void SetInt(const std::string& k, int v) { S().SetInt(k, v); }
void SetFloat(const std::string& k, float v) { S().SetFloat(k, v); }
void SetString(const std::string& k, const std::string& v) { S().SetString(k, v); }
bool HasKey(const std::string& k) { return S().HasKey(k); }
void DeleteKey(const std::string& k) { S().DeleteKey(k); }
void DeleteAll() { S().DeleteAll(); }
}  // namespace PlayerPrefs

}  // namespace engine
