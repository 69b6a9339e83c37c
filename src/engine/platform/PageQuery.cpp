/*
 * Turns a page's query into program arguments and tests whether a path lies within a folder.
 * Pieces are split at & and = before decoding, so an escaped %26 or %3D stays part of its name or
 * value.
 */
#include <filesystem>

#include "engine/platform/ProgramArguments.h"

namespace engine {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A malformed escape stays as written, as browsers leave it.
std::string Decode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

// The query ?level=3&mute&name=a%20b gives --level=3, --mute and --name=a b. Empty pieces are
// dropped, and an empty value leaves the bare name.
std::vector<std::string> ArgumentsFromQuery(const std::string& query) {
  std::vector<std::string> out;
  size_t start = !query.empty() && query[0] == '?' ? 1 : 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string piece = query.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    size_t eq = piece.find('=');
    std::string name = Decode(piece.substr(0, eq));
    std::string value = eq == std::string::npos ? "" : Decode(piece.substr(eq + 1));
    out.push_back("--" + name + (value.empty() ? "" : "=" + value));
  }
  return out;
}

// Works on the path text alone, with relative paths taken from the root. Comparing whole
// components keeps /database out of /data, and normalising first turns /data/../etc into /etc.
bool IsInsideFolder(const std::string& path, const std::string& folder) {
  namespace fs = std::filesystem;
  auto resolved = [](const std::string& p) { return (fs::path("/") / p).lexically_normal(); };
  fs::path p = resolved(path), f = resolved(folder);
  auto pi = p.begin(), fi = f.begin();
  for (; fi != f.end() && !fi->empty(); ++fi, ++pi)
    if (pi == p.end() || *pi != *fi) return false;
  return true;
}

}  // namespace engine
