#include "engine/core/AssetCache.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine::AssetCache {

namespace {

namespace fs = std::filesystem;

struct State {
  std::string dir, version;  // dir: the version's own folder
};
State& Cache() {
  static State s;
  return s;
}

constexpr char kMagic[8] = {'P', 'F', 'C', 'A', 'C', 'H', 'E', '1'};

uint64_t Fnv(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The entry's file and the tag written into it: the key's name with the version hashed in.
uint64_t Tag(const std::string& key) { return Fnv(Cache().version + '\n' + key); }

fs::path FileOf(uint64_t tag) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(tag));
  return fs::path(Cache().dir) / name;
}

struct Header {
  char magic[8];
  uint64_t tag;
  uint64_t size;
};

}  // namespace

void Open(const std::string& dir, const std::string& version) {
  Cache() = {};
  if (dir.empty()) return;
  // Each version keeps its entries in a folder of its own; the folders of other versions
  // are what older builds made, and go.
  char name[32];
  std::snprintf(name, sizeof name, "v-%016llx", static_cast<unsigned long long>(Fnv(version)));
  fs::path mine = fs::path(dir) / name;
  std::error_code ec;
  fs::create_directories(mine, ec);
  if (ec) {
    Log::Warn("asset cache: cannot make " + mine.string() + ": " + ec.message());
    return;
  }
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string other = it->path().filename().string();
    std::error_code rm;
    if (other.rfind("v-", 0) == 0 && other != name && it->is_directory(rm)) fs::remove_all(it->path(), rm);
  }
  Cache() = {mine.string(), version};
}

void Close() { Cache() = {}; }

bool IsOpen() { return !Cache().dir.empty(); }

bool Load(const std::string& key, std::vector<uint8_t>& out) {
  if (!IsOpen()) return false;
  uint64_t tag = Tag(key);
  std::ifstream in(FileOf(tag), std::ios::binary);
  if (!in) return false;
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 ||
      h.tag != tag || h.size > (uint64_t(1) << 31))
    return false;
  out.resize(h.size);
  if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(h.size))) return false;
  // Nothing may follow: a longer file is not what was written.
  return in.peek() == std::char_traits<char>::eof();
}

void Store(const std::string& key, const void* bytes, size_t size) {
  if (!IsOpen()) return;
  uint64_t tag = Tag(key);
  fs::path target = FileOf(tag);
  // A name of its own for each writer: two processes may make the same entry at once.
  static uint64_t serial = 0;
  fs::path temp = target;
  temp += "." + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "." +
          std::to_string(++serial) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.tag = tag;
    h.size = size;
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!out) {
      std::error_code ec;
      fs::remove(temp, ec);
      return;
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) fs::remove(temp, ec);
}

}  // namespace engine::AssetCache
