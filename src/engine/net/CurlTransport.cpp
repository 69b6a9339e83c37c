// libcurl on one worker thread, many transfers at once through a multi handle. The worker
// only moves bytes and decodes pictures; everything it produces is handed over in Collect.
#include <curl/curl.h>
#include <stb_image.h>
#include <zlib.h>

#include <cctype>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/net/Transport.h"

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

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  Job job;
  CURL* easy = nullptr;
  std::string body;
  bool oversize = false;
  char errbuf[CURL_ERROR_SIZE] = {};
};

size_t OnData(char* ptr, size_t size, size_t nmemb, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * nmemb;
  if (t->body.size() + n > t->job.maxBytes) {
    t->oversize = true;
    return 0;  // makes curl stop with a write error
  }
  t->body.append(ptr, n);
  return n;
}

class CurlTransport : public Transport {
 public:
  CurlTransport() {
    GlobalInit();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Run(); });
  }

  ~CurlTransport() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    curl_multi_wakeup(multi_);
    worker_.join();
    curl_multi_cleanup(multi_);
  }

  void Submit(Job job) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      incoming_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_);
  }

  void Cancel(uint64_t id) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cancels_.push_back(id);
    }
    curl_multi_wakeup(multi_);
  }

  void Collect(std::vector<Result>& out) override {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Result& r : done_) out.push_back(std::move(r));
    done_.clear();
  }

 private:
  void Run() {
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
      std::deque<Job> jobs;
      std::vector<uint64_t> cancels;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) break;
        jobs.swap(incoming_);
        cancels.swap(cancels_);
      }
      for (Job& j : jobs) Start(std::move(j), active);
      for (uint64_t id : cancels) {
        for (auto it = active.begin(); it != active.end(); ++it) {
          if (it->second->job.id != id) continue;
          curl_multi_remove_handle(multi_, it->first);
          curl_easy_cleanup(it->first);
          active.erase(it);
          break;
        }
      }
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;
        auto it = active.find(easy);
        if (it == active.end()) continue;
        Result r = Finish(*it->second, code);
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        active.erase(it);
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back(std::move(r));
      }
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, t] : active) {
      curl_multi_remove_handle(multi_, easy);
      curl_easy_cleanup(easy);
    }
  }

  void Start(Job job, std::map<CURL*, std::unique_ptr<Transfer>>& active) {
    auto t = std::make_unique<Transfer>();
    t->job = std::move(job);
    CURL* e = curl_easy_init();
    if (!e) {
      Result r;
      r.id = t->job.id;
      r.error = "cannot start a download";
      std::lock_guard<std::mutex> lock(mutex_);
      done_.push_back(std::move(r));
      return;
    }
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, t->job.url.c_str());
    // Redirects too may only lead to web addresses: never file:, ftp: and the like, and
    // from https only to https.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, RedirectSchemes(t->job.url));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t->job.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t->job.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "pinfall");
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->job.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
    curl_multi_add_handle(multi_, e);
    active[e] = std::move(t);
  }

  static Result Finish(Transfer& t, CURLcode code) {
    Result r;
    r.id = t.job.id;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    if (t.oversize || code == CURLE_FILESIZE_EXCEEDED) {
      r.error = "too large: over " + std::to_string(t.job.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      r.error = "timed out";
    } else if (code != CURLE_OK) {
      r.error = t.errbuf[0] ? std::string(t.errbuf) : std::string(curl_easy_strerror(code));
    } else if (status >= 400) {
      r.error = "HTTP " + std::to_string(status);
    } else if (status >= 300) {
      // A redirect curl could not follow (no Location, or an empty one) has no document.
      r.error = "HTTP " + std::to_string(status) + " without a place to go";
    } else if (t.job.kind == DownloadKind::Picture) {
      DecodePicture(t.body, t.job.maxPictureSide, r.picture, r.error);
    } else {
      r.body = std::move(t.body);
    }
    return r;
  }

  CURLM* multi_ = nullptr;
  std::thread worker_;
  std::mutex mutex_;
  std::deque<Job> incoming_;
  std::vector<uint64_t> cancels_;
  std::vector<Result> done_;
  bool stop_ = false;
};

}  // namespace

std::unique_ptr<Transport> MakeCurlTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace engine::net
