// What every transport shares: which addresses may be fetched and where they may redirect,
// and the checked decoding of a downloaded picture.
#include "engine/net/Transport.h"

#include <stb_image.h>
#include <zlib.h>

#include <cctype>
#include <string>

namespace engine::net {
bool IsWebAddress(const std::string& url) {
  size_t i = 0;
  auto starts = [&](const char* scheme) {
    size_t n = std::char_traits<char>::length(scheme);
    if (url.size() < n) return false;
    for (size_t k = 0; k < n; ++k)
      if (std::tolower(static_cast<unsigned char>(url[k])) != scheme[k]) return false;
    i = n;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  if (i >= url.size() || url[i] == '/' || url[i] == '?' || url[i] == '#') return false;  // no host
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

const char* RedirectSchemes(const std::string& url) {
  static const char https[] = "https://";
  bool secure = url.size() >= 8;
  for (size_t k = 0; secure && k < 8; ++k) secure = std::tolower(static_cast<unsigned char>(url[k])) == https[k];
  return secure ? "https" : "http,https";
}

namespace {
bool StartsWith(const std::string& bytes, const char* magic, size_t n) { return bytes.compare(0, n, magic, n) == 0; }

// The library also reads PSD, PIC, PNM and HDR files: formats no download of ours sends,
// and more decoder surface than we need. TGA has no signature; the library tries it last.
bool OneOfOurFormats(const std::string& b) {
  if (StartsWith(b, "\x89PNG\r\n\x1a\n", 8) || StartsWith(b, "\xff\xd8\xff", 3) || StartsWith(b, "GIF87a", 6) ||
      StartsWith(b, "GIF89a", 6) || StartsWith(b, "BM", 2))
    return true;
  bool pnm = b.size() >= 2 && b[0] == 'P' && (b[1] == '5' || b[1] == '6');
  return !pnm && !StartsWith(b, "8BPS", 4) && !StartsWith(b, "\x53\x80\xf6\x34", 4) && !StartsWith(b, "#?", 2);
}
uint32_t BigEndian32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
         uint32_t(uint8_t(b[at + 3]));
}

// The picture library trusts a PNG's chunk lengths and its compressed pixels: a file of a
// hundred bytes can make it reserve gigabytes. So first: every chunk lies within the bytes,
// and the pixel data inflates to no more than a picture of this size can need (a row filter
// byte and up to 8 bytes a pixel, plus the interlaced passes' extra filter bytes).
bool CheckPng(const std::string& b, int w, int h, std::string& error) {
  const uint64_t limit = uint64_t(h) * (8 * uint64_t(w) + 8) + 1024;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return error = "cannot check the picture", false;
  unsigned char scratch[16384];
  bool ended = false, ok = true;
  size_t at = 8;
  // A chunk is its length and type, its data, then a check sum: the library goes by the
  // length once it has the first eight bytes.
  while (ok && at + 8 <= b.size()) {
    uint32_t len = BigEndian32(b, at);
    if (len > b.size() - at - 8) {
      error = "not a picture: a PNG chunk runs past the end of the file";
      ok = false;
      break;
    }
    std::string type = b.substr(at + 4, 4);
    if (type == "IDAT" && !ended) {
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(b.data() + at + 8));
      z.avail_in = len;
      while (z.avail_in > 0 && !ended) {
        z.next_out = scratch;
        z.avail_out = sizeof scratch;
        int rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) {
          ended = true;
        } else if (rc != Z_OK) {
          error = "not a picture: damaged PNG pixel data";
          ok = false;
          break;
        }
        if (z.total_out > limit) {
          error = "not a picture: its PNG pixel data unpacks to more than a " + std::to_string(w) + "x" +
                  std::to_string(h) + " picture holds";
          ok = false;
          break;
        }
      }
    }
    if (type == "IEND") break;
    at += 12 + size_t(len);
  }
  inflateEnd(&z);
  return ok;
}

}  // namespace

bool DecodePicture(const std::string& bytes, int maxSide, Picture& out, std::string& error) {
  if (!OneOfOurFormats(bytes)) {
    error = "not a picture: not PNG, JPEG, GIF, BMP or TGA";
    return false;
  }
  int w = 0, h = 0, comp = 0;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int len = static_cast<int>(bytes.size());
  // Read the size first so a small file that claims a huge picture is refused before decoding.
  if (bytes.size() > size_t(1) << 30 || !stbi_info_from_memory(data, len, &w, &h, &comp)) {
    error = std::string("not a picture: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown format");
    return false;
  }
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    error = "picture too large: " + std::to_string(w) + "x" + std::to_string(h);
    return false;
  }
  if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8) && !CheckPng(bytes, w, h, error)) return false;
  stbi_uc* px = stbi_load_from_memory(data, len, &w, &h, &comp, 4);
  if (!px) {
    error = std::string("not a picture: ") + (stbi_failure_reason() ? stbi_failure_reason() : "cannot decode");
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(px, px + size_t(w) * size_t(h) * 4);
  stbi_image_free(px);
  return true;
}

}  // namespace engine::net
