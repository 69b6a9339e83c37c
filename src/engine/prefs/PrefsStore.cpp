#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::function<void(const std::string&)>& CommitHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}
}  // namespace

void PrefsStore::SetCommitHook(std::function<void(const std::string& path)> hook) { CommitHook() = std::move(hook); }

void PrefsStore::Committed() {
  if (db_ && sqlite3_get_autocommit(db_) && CommitHook()) CommitHook()(path_);
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

static int Exec(sqlite3* db, const char* sql, std::string* error) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errmsg(db);
  sqlite3_free(msg);
  return rc;
}

int PrefsStore::OpenDb(const std::string& path, int busyMs, std::string* error) {
  auto fail = [&](int rc, const std::string& why) {
    if (error) *error = why;
    cache_.clear();
    CloseDb();
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
  };
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : "cannot open");
  sqlite3_extended_result_codes(db_, 0);
  sqlite3_busy_timeout(db_, busyMs);
  std::string why;
  // WAL with NORMAL sync: a commit is in the operating system's hands before Set returns,
  // which is what survives the process being killed. A browser page keeps the file in memory
  // and copies it whole to lasting storage after each commit: there the store rests in one
  // file, with no log and no shared-memory index beside it.
#ifdef __EMSCRIPTEN__
  const char* journal = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=NORMAL;";
#else
  const char* journal = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
#endif
  if ((rc = Exec(db_, journal, &why)) != SQLITE_OK ||
      (rc = Exec(db_,
                 "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                 "ival INTEGER, fval REAL, sval TEXT);",
                 &why)) != SQLITE_OK)
    return fail(rc, why);
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  bool healthy = false;
  if (rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(check, 0);
    healthy = t && std::string(reinterpret_cast<const char*>(t)) == "ok";
    rc = healthy ? SQLITE_OK : SQLITE_CORRUPT;
  }
  why = rc == SQLITE_CORRUPT ? "integrity check failed" : sqlite3_errmsg(db_);
  sqlite3_finalize(check);
  if (!healthy) return fail(rc, why);
  sqlite3_stmt* sel = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "SELECT key, kind, ival, fval, sval FROM prefs;", -1, &sel, nullptr)) != SQLITE_OK)
    return fail(rc, sqlite3_errmsg(db_));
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
  why = sqlite3_errmsg(db_);
  sqlite3_finalize(sel);
  if (rc != SQLITE_DONE) return fail(rc, why);
  if ((rc = sqlite3_prepare_v2(db_,
                               "INSERT INTO prefs (key, kind, ival, fval, sval) VALUES (?1, ?2, ?3, ?4, ?5) "
                               "ON CONFLICT(key) DO UPDATE SET kind=?2, ival=?3, fval=?4, sval=?5;",
                               -1, &upsert_, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &delete_, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(db_, "SELECT kind, ival FROM prefs WHERE key = ?1;", -1, &select_, nullptr)) !=
          SQLITE_OK)
    return fail(rc, sqlite3_errmsg(db_));
  return SQLITE_OK;
}

