// A scene: the root objects of one loaded level of the app (menu, game, ...).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  bool live() const { return live_; }

 private:
  friend class World;
  friend class GameObject;
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace engine
