// The saved settings: integer, float and string values by key.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

class PrefsStore {
 public:
  static std::unique_ptr<PrefsStore> InMemory() { return std::make_unique<PrefsStore>(); }
  int GetInt(const std::string& k, int def = 0) const {
    auto it = ints_.find(k);
    return it == ints_.end() ? def : it->second;
  }
  void SetInt(const std::string& k, int v) { ints_[k] = v; }

 private:
  std::map<std::string, int> ints_;
};

}  // namespace engine
