// The downloader's picture decoder on whatever a server sends: a picture within the size
// limit, or an error; never a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/net/Transport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  engine::Picture p;
  std::string error;
  const int maxSide = 512;
  if (engine::net::DecodePicture(bytes, maxSide, p, error)) {
    if (p.width <= 0 || p.height <= 0 || p.width > maxSide || p.height > maxSide ||
        p.rgba.size() != size_t(p.width) * size_t(p.height) * 4)
      std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
