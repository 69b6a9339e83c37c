// Downloads and internet reachability.
//
// Reachability is a cheap local check (a network interface other than loopback is up),
// made at most once a second; it needs no round trip. `--offline` (EngineConfig::offline)
// forces it off and refuses every download; a setting can also force it on.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/Transport.h"
#include "engine/net/WebRequest.h"

namespace engine {

struct EngineConfig;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class ReachabilityMode { Automatic, ForcedOff, ForcedOn };

struct NetLimits {
  size_t maxTextBytes = size_t(2) << 20;
  size_t maxPictureBytes = size_t(8) << 20;
  int maxPictureSide = 4096;
  // All pictures that downloads hold at once (their decoded pixels); one more is an error.
  size_t maxPictureTotalBytes = size_t(128) << 20;
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
};

class NetSystem {
 public:
  explicit NetSystem(const EngineConfig& config);
  ~NetSystem();
  NetSystem(const NetSystem&) = delete;
  NetSystem& operator=(const NetSystem&) = delete;

  // The frame's download stage: finished downloads become visible to their handles.
  void Poll();

  // `options` can only tighten the engine's limits.
  WebRequest Get(const std::string& url, DownloadKind kind, const DownloadOptions& options = {});

  const NetLimits& limits() const { return limits_; }
  // Applies to downloads started afterwards.
  void setLimits(const NetLimits& l) { limits_ = l; }

  NetworkReachability reachability();
  ReachabilityMode reachabilityMode() const { return mode_; }
  void setReachabilityMode(ReachabilityMode m) { mode_ = m; }

  // Replaces the network worker (a build without threads, or a test double).
  void SetTransport(std::unique_ptr<net::Transport> t);
  // Downloads started and not yet handed over.
  size_t pendingCount() const { return pending_.size() + refused_.size(); }

 private:
  net::Transport& transport();
  std::unique_ptr<net::Transport> transport_;
  std::map<uint64_t, std::weak_ptr<WebRequest::State>> pending_;
  struct Refused {
    std::weak_ptr<WebRequest::State> state;
    std::string error;
  };
  std::vector<Refused> refused_;
  std::vector<net::Result> results_;
  // Delivered pictures, for their share of maxPictureTotalBytes while someone holds them.
  std::vector<std::weak_ptr<WebRequest::State>> pictures_;
  size_t HeldPictureBytes();
  NetLimits limits_;
  ReachabilityMode mode_ = ReachabilityMode::Automatic;
  uint64_t nextId_ = 1;
  NetworkReachability cached_ = NetworkReachability::NotReachable;
  std::chrono::steady_clock::time_point checkedAt_{};
  bool checked_ = false;
};

namespace Net {
// The current engine's reachability.
NetworkReachability internetReachability();
}  // namespace Net

}  // namespace engine