void PrefsStore::CloseDb() {
  for (sqlite3_stmt* st : {upsert_, delete_, select_})
    if (st) sqlite3_finalize(st);
  upsert_ = delete_ = select_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path, std::string* note, int busyMs) {
  std::unique_ptr<PrefsStore> store(new PrefsStore());
  store->path_ = path;
  std::error_code ec;
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  // SQLite deletes a file's log (the newest saves) and index when its last connection closes,
  // even one that found the file damaged: hold both under a second name until the file has
  // been judged.
  std::vector<std::pair<std::string, std::string>> held;
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string live = path + suffix, hold = live + ".hold";
    fs::remove(hold, ec);
    if (!fs::exists(live, ec)) continue;
    fs::create_hard_link(live, hold, ec);
    if (ec) fs::copy_file(live, hold, ec);
    if (!ec) held.emplace_back(live, hold);
  }
  // SQLite removes a log only once its pages are safely in the file itself, so a file that
  // is not damaged needs none of the held copies (bringing one back could replay old pages).
  auto release = [&] {
    for (auto& h : held) fs::remove(h.second, ec);
  };
  std::string error;
  // Some lock waits come back as "busy" without SQLite's own wait (a new file being set up by
  // two openers at once, a write lock needed while another reader recovers the log): retry
  // those until the same deadline.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyMs);
  int rc;
  for (;;) {
    rc = store->OpenDb(path, busyMs, &error);
    if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (rc == SQLITE_OK) {
    release();
    return store;
  }

  std::string msg = "saved settings at " + path + " could not be read (" + error + ")";
  if (rc != SQLITE_NOTADB && rc != SQLITE_CORRUPT) {
    // Locked, a disk error, no permission: the file may be perfectly good, so it stays
    // untouched and nothing of this run is written anywhere.
    release();
    msg += "; the file is left as it is and nothing will be saved this run";
    Log::Warn(msg);
    if (note) *note = msg;
    return store;
  }
  // Keep the damaged file, with its write-ahead log (the newest saves) and index beside
  // it under the same new name, so that SQLite can still open the kept copy whole.
  std::string aside = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  fs::rename(p, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string live = path + suffix, hold = live + ".hold";
    if (fs::exists(hold, ec)) {
      fs::rename(hold, aside + suffix, ec);
      fs::remove(live, ec);
    } else if (fs::exists(live, ec)) {
      fs::rename(live, aside + suffix, ec);
    }
  }
  std::string error2;
  if (store->OpenDb(path, busyMs, &error2) == SQLITE_OK) {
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
  bool saved = sqlite3_step(upsert_) == SQLITE_DONE;
  if (!saved) Log::Error("saving '" + key + "' failed: " + sqlite3_errmsg(db_));
  sqlite3_reset(upsert_);
  if (saved) Committed();
}

void PrefsStore::Erase(const std::string& key) {
  if (!db_) return;
  sqlite3_reset(delete_);
  sqlite3_bind_text(delete_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bool deleted = sqlite3_step(delete_) == SQLITE_DONE;
  if (!deleted) Log::Error("deleting '" + key + "' failed: " + sqlite3_errmsg(db_));
  sqlite3_reset(delete_);
  if (deleted) Committed();
}

void PrefsStore::DeleteKey(const std::string& key) {
  cache_.erase(key);
  Erase(key);
}

void PrefsStore::DeleteAll() {
  cache_.clear();
  if (db_ && Exec(db_, "DELETE FROM prefs;", nullptr) == SQLITE_OK) Committed();
}

int PrefsStore::UpdateInt(const std::string& key, int def, const std::function<int(int)>& change) {
  auto fromCache = [&] {
    auto it = cache_.find(key);
    return it != cache_.end() && it->second.kind == Value::Int ? static_cast<int>(it->second.i) : def;
  };
  Value v;
  v.kind = Value::Int;
  // BEGIN IMMEDIATE takes the write lock before the read (waiting out another writer), so
  // the value read is the one the answer replaces.
  std::string error;
  if (!db_ || Exec(db_, "BEGIN IMMEDIATE;", &error) != SQLITE_OK) {
    if (db_) Log::Error("saving '" + key + "' failed: " + error);
    v.i = change(fromCache());
    cache_[key] = v;
    return static_cast<int>(v.i);
  }
  int current = def;
  sqlite3_reset(select_);
  sqlite3_bind_text(select_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_int(select_, 0) == Value::Int) {
    int64_t saved = sqlite3_column_int64(select_, 1);
    current = static_cast<int>(std::clamp<int64_t>(saved, INT32_MIN, INT32_MAX));
  }
  sqlite3_reset(select_);
  v.i = change(current);
  Write(key, v);
  if (Exec(db_, "COMMIT;", &error) != SQLITE_OK) {
    Log::Error("saving '" + key + "' failed: " + error);
    Exec(db_, "ROLLBACK;", nullptr);
  } else {
    Committed();
  }
  return static_cast<int>(v.i);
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
int UpdateInt(const std::string& k, int d, const std::function<int(int)>& f) { return S().UpdateInt(k, d, f); }
}  // namespace PlayerPrefs

}  // namespace engine
