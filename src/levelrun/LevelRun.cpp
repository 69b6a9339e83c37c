#include "levelrun/LevelRun.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/GameEnums.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneFile.h"
#include "game/actors/Fish.h"
#include "game/levels/GameManager.h"
#include "game/liquids/PipeConnector.h"
#include "game/liquids/WaterTrigger.h"
#include "game/mechanisms/PinPuller.h"
#include "registry/GameRegistry.h"
#include "ui/UIHandlerBase.h"

namespace levelrun {

using namespace engine;
using BaseGame::GameManager;
using json = nlohmann::json;

namespace {

bool OnScreen(const Camera& cam, Vector2 p) {
  Vector3 v = cam.WorldToViewportPoint({p.x, p.y, 0});
  return v.x > 0.03f && v.x < 0.97f && v.y > 0.03f && v.y < 0.97f;
}

// Half a frame of slack: an action written from a frame's start time lands in that frame.
constexpr double kSlack = 0.5 / 60.0;

}  // namespace

const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::Won:
      return "won";
    case Outcome::Lost:
      return "lost";
    default:
      return "undecided";
  }
}

std::string ResultJson(const Result& r) {
  json j = json::object();
  j["level"] = r.level;
  j["outcome"] = OutcomeName(r.outcome);
  j["stars"] = r.stars;
  j["water"] = r.water;
  j["waterTotal"] = r.waterTotal;
  j["lava"] = r.lava;
  j["lavaTotal"] = r.lavaTotal;
  j["seconds"] = std::round(r.seconds * 100) / 100;
  return j.dump();
}

// ---- the session ----

namespace {
// Wall and processor time since it was made.
struct Stopwatch {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  std::clock_t cpu = std::clock();
  Session::FrameTime Read(double seconds) const {
    return {seconds, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(),
            1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC};
  }
};
}  // namespace

int GameLevelCount(std::string* error) {
  std::string path = scene::ContentPath("scenes/" + UIHandlerBase::GameSceneName + ".json");
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  json doc = json::parse(ss.str(), nullptr, false);
  // The GameManager's list, wherever in the scene's objects it sits.
  std::vector<const json*> todo;
  if (in && !doc.is_discarded()) todo.push_back(&doc);
  while (!todo.empty()) {
    const json& j = *todo.back();
    todo.pop_back();
    if (j.is_object() && j.contains("$type") && j["$type"] == "GameManager" && j.contains("levelsList") &&
        j["levelsList"].is_array())
      return static_cast<int>(j["levelsList"].size());
    if (j.is_structured())
      for (const json& v : j) todo.push_back(&v);
  }
  if (error) *error = path + ": no GameManager with a \"levelsList\"";
  return 0;
}

Session::Session(const SessionOptions& o) : options_(o) {
  EngineConfig config;
  config.headless = o.headless;
  config.seed = o.seed;
  config.dataDir = o.dataDir;
  engine_ = std::make_unique<Engine>(config);
  if (!o.dataDir.empty()) {
    std::unique_ptr<PrefsStore> prefs;
    if (!OpenDataFolder(o.dataDir, &lock_, &prefs, &error_)) return;
    engine_->SetPrefs(std::move(prefs));
  }
  RegisterGameComponents();
  // Every session plays as a freshly started app: what one level leaves in the statics
  // (lava totals, layer switches, counters) must not leak into the next.
  ResetGameStatics();
  auto& scenes = engine_->world().scenes();
  std::string err;
  if (!scene::RegisterBuildList(scenes, &err)) {
    error_ = err.empty() ? "no scenes/build.json" : err;
    return;
  }
  int index = scenes.BuildIndexOf(UIHandlerBase::GameSceneName);
  if (index < 0) {
    error_ = "the build list has no scene " + UIHandlerBase::GameSceneName;
    return;
  }
  // Checked before anything is saved: a level the game does not have must not become the
  // player's progress.
  int count = GameLevelCount(&err);
  if (count == 0) {
    error_ = err;
    return;
  }
  if (o.level < 1 || o.level > count) {
    error_ = "no level " + std::to_string(o.level) + ": the game has levels 1 to " + std::to_string(count);
    return;
  }
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, o.level);
  Stopwatch watch;
  bool loaded = scenes.LoadNow(index, &err);
  load_ = watch.Read(0);
  if (!loaded) {
    error_ = err;
    return;
  }
  t0_ = engine_->world().clock().time();
  final_.level = o.level;
}

