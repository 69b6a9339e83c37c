/*
 * Keeps the list of scenes that can be built and at most one pending load request. LoadScene and
 * LoadSceneAsync only record the request; ProcessPending does the work, stepping the scene's build
 * job and then handing the finished scene to Activate, which swaps it into the world and tells the
 * subscribers. A blocking load does all of this in one ProcessPending call, while an async one
 * takes one step per call and switches over in a later call. The running scene stays active until
 * the swap, so a failed build leaves it in place.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
class FunctionJob : public SceneBuildJob {
 public:
  explicit FunctionJob(std::function<void()> fn) : fn_(std::move(fn)) {}
  bool Step() override {
    if (!done_ && fn_) fn_();
    done_ = true;
    return true;
  }
  float progress() const override { return done_ ? 1.0f : 0.0f; }

 private:
  std::function<void()> fn_;
  bool done_ = false;
};
}  // namespace

std::unique_ptr<SceneBuildJob> MakeFunctionJob(std::function<void()> build) {
  return std::make_unique<FunctionJob>(std::move(build));
}

struct SceneManager::Pending {
  int index = -1;
  bool async = false;
  // Set only for async requests: the job has finished, and the next ProcessPending call activates
  // the scene.
  bool built = false;
  std::unique_ptr<SceneBuildJob> job;
  std::unique_ptr<Scene> scene;
  std::shared_ptr<AsyncOperation> op;
};

SceneManager::SceneManager(World& w) : world_(w) {}
SceneManager::~SceneManager() = default;

int SceneManager::AddScene(const std::string& name, SceneSource source) {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) {
      // The entry keeps its place, so build indices handed out earlier stay valid.
      scenes_[i].source = std::move(source);
      return static_cast<int>(i);
    }
  scenes_.push_back({name, std::move(source)});
  return static_cast<int>(scenes_.size()) - 1;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& SceneManager::NameOf(int i) const {
  return i >= 0 && i < static_cast<int>(scenes_.size()) ? scenes_[i].name : empty_;
}

void SceneManager::LoadScene(const std::string& name) {
  int i = BuildIndexOf(name);
  if (i < 0) {
    Log::Error("LoadScene: no scene named '" + name + "'");
    return;
  }
  LoadScene(i);
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  // A newer request replaces one that has not finished.
  pending_ = std::make_unique<Pending>();
  pending_->index = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  int i = BuildIndexOf(name);
  if (i < 0) {
    Log::Error("LoadSceneAsync: no scene named '" + name + "'");
    auto op = std::make_shared<AsyncOperation>();
    // The caller gets a finished, failed operation instead of null, so code polling it does not
    // wait forever.
    op->done_ = op->failed_ = true;
    return op;
  }
  return LoadSceneAsync(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
    op->done_ = op->failed_ = true;
    return op;
  }
  pending_ = std::make_unique<Pending>();
  pending_->index = buildIndex;
  pending_->async = true;
  pending_->op = op;
  return op;
}

void SceneManager::ReloadActiveScene() {
  int i = world_.activeScene().buildIndex();
  if (i >= 0) LoadScene(i);
}

const Scene& SceneManager::GetActiveScene() const { return world_.activeScene(); }

int SceneManager::SubscribeSceneLoaded(LoadedHandler h) {
  handlers_.emplace_back(nextToken_, std::move(h));
  return nextToken_++;
}

void SceneManager::UnsubscribeSceneLoaded(int token) {
  // The entry is only emptied here and erased at the end of the next Activate, so unsubscribing
  // does not shift the list.
  for (auto& [t, h] : handlers_)
    if (t == token) h = nullptr;
}

void SceneManager::ProcessPending() {
  if (!pending_) return;
  Pending& p = *pending_;
  if (!p.job) {
    p.job = scenes_[p.index].source ? scenes_[p.index].source() : nullptr;
    p.scene = std::make_unique<Scene>(scenes_[p.index].name, p.index);
    if (!p.job) p.job = MakeFunctionJob(nullptr);
  }
  if (p.async && p.built) {
    // Built in an earlier frame: switch over now.
    auto keep = std::move(pending_);
    Activate(*keep);
    return;
  }
  bool finished = false;
  do {
    // The target is set only around a step, since an async build lets other code run between its
    // steps.
    world_.SetBuildTarget(p.scene.get());
    finished = p.job->Step();
    world_.SetBuildTarget(nullptr);
  } while (!finished && !p.async);
  // The job fills the first 0.9, so a half-built scene shows 0.45; Activate adds the rest.
  if (p.op) p.op->progress_ = 0.9f * p.job->progress();
  if (!finished) return;
  if (p.job->failed()) {
    // Nothing of a broken scene is kept; the running scene goes on.
    Log::Error("scene '" + p.scene->name() + "' failed to load: " + p.job->error());
    if (p.op) p.op->done_ = p.op->failed_ = true;
    lastFailed_ = true;
    pending_.reset();
    return;
  }
  if (p.op) p.op->progress_ = 0.9f;
  if (p.async) {
    p.built = true;
    return;
  }
  // Moved out first, because a scene-loaded handler may request another load, which would
  // otherwise destroy the request that Activate is still using.
  auto keep = std::move(pending_);
  Activate(*keep);
}

bool SceneManager::Activate(Pending& p) {
  std::string name = p.scene->name();
  int index = p.index;
  lastFailed_ = false;
  world_.SwapActiveScene(std::move(p.scene));
  if (p.op) {
    p.op->progress_ = 1.0f;
    p.op->done_ = true;
  }
  // Runs over a copy, so a handler may subscribe others during the round; those are first told
  // about the next scene.
  auto handlers = handlers_;
  for (auto& [t, h] : handlers)
    if (h) h(name, index);
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](auto& e) { return !e.second; }),
                  handlers_.end());
  return true;
}

bool SceneManager::LoadNow(int buildIndex, std::string* error) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    if (error) *error = "no scene with build index " + std::to_string(buildIndex);
    return false;
  }
  pending_ = std::make_unique<Pending>();
  pending_->index = buildIndex;
  // The request is not async, so this one call either builds and activates the scene or fails.
  ProcessPending();
  bool ok = !lastFailed_ && !pending_;
  if (!ok && error) *error = "scene '" + NameOf(buildIndex) + "' failed to load";
  return ok;
}

}  // namespace engine
