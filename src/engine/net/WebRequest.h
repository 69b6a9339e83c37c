// Downloads of text and pictures. Start one, keep the handle, and look at it in later
// frames; the result appears at the start of a frame (the download stage), never in the
// middle of one:
//
//   engine::WebRequest req = engine::WebRequest::GetText(url);
//   co_await req.Wait();
//   if (!req.error().empty()) co_return;  // failed, refused, timed out or too large
//   Parse(req.text());
//
// Only http and https addresses are fetched. A download whose handles are all dropped is
// abandoned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Decoded pixels: 4 bytes per pixel (red, green, blue, alpha), rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  bool empty() const { return width <= 0 || height <= 0; }
};

enum class DownloadKind { Text, Picture };

// Tighter limits for one download; 0 keeps the engine's limit (NetLimits).
struct DownloadOptions {
  size_t maxBytes = 0;
  int maxPictureSide = 0;
  long totalTimeoutMs = 0;
};

class WebRequest {
 public:
  // An empty handle: done, with the error "no request".
  WebRequest() = default;

  static WebRequest GetText(const std::string& url, const DownloadOptions& options = {});
  static WebRequest GetPicture(const std::string& url, const DownloadOptions& options = {});

  explicit operator bool() const { return state_ != nullptr; }
  bool isDone() const;
  // Empty while running and after a successful download.
  const std::string& error() const;
  // The body of a finished text download (empty otherwise).
  const std::string& text() const;
  // The pixels of a finished picture download (empty otherwise).
  const Picture& picture() const;
  // The HTTP status, 0 when no response arrived.
  int responseCode() const;
  const std::string& url() const;
  DownloadKind kind() const;

  // For routines: resumes in the first routine stage after the download has finished.
  WaitUntil Wait() const;

 private:
  friend class NetSystem;
  struct State {
    std::string url;
    DownloadKind kind = DownloadKind::Text;
    bool done = false;
    std::string error;
    std::string text;
    Picture picture;
    int status = 0;
  };
  explicit WebRequest(std::shared_ptr<State> s) : state_(std::move(s)) {}
  std::shared_ptr<State> state_;
};

}  // namespace engine