Session::~Session() {
  // Components look for the current engine while they go.
  engine_.reset();
}

double Session::time() const { return engine_->world().clock().time() - t0_; }

Vector2 Session::Pixel(Vector2 world) const {
  GameManager* gm = GameManager::Instance.get();
  Camera* cam = gm && gm->PinMoveCamera ? gm->PinMoveCamera.get() : Camera::main();
  if (!cam) return world;
  return cam->WorldToScreenPoint({world.x, world.y, 0}).xy();
}

void Session::Play(const Replay& r) {
  queue_ = r.actions;
  next_ = 0;
}

// Points as a replay file keeps them (1/1000 of a unit), so that the recorded run and its
// replay put the finger on the same pixel.
static Vector2 Rounded(Vector2 p) {
  return {static_cast<float>(std::round(p.x * 1000.0) / 1000.0), static_cast<float>(std::round(p.y * 1000.0) / 1000.0)};
}

void Session::Tap(Vector2 world) {
  world = Rounded(world);
  Action a;
  a.at = time();
  a.from = world;
  recorded_.push_back(a);
  engine_->input().Tap(Pixel(world));
}

void Session::Drag(Vector2 from, Vector2 to, double seconds) {
  from = Rounded(from);
  to = Rounded(to);
  Action a;
  a.at = time();
  a.kind = Action::Kind::Drag;
  a.from = from;
  a.to = to;
  a.seconds = seconds;
  recorded_.push_back(a);
  drag_ = a;
  dragging_ = true;
  engine_->input().PointerDown(Pixel(from));
}

bool Session::busy() const { return dragging_ || next_ < queue_.size(); }

void Session::ApplyInput() {
  double t = time();
  if (dragging_) {
    double k = drag_.seconds > 0 ? (t - drag_.at) / drag_.seconds : 1;
    if (k >= 1) {
      engine_->input().PointerMove(Pixel(drag_.to));
      engine_->input().PointerUp(Pixel(drag_.to));
      dragging_ = false;
    } else {
      engine_->input().PointerMove(Pixel(Vector2::Lerp(drag_.from, drag_.to, static_cast<float>(k))));
    }
  }
  // One new press a frame: a press and its release need frames of their own.
  if (next_ < queue_.size() && !dragging_ && queue_[next_].at <= t + kSlack) {
    const Action& a = queue_[next_++];
    if (a.kind == Action::Kind::Tap)
      Tap(a.from);
    else
      Drag(a.from, a.to, a.seconds);
  }
}

bool Session::Frame(float realDelta) {
  if (!ok()) return false;
  ApplyInput();
  if (!engine_->renderer().PumpEvents(engine_->input())) return false;
  Stopwatch watch;
  engine_->Frame(realDelta);
  frameTimes_.push_back(watch.Read(time()));
  Observe();
  return !engine_->platform().app().quitRequested();
}

Result Session::Snapshot() const {
  Result r;
  r.level = options_.level;
  r.outcome = outcome_;
  r.stars = outcome_ == Outcome::Won ? UIHandlerBase::starsCollected : 0;
  r.water = WaterTrigger::waterDropsFilled;
  r.waterTotal = WaterTrigger::totalWaterDrops;
  r.lavaTotal = WaterTrigger::totalLavarDrops;
  GameManager* gm = GameManager::Instance.get();
  if (WaterTrigger* area = gm ? gm->levelWaterTrigger() : nullptr) r.lava = area->lavaDropsFilled;
  r.seconds = outcome_ == Outcome::Undecided ? time() : outcomeAt_;
  return r;
}

