/*
 * Gives each download a shared state that the caller's WebRequest owns, while the system keeps
 * only weak pointers to it. Get either submits a job to the transport or records a refusal, and
 * Poll later writes both kinds of outcome into the states, so a request completes only during
 * Poll. Dropping the last handle makes Poll cancel the job. Reachability is separate: it scans the
 * local network interfaces and caches the answer.
 */
#include "engine/net/NetSystem.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cassert>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool HasPrefix(const char* s, const char* p) { return std::strncmp(s, p, std::strlen(p)) == 0; }

// Container and VM bridges are up on many desktops that have no way out.
bool IsVirtual(const char* name) {
  // Matching is by prefix, so "docker0" and "br-12ab" are skipped while "br0" is not.
  for (const char* p : {"docker", "veth", "virbr", "br-", "lxc", "vmnet", "vboxnet", "tun", "tap"})
    if (HasPrefix(name, p)) return true;
  return false;
}

bool IsCarrier(const char* name) {
  // "wwan0" matches "ww" and counts as carrier; "wlan0" does not and counts as local network.
  for (const char* p : {"ww", "rmnet", "ppp", "ccmni"})
    if (HasPrefix(name, p)) return true;
  return false;
}

// A usable address: IPv4 outside link-local 169.254/16, or IPv6 outside fe80::/10.
bool IsRoutable(const sockaddr* a) {
  if (!a) return false;
  if (a->sa_family == AF_INET) {
    // In host order the top 16 bits of 169.254.x.x are 0xA9FE and the top 8 bits of 127.x.x.x are
    // 127.
    uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr);
    return (ip >> 16) != 0xA9FE && (ip >> 24) != 127;
  }
  if (a->sa_family == AF_INET6) {
    const uint8_t* b = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr.s6_addr;
    // A /10 prefix covers the first byte and two bits of the second: fe80 to febf match, while
    // fec0 does not, since 0xc0 & 0xc0 is 0xc0.
    bool linkLocal = b[0] == 0xfe && (b[1] & 0xc0) == 0x80;
    // True only for ::1, that is fifteen zero bytes and then a 1.
    bool loopback = true;
    for (int i = 0; i < 15; ++i) loopback = loopback && b[i] == 0;
    loopback = loopback && b[15] == 1;
    return !linkLocal && !loopback;
  }
  return false;
}

NetworkReachability CheckInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool lan = false, carrier = false;
  // The list has an entry for each address, so an interface can appear several times; one usable
  // address is enough. An entry may have no address at all, which IsRoutable rejects.
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    unsigned flags = i->ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
    if (!i->ifa_name || IsVirtual(i->ifa_name) || !IsRoutable(i->ifa_addr)) continue;
    if (IsCarrier(i->ifa_name))
      carrier = true;
    else
      lan = true;
  }
  freeifaddrs(list);
  // The local network wins when both kinds are up.
  if (lan) return NetworkReachability::ReachableViaLocalAreaNetwork;
  if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
  return NetworkReachability::NotReachable;
}

}  // namespace

NetSystem::NetSystem(bool offline) {
  if (offline) mode_ = ReachabilityMode::ForcedOff;
}

NetSystem::~NetSystem() = default;

void NetSystem::SetTransport(std::unique_ptr<net::Transport> t) {
  // Downloads running on the old transport can no longer finish.
  for (auto& [id, weak] : pending_) refused_.push_back({weak, "abandoned: the network worker was replaced"});
  // The old ids are forgotten, and nextId_ runs on, so the new transport's results cannot be
  // mistaken for old ones. The failures show at the next Poll. Passing null makes the next
  // download create the default transport.
  pending_.clear();
  transport_ = std::move(t);
}

net::Transport& NetSystem::transport() {
  // The worker starts with the first download: most runs of the tests never need one.
#ifdef __EMSCRIPTEN__
  if (!transport_) transport_ = net::MakeFetchTransport();
#else
  if (!transport_) transport_ = net::MakeCurlTransport();
#endif
  return *transport_;
}

namespace {
// Zero or a negative value means no wish, and a larger one is ignored: with a limit of 30000,
// asking for 5000 gives 5000, while 0 or 60000 gives 30000.
template <class T>
T Tighter(T engineLimit, T asked) {
  return asked > 0 && asked < engineLimit ? asked : engineLimit;
}
}  // namespace

WebRequest NetSystem::Get(const std::string& url, DownloadKind kind, const DownloadOptions& options) {
  auto state = std::make_shared<WebRequest::State>();
  state->url = url;
  state->kind = kind;
  if (mode_ == ReachabilityMode::ForcedOff) {
    // Refusals wait for Poll as well, so callers see the same sequence as with a real download and
    // never a request that is done on return.
    refused_.push_back({state, "offline"});
  } else if (!net::IsWebAddress(url)) {
    Log::Debug("download refused (only http and https): " + url);
    refused_.push_back({state, "refused: only http and https addresses can be downloaded"});
  } else {
    net::Job job;
    job.id = nextId_++;
    job.url = url;
    job.kind = kind;
    job.maxBytes =
        Tighter(kind == DownloadKind::Text ? limits_.maxTextBytes : limits_.maxPictureBytes, options.maxBytes);
    job.maxPictureSide = Tighter(limits_.maxPictureSide, options.maxPictureSide);
    job.connectTimeoutMs = limits_.connectTimeoutMs;
    job.totalTimeoutMs = Tighter(limits_.totalTimeoutMs, options.totalTimeoutMs);
    // Registered before Submit, so the id is known whenever its result turns up.
    pending_[job.id] = state;
    transport().Submit(std::move(job));
  }
  return WebRequest(state);
}

