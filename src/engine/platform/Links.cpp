// Opening links. The address goes to xdg-open as one argument through posix_spawn, never
// through a shell, and only after the allow-list below has passed it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/DesktopServices.h"

extern char** environ;

namespace engine {

namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix, size_t* len) {
  size_t n = std::strlen(prefix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  *len = n;
  return true;
}

bool Refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

}  // namespace

bool IsOpenableLink(const std::string& url, std::string* why) {
  if (url.empty() || url.size() > 2048) return Refuse(why, "empty or too long");
  for (unsigned char c : url) {
    // Printable ASCII only: no spaces, line breaks or other control characters.
    if (c <= 0x20 || c >= 0x7f) return Refuse(why, "contains a space, control or non-ASCII character");
    // Quotes and the characters a shell would act on. A query's '&' and '=' stay allowed.
    if (std::strchr("\"'`\\<>{}|^;$", c)) return Refuse(why, "contains a quote or shell character");
  }
  size_t at = 0;
  if (StartsWithNoCase(url, "market://", &at)) {
    if (at == url.size()) return Refuse(why, "empty store address");
    return true;
  }
  if (!StartsWithNoCase(url, "https://", &at) && !StartsWithNoCase(url, "http://", &at))
    return Refuse(why, "not an http, https or market address");
  size_t end = url.find_first_of("/?#", at);
  std::string authority = url.substr(at, end == std::string::npos ? std::string::npos : end - at);
  if (authority.empty()) return Refuse(why, "no host");
  // No user names: "https://store.example@elsewhere" hides where it really goes.
  if (authority.find('@') != std::string::npos) return Refuse(why, "user name in the address");
  size_t colon = authority.find(':');
  std::string host = authority.substr(0, colon);
  if (host.empty() || host[0] == '-' || host[0] == '.') return Refuse(why, "bad host");
  for (char c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return Refuse(why, "bad host");
  if (colon != std::string::npos) {
    std::string port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return Refuse(why, "bad port");
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return Refuse(why, "bad port");
  }
  return true;
}

namespace detail {

DesktopLinks::~DesktopLinks() { Reap(); }

bool DesktopLinks::OpenURL(const std::string& url) {
  std::string why;
  if (!IsOpenableLink(url, &why)) {
    Log::Warn("link refused (" + why + ")");
    return false;
  }
  opened.push_back(url);
  if (launcher) return launcher(url);
  if (headless_) {
    Log::Debug("headless: not opening " + url);
    return true;
  }
  return Spawn(url);
}

#ifndef __EMSCRIPTEN__
int SpawnProgram(std::vector<std::string> args, pid_t* pid) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  int rc = posix_spawnp(pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  return rc;
}
#endif

bool DesktopLinks::Spawn(const std::string& url) {
#ifdef __EMSCRIPTEN__
  // The page opens the checked address in a new tab, without handing it our window.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  return true;
#else
  pid_t pid = 0;
  int rc = SpawnProgram({"xdg-open", url}, &pid);
  if (rc != 0) {
    Log::Warn(std::string("cannot run xdg-open: ") + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
#endif
}

void DesktopLinks::Reap() {
  for (size_t i = 0; i < children_.size();) {
    int status = 0;
    pid_t r = waitpid(children_[i], &status, WNOHANG);
    if (r == 0) {
      ++i;
      continue;
    }
    children_.erase(children_.begin() + static_cast<long>(i));
  }
}

}  // namespace detail
}  // namespace engine
