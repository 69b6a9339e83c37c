/*
 * Turns addresses into downloads with limits, and works out which address is meant. Both fetch
 * functions first ask IsPlaceholderAddress and hand back an empty request for a reserved host.
 * ResolveAddress joins a reference to its document's address purely as text, with the small
 * helpers finding the scheme and folding the path.
 */
#include "config/RemoteFetch.h"

#include <cctype>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace config {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The part after "scheme://" up to the path; npos when there is no scheme.
size_t AuthorityStart(const std::string& url) {
  size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return std::string::npos;
  // Only scheme characters may stand before the "://". A relative reference that carries a full
  // address in its query has a "/" or "?" there and is not mistaken for an absolute one.
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::string::npos;
  }
  return colon + 3;
}

// Looks for a colon before any character a scheme cannot hold: "data:x" has a scheme, while
// "img/a:b" stops at the slash and ":x" has nothing before the colon.
bool HasScheme(const std::string& ref) {
  for (size_t i = 0; i < ref.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(ref[i]);
    if (c == ':') return i > 0;
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

// Folds "." and ".." segments of a path that starts with "/".
std::string RemoveDotSegments(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 1;
  bool trailing = false;
  // The bound includes path.size(), so "/a/" yields a last empty segment and keeps its closing
  // slash.
  while (i <= path.size()) {
    size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    std::string seg = path.substr(i, end - i);
    // A path that ends in a dot segment names a folder: "/a/b/.." becomes "/a/", not "/a".
    trailing = end == path.size() && (seg == "." || seg == "..");
    if (seg == "..") {
      // A ".." above the root is dropped.
      if (!parts.empty()) parts.pop_back();
    } else if (seg != ".") {
      parts.push_back(seg);
    }
    i = end + 1;
  }
  std::string out;
  for (auto& p : parts) out += "/" + p;
  if (out.empty() || trailing) out += "/";
  return out;
}

}  // namespace

bool IsPlaceholderAddress(const std::string& url) {
  size_t a = AuthorityStart(url);
  if (a == std::string::npos) return false;
  size_t end = url.find_first_of("/?#", a);
  std::string host = url.substr(a, end == std::string::npos ? std::string::npos : end - a);
  if (size_t at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
  if (size_t colon = host.rfind(':'); colon != std::string::npos && host.find(']') == std::string::npos)
    host = host.substr(0, colon);
  host = Lower(host);
  if (!host.empty() && host.back() == '.') host.pop_back();
  // The dot is part of the comparison, so "notinvalid" does not match.
  return host == "invalid" || (host.size() > 8 && host.compare(host.size() - 8, 8, ".invalid") == 0);
}

// With a base path "/cfg/feed.xml", the reference "../img/a.png?v=2" is joined to the folder
// "/cfg/", folded to "/img/a.png" and given its query back. A base without a scheme leaves the
// reference as it is.
std::string ResolveAddress(const std::string& base, const std::string& ref) {
  if (ref.empty() || HasScheme(ref)) return ref;
  size_t a = AuthorityStart(base);
  if (a == std::string::npos) return ref;
  std::string scheme = base.substr(0, a - 3);
  // This test must come before the one for a single leading slash, which would take the host name
  // for a folder.
  if (ref.rfind("//", 0) == 0) return scheme + ":" + ref;
  size_t pathStart = base.find_first_of("/?#", a);
  std::string origin = base.substr(0, pathStart);
  std::string basePath = "/";
  if (pathStart != std::string::npos && base[pathStart] == '/') {
    size_t stop = base.find_first_of("?#", pathStart);
    // The base's own query is cut off, because a slash inside it would mislead the search for the
    // folder.
    basePath = base.substr(pathStart, stop == std::string::npos ? std::string::npos : stop - pathStart);
  }
  // The query or fragment of `ref` stays as written.
  size_t refStop = ref.find_first_of("?#");
  std::string refPath = ref.substr(0, refStop);
  std::string refRest = refStop == std::string::npos ? "" : ref.substr(refStop);
  std::string path;
  if (!refPath.empty() && refPath[0] == '/')
    path = refPath;
  else
    path = basePath.substr(0, basePath.rfind('/') + 1) + refPath;
  return origin + RemoveDotSegments(path) + refRest;
}

engine::WebRequest FetchDocument(const std::string& url) {
  if (IsPlaceholderAddress(url)) {
    engine::Log::Debug("remote configuration: " + url + " is a placeholder address; nothing fetched");
    return {};
  }
  engine::DownloadOptions o;
  o.maxBytes = kDocumentMaxBytes;
  o.totalTimeoutMs = kDocumentTimeoutMs;
  return engine::WebRequest::GetText(url, o);
}

engine::WebRequest FetchPicture(const std::string& url) {
  if (IsPlaceholderAddress(url)) {
    engine::Log::Debug("promotion: " + url + " is a placeholder address; nothing fetched");
    return {};
  }
  engine::DownloadOptions o;
  o.maxBytes = kPictureMaxBytes;
  o.maxPictureSide = kPictureMaxSide;
  o.totalTimeoutMs = kPictureTimeoutMs;
  return engine::WebRequest::GetPicture(url, o);
}

engine::Sprite SpriteFromPicture(const std::string& name, const engine::Picture& picture) {
  // An empty picture gives an empty sprite, so callers can store the result without a test.
  if (picture.empty()) return {};
  return engine::Sprite::FromPixels(name, picture.width, picture.height, picture.rgba, 100, {0, 0});
}

}  // namespace config