void NetSystem::Poll() {
  for (auto& r : refused_) {
    // A failed lock means that every handle is gone and nobody needs the answer.
    if (auto s = r.state.lock()) {
      s->error = r.error;
      s->done = true;
    }
  }
  refused_.clear();
  // Without a transport no download was ever submitted, so there is nothing to collect or cancel.
  if (!transport_) return;

  results_.clear();
  transport_->Collect(results_);
  for (net::Result& r : results_) {
    auto it = pending_.find(r.id);
    // A result may still arrive for a job already cancelled below; its id is gone from pending_.
    if (it == pending_.end()) continue;
    if (auto s = it->second.lock()) {
      s->status = r.status;
      s->error = std::move(r.error);
      // The new picture is not yet in pictures_, so its size is added by hand. With the default
      // 128 MB, two pictures of 64 MB fit exactly and a third fails.
      if (s->error.empty() && s->kind == DownloadKind::Picture &&
          HeldPictureBytes() + r.picture.rgba.size() > limits_.maxPictureTotalBytes) {
        s->error = "too many pictures at once: over " + std::to_string(limits_.maxPictureTotalBytes >> 20) +
                   " MB of pictures held";
        // Frees the pixels now; results_ would otherwise keep them until the next Poll.
        r.picture = {};
      }
      if (s->error.empty()) {
        if (s->kind == DownloadKind::Text) {
          s->text = std::move(r.body);
        } else {
          s->picture = std::move(r.picture);
          pictures_.push_back(s);
        }
      } else {
        Log::Debug("download failed: " + s->url + ": " + s->error);
      }
      // Set last, after the status and the content or error are in place, on success and failure
      // alike.
      s->done = true;
    }
    pending_.erase(it);
  }
  // Nobody is waiting for these any more.
  for (auto it = pending_.begin(); it != pending_.end();) {
    // Runs after the results are handed out, so only jobs still unfinished are cancelled.
    if (it->second.expired()) {
      transport_->Cancel(it->first);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
}

// Adds up the pictures still held and drops expired entries on the way. A picture stops counting
// when the last owner of its state goes.
size_t NetSystem::HeldPictureBytes() {
  size_t total = 0;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (auto s = it->lock()) {
      total += s->picture.rgba.size();
      ++it;
    } else {
      it = pictures_.erase(it);
    }
  }
  return total;
}

NetworkReachability NetSystem::reachability() {
  if (mode_ == ReachabilityMode::ForcedOff) return NetworkReachability::NotReachable;
  if (mode_ == ReachabilityMode::ForcedOn) return NetworkReachability::ReachableViaLocalAreaNetwork;
  auto now = std::chrono::steady_clock::now();
  // checked_ forces the first scan; without it, a clock reading below one second would return the
  // initial NotReachable unexamined.
  if (!checked_ || now - checkedAt_ >= std::chrono::seconds(1)) {
    cached_ = CheckInterfaces();
    checkedAt_ = now;
    checked_ = true;
  }
  return cached_;
}

namespace Net {
NetworkReachability internetReachability() { return NetSystem::Current().reachability(); }
}  // namespace Net

// WebRequest

WebRequest WebRequest::GetText(const std::string& url, const DownloadOptions& options) {
  return NetSystem::Current().Get(url, DownloadKind::Text, options);
}
WebRequest WebRequest::GetPicture(const std::string& url, const DownloadOptions& options) {
  return NetSystem::Current().Get(url, DownloadKind::Picture, options);
}

// A handle without a request counts as done, so a loop waiting on it ends; error() then returns
// "no request", which keeps it from passing for a success.
bool WebRequest::isDone() const { return !state_ || state_->done; }

const std::string& WebRequest::error() const {
  static const std::string none = "no request";
  return state_ ? state_->error : none;
}

// The accessors return references into the shared state, so the result must not outlive the last
// handle. The static covers the empty handle, which has no state to refer to.
const std::string& WebRequest::text() const {
  static const std::string empty;
  return state_ ? state_->text : empty;
}

const Picture& WebRequest::picture() const {
  static const Picture empty;
  return state_ ? state_->picture : empty;
}

int WebRequest::responseCode() const { return state_ ? state_->status : 0; }

const std::string& WebRequest::url() const {
  static const std::string empty;
  return state_ ? state_->url : empty;
}

DownloadKind WebRequest::kind() const { return state_ ? state_->kind : DownloadKind::Text; }

// The condition holds its own shared_ptr, so the download is not cancelled while someone waits,
// even if the WebRequest itself is gone.
WaitUntil WebRequest::Wait() const {
  std::shared_ptr<State> s = state_;
  return WaitUntil([s] { return !s || s->done; });
}

}  // namespace engine
