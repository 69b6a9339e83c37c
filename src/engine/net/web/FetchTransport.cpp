// Downloads in the browser build: the browser's fetch, through emscripten's fetch API. Its
// callbacks run on the main thread between frames, so results are queued for Collect.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "engine/net/Transport.h"

namespace engine::net {

namespace {

class FetchTransport : public Transport {
 public:
  ~FetchTransport() override {
    for (auto& [id, f] : running_) {
      f->userData = nullptr;  // its callback must not reach a transport that is gone
      emscripten_fetch_close(f);
    }
  }
  void Submit(Job job) override {
    if (!IsWebAddress(job.url)) {
      done_.push_back({job.id, 0, "not a web address", {}, {}});
      return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, job.totalTimeoutMs));
    attr.userData = this;
    attr.onsuccess = &FetchTransport::Finished;
    attr.onerror = &FetchTransport::Finished;
    uint64_t id = job.id;
    jobs_[id] = job;
    emscripten_fetch_t* f = emscripten_fetch(&attr, job.url.c_str());
    f->userData = this;
    running_[id] = f;
    byFetch_[f] = id;
  }
  void Cancel(uint64_t id) override { cancelled_.insert(id); }
  void Collect(std::vector<Result>& out) override {
    for (Result& r : done_) out.push_back(std::move(r));
    done_.clear();
  }

 private:
  static void Finished(emscripten_fetch_t* f) {
    auto* self = static_cast<FetchTransport*>(f->userData);
    if (self) self->Finish(f);
    emscripten_fetch_close(f);
  }
  void Finish(emscripten_fetch_t* f) {
    auto it = byFetch_.find(f);
    if (it == byFetch_.end()) return;
    uint64_t id = it->second;
    byFetch_.erase(it);
    running_.erase(id);
    Job job = std::move(jobs_[id]);
    jobs_.erase(id);
    if (cancelled_.erase(id)) return;
    Result r;
    r.id = id;
    r.status = f->status;
    if (f->status < 200 || f->status >= 300) {
      r.error = f->status ? "HTTP " + std::to_string(f->status) : "cannot reach " + job.url;
    } else if (job.maxBytes && f->numBytes > job.maxBytes) {
      r.error = "too large: over " + std::to_string(job.maxBytes) + " bytes";
    } else {
      std::string body(f->data, static_cast<size_t>(f->numBytes));
      if (job.kind == DownloadKind::Picture)
        DecodePicture(body, job.maxPictureSide, r.picture, r.error);
      else
        r.body = std::move(body);
    }
    done_.push_back(std::move(r));
  }

  std::map<uint64_t, Job> jobs_;
  std::map<uint64_t, emscripten_fetch_t*> running_;
  std::map<emscripten_fetch_t*, uint64_t> byFetch_;
  std::set<uint64_t> cancelled_;
  std::vector<Result> done_;
};

}  // namespace

std::unique_ptr<Transport> MakeFetchTransport() { return std::make_unique<FetchTransport>(); }

}  // namespace engine::net