// A loss is any level-failed step (the level pauses without its goal met) or lava filling
// the area; a win is the goal met, final once the stars are rated two seconds later. A
// joined pipe wins without the area: its stars are given before the level completes. A
// loss that follows a win (gas reaching the celebrating fish) still loses.
void Session::Observe() {
  if (finished_) return;
  GameManager* gm = GameManager::Instance.get();
  WaterTrigger* area = gm ? gm->levelWaterTrigger() : nullptr;
  Fish* fish = gm ? gm->fish.get() : nullptr;
  bool won = WaterTrigger::isSuccess || UIHandlerBase::starsCollected > 0;
  bool failed = (area && area->isFailed && !WaterTrigger::isSuccess) || (fish && fish->burnStarted) ||
                (GameManager::isPause && !won && time() > 1.0);
  if (failed) {
    outcomeAt_ = time();
    outcome_ = Outcome::Lost;
    final_ = Snapshot();
    finished_ = true;
    return;
  }
  if (outcome_ == Outcome::Undecided && won) {
    outcome_ = Outcome::Won;
    outcomeAt_ = time();
  }
  // The stars are rated 2 s after success; the result sequence clears the counts later.
  if (outcome_ == Outcome::Won && time() >= outcomeAt_ + 2.05) {
    final_ = Snapshot();
    finished_ = true;
  }
}

Result Session::result() const { return finished_ ? final_ : Snapshot(); }

// Drops in a pile jiggle for seconds before they sleep; slow is settled enough.
bool Session::Settled() const {
  GameManager* gm = GameManager::Instance.get();
  GameObject* level = gm ? gm->activeLevel() : nullptr;
  if (!level) return true;
  // A joined pipe wins once it has poured for a while, however few of its drops move.
  std::vector<PipeConnector*> pipes;
  level->GetComponentsInChildren<PipeConnector>(pipes);
  for (PipeConnector* p : pipes)
    if (p->isActiveAndEnabled() && p->connected && p->timer >= 0) return false;
  std::vector<Rigidbody2D*> bodies;
  level->GetComponentsInChildren<Rigidbody2D>(bodies);
  int moving = 0;
  for (Rigidbody2D* b : bodies)
    if (b->velocity().magnitude() > 1.0f) ++moving;
  // Gas drifting about on the screen is still on its way somewhere.
  std::vector<ParticleSystem*> systems;
  level->GetComponentsInChildren<ParticleSystem>(systems);
  Camera* cam = gm->PinMoveCamera ? gm->PinMoveCamera.get() : Camera::main();
  for (ParticleSystem* ps : systems)
    for (const Particle& p : ps->particles())
      if (cam && OnScreen(*cam, p.position.xy()) && p.velocity.magnitude() > 0.3f) ++moving;
  return moving <= 2 + static_cast<int>(bodies.size()) / 50;
}

