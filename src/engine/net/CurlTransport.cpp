// libcurl on one worker thread, many transfers at once through a multi handle. The worker
// only moves bytes and decodes pictures; everything it produces is handed over in Collect.
#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/net/Transport.h"

namespace engine::net {

namespace {

// The once_flag makes libcurl's global setup run a single time even if several transports are
// built at once.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One download in progress. It lives on the heap because curl keeps raw pointers to it and to
// errbuf, so its address must not change until the easy handle is cleaned up.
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
  // Checked before appending, so body never exceeds maxBytes. With a limit of 1000 and 900 bytes
  // stored, a chunk of 100 still fits and one of 101 stops the transfer.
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
    // Started last, once multi_ exists, since Run uses it at once.
    worker_ = std::thread([this] { Run(); });
  }

  ~CurlTransport() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    // Cuts short the worker's poll, so the join need not wait out its timeout. The multi handle is
    // freed only after the join because the worker uses it until then.
    curl_multi_wakeup(multi_);
    worker_.join();
    curl_multi_cleanup(multi_);
  }

  void Submit(Job job) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      incoming_.push_back(std::move(job));
    }
    // curl_multi_wakeup may be called from another thread, and a call made before the worker
    // reaches its poll still makes that poll return at once, so no job waits for the timeout.
    curl_multi_wakeup(multi_);
  }

  void Cancel(uint64_t id) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cancels_.push_back(id);
    }
    curl_multi_wakeup(multi_);
  }

  // Appends to out without clearing it; each result is handed over once.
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
        // Swapping under the lock keeps it short: callers of Submit and Cancel do not wait for
        // curl's work.
        jobs.swap(incoming_);
        cancels.swap(cancels_);
      }
      // Starting comes before cancelling, so a job submitted and cancelled within the same round
      // is found in active. An id that is not there, because it has already finished, is ignored.
      for (Job& j : jobs) Start(std::move(j), active);
      for (uint64_t id : cancels) {
        for (auto it = active.begin(); it != active.end(); ++it) {
          if (it->second->job.id != id) continue;
          // A handle must leave the multi handle before it is cleaned up. A cancelled job produces
          // no Result.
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
        // Both values are copied out first, because msg does not survive curl_multi_remove_handle.
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;
        auto it = active.find(easy);
        if (it == active.end()) continue;
        // Runs before the cleanup, as it still queries the easy handle, and outside the lock, so
        // decoding a picture does not block Collect.
        Result r = Finish(*it->second, code);
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        active.erase(it);
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back(std::move(r));
      }
      // Sleeps until a socket is active, a wakeup arrives or a second has passed.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // On shutdown unfinished transfers are dropped without a Result, as are jobs still in
    // incoming_.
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
      // Even a job that never starts yields a Result, so its requester is not left waiting.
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
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "pinfall");
    // Refuses a file early when the server announces its size; OnData still counts the bytes for
    // those that do not.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->job.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnData);
    // The pointer stays valid after the move into active, which moves the unique_ptr and not the
    // Transfer.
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
    // Tested first because a stop from OnData reaches us as a plain write error, which would hide
    // the real reason.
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
  // Guards incoming_, cancels_, done_ and stop_. The table of active transfers is local to Run and
  // needs no lock.
  std::mutex mutex_;
  std::deque<Job> incoming_;
  std::vector<uint64_t> cancels_;
  std::vector<Result> done_;
  bool stop_ = false;
};

}  // namespace

std::unique_ptr<Transport> MakeCurlTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace engine::net
