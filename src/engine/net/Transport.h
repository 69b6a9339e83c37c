// The part of the download service that talks to the network. The desktop build runs
// libcurl on one worker thread; a build without threads supplies its own transport
// (NetSystem::SetTransport). Results are collected by the frame loop, never pushed to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"

namespace engine::net {

struct Job {
  uint64_t id = 0;
  std::string url;
  DownloadKind kind = DownloadKind::Text;
  size_t maxBytes = 0;
  int maxPictureSide = 0;
  long connectTimeoutMs = 0;
  long totalTimeoutMs = 0;
};

struct Result {
  uint64_t id = 0;
  int status = 0;
  std::string error;  // empty on success
  std::string body;   // text downloads
  Picture picture;    // picture downloads
};

class Transport {
 public:
  virtual ~Transport() = default;
  virtual void Submit(Job job) = 0;
  // Abandons a job; its result may still arrive and is then ignored.
  virtual void Cancel(uint64_t id) = 0;
  // Appends the results finished since the last call. Never blocks.
  virtual void Collect(std::vector<Result>& out) = 0;
};

std::unique_ptr<Transport> MakeCurlTransport();
#ifdef __EMSCRIPTEN__
// The browser build's transport: the browser's own fetch, no worker.
std::unique_ptr<Transport> MakeFetchTransport();
#endif
// Wraps `inner` so that collecting waits, up to `maxWaitSeconds` of real time, until every
// download submitted so far has finished: a download started in one frame is seen in the
// next however fast the frames run (headless runs and tests against a local server repeat
// exactly). A server that stalls holds each frame up to the bound.
std::unique_ptr<Transport> MakeSettledTransport(std::unique_ptr<Transport> inner, double maxWaitSeconds);

// Decodes PNG, JPEG, GIF, BMP or TGA bytes into RGBA. False, with `error`, for anything
// else or for a picture wider or taller than `maxSide`.
bool DecodePicture(const std::string& bytes, int maxSide, Picture& out, std::string& error);

// True for http:// and https:// addresses with a host (letters in the scheme in any case).
bool IsWebAddress(const std::string& url);
// The schemes a download of `url` may be redirected to: "https" for an https address (a
// redirect may not drop the encryption), "http,https" otherwise.
const char* RedirectSchemes(const std::string& url);

}  // namespace engine::net