std::vector<PinInfo> Session::Pins() const {
  std::vector<PinInfo> out;
  GameManager* gm = GameManager::Instance.get();
  GameObject* level = gm ? gm->activeLevel() : nullptr;
  if (!level) return out;
  std::vector<PinPuller*> pins;
  level->GetComponentsInChildren<PinPuller>(pins);
  Camera* cam = gm->PinMoveCamera ? gm->PinMoveCamera.get() : Camera::main();
  float ppu = cam ? cam->pixelsPerUnit() : 1;
  for (PinPuller* p : pins) {
    if (!p->isActiveAndEnabled()) continue;
    PinInfo info;
    // The pin prefab's second collider is its ring, where a finger takes it; other pins
    // are taken in the middle.
    std::vector<Collider2D*> cols;
    for (auto& c : p->gameObject()->components())
      if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->isActiveAndEnabled()) cols.push_back(col);
    if (cols.empty()) continue;
    info.handle = (cols.size() > 1 ? cols[1] : cols[0])->boundsCenter();
    // A ring pulled off the screen: a finger takes the pin by the first piece of its rod
    // that shows.
    if (cam && !OnScreen(*cam, info.handle)) {
      Vector3 axis = p->transform()->right();
      Vector2 a{axis.x, axis.y};
      for (float d = 0; d < 8; d += 0.1f) {
        Vector2 q = info.handle + a * d;
        if (OnScreen(*cam, q) && cols[0]->OverlapPoint(q)) {
          info.handle = q;
          break;
        }
      }
    }
    Vector3 pos = p->transform()->position();
    if (p->_pinType == PinPuller::pinType::dragger) {
      info.dragger = true;
      if (!p->dragOrig || !p->dragEnd) continue;
      Vector3 o = p->dragOrig->position(), e = p->dragEnd->position();
      info.atFarEnd = (pos - e).magnitude() < (pos - o).magnitude();
      Vector3 goal = info.atFarEnd ? o : e;
      Vector3 dir = p->moveDirection == Vector3{} ? (e - pos).normalized() : p->moveDirection;
      // The pin follows the finger at 0.03 units per pixel along its rail: rightward finger
      // travel for a horizontal pin, downward for an upright one. A third more travel than
      // needed; the rail stops the pin.
      float along = Vector3::Dot(goal - pos, dir) * 1.3f;
      float fingerUnits = along / 0.03f / ppu;
      bool horizontal = p->targetPoint && p->targetPoint->position().x != pos.x;
      info.dragTo = info.handle + (horizontal ? Vector2{fingerUnits, 0} : Vector2{0, -fingerUnits});
    } else {
      info.atFarEnd = p->_switch;
    }
    out.push_back(info);
  }
  return out;
}

bool Session::SaveScreenshot(const std::string& path) { return engine_->renderer().SaveScreenshot(path); }

std::string FrameTimesCsv(const Session& s) {
  std::string out = "frame,seconds,ms,cpu_ms\n";
  char line[80];
  std::snprintf(line, sizeof line, "0,0,%.3f,%.3f\n", s.load().ms, s.load().cpuMs);
  out += line;
  const auto& t = s.frameTimes();
  for (size_t i = 0; i < t.size(); ++i) {
    std::snprintf(line, sizeof line, "%zu,%.4f,%.3f,%.3f\n", i + 1, t[i].seconds, t[i].ms, t[i].cpuMs);
    out += line;
  }
  return out;
}

// ---- playing a replay ----

ReplayPlayer::ReplayPlayer(Session& s, const Replay& replay, const PlayOptions& o) : s_(s), o_(o) {
  s.Play(replay);
  lastAt_ = replay.actions.empty() ? 0 : replay.actions.back().at + replay.actions.back().seconds;
}

bool ReplayPlayer::Step() {
  if (over_ || !(s_.time() < o_.maxSeconds) || !s_.Frame(1.0f / 60.0f)) {
    over_ = true;
    return false;
  }
  bool shotDue = !o_.screenshot.empty() && o_.screenshotAt >= 0 && !shot_;
  if (shotDue && s_.time() >= o_.screenshotAt) {
    shot_ = true;
    if (!s_.SaveScreenshot(o_.screenshot)) error_ = "cannot write " + o_.screenshot;
  }
  bool pendingShot = shotDue && !shot_;
  if (pendingShot || s_.time() < o_.runUntil) return true;
  if (s_.decided()) {
    over_ = true;
    return false;
  }
  // Nothing more will happen: the replay is done and nothing has moved for a while.
  settledFor_ = s_.Settled() ? settledFor_ + 1.0 / 60.0 : 0;
  if (!s_.busy() && s_.outcome() == Outcome::Undecided && s_.time() > lastAt_ + 3 && settledFor_ > 2) over_ = true;
  return !over_;
}

Result ReplayPlayer::Finish(std::string* error) {
  if (!o_.screenshot.empty() && !shot_ && !s_.SaveScreenshot(o_.screenshot)) error_ = "cannot write " + o_.screenshot;
  if (error && !error_.empty()) *error = error_;
  return s_.result();
}

Result PlayReplay(Session& s, const Replay& replay, const PlayOptions& o, std::string* error) {
  ReplayPlayer player(s, replay, o);
  while (player.Step()) {
  }
  return player.Finish(error);
}

}  // namespace levelrun
