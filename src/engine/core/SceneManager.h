// Scene loading by name or build index, at the next frame boundary or asynchronously.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class World;

// Builds a scene's objects, possibly over several frames. Objects created while a build
// step runs land in the scene under construction and stay asleep until it is activated.
class SceneBuildJob {
 public:
  virtual ~SceneBuildJob() = default;
  // Does one slice of work; returns true when finished (successfully or not).
  virtual bool Step() = 0;
  virtual float progress() const = 0;  // 0..1 of the build work
  virtual bool failed() const { return !error().empty(); }
  virtual std::string error() const { return {}; }
};

// How a scene is made: a JSON file, or code (tests, tools).
using SceneSource = std::function<std::unique_ptr<SceneBuildJob>()>;

// A job that runs one function once.
std::unique_ptr<SceneBuildJob> MakeFunctionJob(std::function<void()> build);

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(World& w);
  ~SceneManager();

  // Scenes in build order: the first added is build index 0.
  int AddScene(const std::string& name, SceneSource source);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  int BuildIndexOf(const std::string& name) const;
  const std::string& NameOf(int buildIndex) const;

  // Loads at the next frame boundary. An unknown scene is logged and ignored.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  // Loads over several frames; progress reaches 0.9 when built and 1 when active.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  void ReloadActiveScene();

  const Scene& GetActiveScene() const;

  // Called for every scene that finished loading, with its name and build index.
  using LoadedHandler = std::function<void(const std::string& name, int buildIndex)>;
  int SubscribeSceneLoaded(LoadedHandler h);
  void UnsubscribeSceneLoaded(int token);

  // Frame stage: advances a pending load. Also usable directly to load at once.
  void ProcessPending();
  // Builds and activates a scene right now (start-up, tests). Returns false on failure.
  bool LoadNow(int buildIndex, std::string* error = nullptr);
  bool loading() const { return pending_ != nullptr; }

 private:
  struct Entry {
    std::string name;
    SceneSource source;
  };
  struct Pending;
  bool Activate(Pending& p);
  World& world_;
  std::vector<Entry> scenes_;
  std::unique_ptr<Pending> pending_;
  std::vector<std::pair<int, LoadedHandler>> handlers_;
  int nextToken_ = 1;
  bool lastFailed_ = false;
  std::string empty_;
};

}  // namespace engine
