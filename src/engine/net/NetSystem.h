// Downloads and internet reachability.
#pragma once

namespace engine {

struct EngineConfig;

class NetSystem {
 public:
  explicit NetSystem(const EngineConfig&) {}
  void Poll() {}
};

}  // namespace engine
