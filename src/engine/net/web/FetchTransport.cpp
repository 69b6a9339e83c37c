// Downloads in the browser build: the browser's fetch, through emscripten's fetch API. Its
// callbacks run on the main thread between frames, so results are queued for Collect.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "engine/net/Transport.h"

namespace engine::net {

namespace {

class FetchTransport;

// One download in flight, the fetch's user data. It outlives its transport when that goes
// first: the browser still finishes the request, and its callback then finds no owner.
struct Pending {
  FetchTransport* owner = nullptr;
  Job job;
  bool cancelled = false;
};

class FetchTransport : public Transport {
 public:
  ~FetchTransport() override {
    // Closing a fetch in flight calls its error callback at once, which closes it again:
    // the requests are left to end on their own instead.
    for (auto& [id, p] : running_) p->owner = nullptr;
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
    auto* p = new Pending{this, job, false};
    attr.userData = p;
    attr.onsuccess = &FetchTransport::Finished;
    attr.onerror = &FetchTransport::Finished;
    if (job.maxBytes) attr.onprogress = &FetchTransport::Progress;
    running_[job.id] = p;
    emscripten_fetch(&attr, job.url.c_str());
  }
  void Cancel(uint64_t id) override {
    if (auto it = running_.find(id); it != running_.end()) it->second->cancelled = true;
  }
  void Collect(std::vector<Result>& out) override {
    for (Result& r : done_) out.push_back(std::move(r));
    done_.clear();
  }

 private:
  // A body over the limit is stopped as it arrives, as the desktop's download is: the page
  // would otherwise hold all of it, then copy it into the game's memory. Closing a running
  // fetch leaves its request writing into the freed fetch later, so the request itself is
  // aborted first; that ends it without a callback, and it is closed here.
  static void Progress(emscripten_fetch_t* f) {
    auto* p = static_cast<Pending*>(f->userData);
    uint64_t size = std::max<uint64_t>(f->totalBytes, f->dataOffset + f->numBytes);
    if (size <= p->job.maxBytes) return;
    EM_ASM({ Fetch.xhrs[$0 - 1].abort(); }, f->id);
    if (p->owner) p->owner->Refuse(*p, "too large: over " + std::to_string(p->job.maxBytes) + " bytes");
    delete p;
    emscripten_fetch_close(f);
  }
  static void Finished(emscripten_fetch_t* f) {
    auto* p = static_cast<Pending*>(f->userData);
    if (p->owner) p->owner->Finish(*p, f);
    delete p;
    emscripten_fetch_close(f);
  }
  void Refuse(const Pending& p, const std::string& why) {
    running_.erase(p.job.id);
    if (!p.cancelled) done_.push_back({p.job.id, 0, why, {}, {}});
  }
  void Finish(const Pending& p, const emscripten_fetch_t* f) {
    running_.erase(p.job.id);
    if (p.cancelled) return;
    const Job& job = p.job;
    Result r;
    r.id = job.id;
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

  std::map<uint64_t, Pending*> running_;
  std::vector<Result> done_;
};

}  // namespace

std::unique_ptr<Transport> MakeFetchTransport() { return std::make_unique<FetchTransport>(); }

}  // namespace engine::net
