#include "engine/net/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::Resources {

namespace fs = std::filesystem;

namespace {

std::string& Override() {
  static std::string dir;
  return dir;
}

// Set by the build: the source tree's content folder, and where an install puts it relative
// to the installed executable's folder.
#ifndef PINFALL_BUILD_CONTENT_DIR
#define PINFALL_BUILD_CONTENT_DIR ""
#endif
#ifndef PINFALL_INSTALLED_CONTENT_DIR
#define PINFALL_INSTALLED_CONTENT_DIR ""
#endif

std::string Search() {
  if (const char* env = std::getenv("PINFALL_CONTENT_DIR"); env && *env) return env;
  std::error_code ec;
  // An installed game reads its own copy first, even while the source tree it was built
  // from still exists.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && *PINFALL_INSTALLED_CONTENT_DIR) {
    fs::path candidate = (exe.parent_path() / PINFALL_INSTALLED_CONTENT_DIR).lexically_normal();
    if (fs::is_directory(candidate, ec)) return candidate.string();
  }
  if (*PINFALL_BUILD_CONTENT_DIR && fs::is_directory(PINFALL_BUILD_CONTENT_DIR, ec)) return PINFALL_BUILD_CONTENT_DIR;
  return "content";
}

bool SafeName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
    return false;
  for (const auto& part : fs::path(name))
    if (part == "..") return false;
  return true;
}

std::optional<std::string> ReadFile(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::string ContentDirectory() {
  if (!Override().empty()) return Override();
  // Searched every time: cheap next to reading a file, and a changed environment counts.
  return Search();
}

void SetContentDirectory(const std::string& dir) { Override() = dir; }

std::optional<std::string> LoadText(const std::string& name) {
  if (!SafeName(name)) {
    Log::Warn("resource name refused: " + name);
    return std::nullopt;
  }
  fs::path base = fs::path(ContentDirectory()) / name;
  for (const char* ext : {"", ".txt", ".xml", ".json"}) {
    fs::path p = base;
    p += ext;
    if (auto text = ReadFile(p)) return text;
  }
  Log::Debug("no resource " + name + " in " + ContentDirectory());
  return std::nullopt;
}

}  // namespace engine::Resources
