// The sandbox ad networks. Each keeps the event order its kind of client has:
//   A rewarded: opening, started, [rewarded], closed      interstitial: opening, closed
//   B rewarded: opened, started, availability(false), [ended, rewarded], closed, later availability(true)
//     interstitial: opened, show succeeded, closed
//   C: started, then the result (finished, or skipped when closed early)
// A rewarded event comes only for a video watched to the end.
#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/SandboxRuntime.h"

namespace engine {

// With no default label, a compiler can warn when a kind is added; the return after the switch
// serves a value outside the enumerators.
const char* AdKindName(AdKind k) {
  switch (k) {
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::RewardedVideo:
      return "rewarded video";
    case AdKind::Banner:
      return "banner";
  }
  return "?";
}

const char* AdNetworkName(AdNetworkId n) {
  switch (n) {
    case AdNetworkId::A:
      return "A";
    case AdNetworkId::B:
      return "B";
    case AdNetworkId::C:
      return "C";
  }
  return "?";
}

// The tick normally ends an ad once its countdown is out, so a close usually passes false. An ad
// with a zero countdown that is closable at once can be closed before the first tick, and that
// counts as completed.
void AdOverlay::Close() {
  if (!state_.showing) return;
  if (!state_.closable) {
    Log::Debug("ad overlay: not closable yet");
    return;
  }
  rt_.End(state_.secondsLeft <= 0);
}

// Skips the closable check and ends the ad as completed, however much of the countdown is left.
void AdOverlay::Finish() {
  if (state_.showing) rt_.End(true);
}

void AdOverlay::Click() {
  if (state_.showing && rt_.hooks_.click) rt_.hooks_.click();
}

namespace detail {

SandboxRuntime::SandboxRuntime(uint64_t seed, bool offline, bool headless)
    : rng_(seed ^ 0xad5ad5ad5ull), offline_(offline), headless_(headless) {
  // All three networks start from the same values; banners keep the defaults of SandboxAdSettings.
  for (auto& net : settings_) {
    net[int(AdKind::Interstitial)].adSeconds = 5;
    net[int(AdKind::Interstitial)].closableAfter = 2;
    // A rewarded video may be closed at any time; closing early forfeits the reward.
    net[int(AdKind::RewardedVideo)].adSeconds = 15;
    net[int(AdKind::RewardedVideo)].closableAfter = 0;
  }
}

// A negative delay counts as zero. The sequence number records the order of adding, which Tick
// needs because partitioning and sorting by time alone would not settle ties.
void SandboxRuntime::After(double seconds, std::function<void()> fn) {
  tasks_.push_back({now_ + std::max(0.0, seconds), seq_++, std::move(fn)});
}

// The overlay goes first: an ending reached here queues its zero-delay events before the due tasks
// are collected, so they still go out in this same tick. A negative `dt` moves neither clock.
void SandboxRuntime::Tick(float dt) {
  now_ += std::max(0.0f, dt);
  if (overlay_.state_.showing) {
    elapsed_ += std::max(0.0f, dt);
    overlay_.state_.secondsLeft = std::max(0.0f, length_ - elapsed_);
    overlay_.state_.closable = elapsed_ >= closableAfter_;
    // The test on the time left lets a full countdown win over a scripted close. With a 5 s ad
    // scripted to close at 2 s, a tick to 2.1 s ends it early, but one long tick of 6 s passes
    // both marks and counts as completed.
    if (scriptedClose_ >= 0 && elapsed_ >= scriptedClose_ && overlay_.state_.secondsLeft > 0)
      End(false);
    else if (overlay_.state_.secondsLeft <= 0)
      End(true);
  }
  // Only the tasks due now and added before this point run; what they add waits for the next stage.
  std::vector<Task> due;
  // Tasks still waiting move to the front and due ones to the tail, which is then moved out of
  // `tasks_`. A running task may call After and make that vector reallocate, so nothing may run
  // while still stored in it.
  auto split = std::stable_partition(tasks_.begin(), tasks_.end(), [this](const Task& t) { return t.due > now_; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(tasks_.end()));
  tasks_.erase(split, tasks_.end());
  // Due time decides first: after a long tick, a task due at 1.0 s runs before one due at 1.2 s
  // even when it was added later.
  std::sort(due.begin(), due.end(),
            [](const Task& a, const Task& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  for (Task& t : due) t.fn();
}

// Draws a random number only for a fill strictly between 0 and 1, so offline runs and fills of 0
// or 1 leave the random sequence where it was. `why` is written only on a miss and must not be
// null.
bool SandboxRuntime::Fill(AdNetworkId n, AdKind k, std::string* why) {
  if (offline_) {
    *why = "no network";
    return false;
  }
  float fill = settings(n, k).fill;
  bool ok = fill >= 1 || (fill > 0 && rng_.value() < fill);
  if (!ok) *why = "no fill";
  return ok;
}

// Copies the times out of the settings, so changing the knobs does not disturb an ad already on
// screen. A refusal returns before anything is touched, leaving the running ad its own hooks.
bool SandboxRuntime::Open(AdNetworkId n, AdKind k, ShowHooks hooks) {
  if (overlay_.state_.showing) return false;
  const SandboxAdSettings& s = settings(n, k);
  hooks_ = std::move(hooks);
  elapsed_ = 0;
  length_ = std::max(0.0f, s.adSeconds);
  closableAfter_ = std::max(0.0f, s.closableAfter);
  // A scripted close cannot come before the close button works: closeAfter 1 with closableAfter 2
  // gives 2. The value -1 means no scripted close, which Tick recognises by its sign.
  scriptedClose_ = s.outcome == AdOutcome::CloseEarly ? std::max(s.closeAfter, closableAfter_) : -1.0f;
  overlay_.state_ = {true, k, n, length_, closableAfter_ <= 0};
  Log::Debug(std::string("sandbox ads: ") + AdNetworkName(n) + " shows a " + AdKindName(k));
  return true;
}

// The overlay is marked as gone and the hooks are moved out before the callback runs, so the
// callback may open another ad without its new hooks being wiped, and a second End does nothing.
void SandboxRuntime::End(bool completed) {
  if (!overlay_.state_.showing) return;
  overlay_.state_.showing = false;
  overlay_.state_.secondsLeft = 0;
  ShowHooks h = std::move(hooks_);
  hooks_ = {};
  if (h.end) h.end(completed);
}

// Dropping the hooks unrun means the ad's owner hears neither a result nor a close.
void SandboxRuntime::Dismiss() {
  overlay_.state_.showing = false;
  hooks_ = {};
}

// The key is only compared, never dereferenced. Each key has at most one banner: showing again
// replaces its details in place, and hiding one that is not there does nothing.
void SandboxRuntime::SetBanner(const void* key, const BannerInfo* info) {
  auto it = std::find_if(banners_.begin(), banners_.end(), [key](auto& b) { return b.first == key; });
  if (!info) {
    if (it != banners_.end()) banners_.erase(it);
  } else if (it == banners_.end()) {
    banners_.emplace_back(key, *info);
  } else {
    it->second = *info;
  }
}

std::vector<BannerInfo> SandboxRuntime::banners() const {
  std::vector<BannerInfo> out;
  for (auto& [k, b] : banners_) out.push_back(b);
  return out;
}

namespace {

// ---- Network A: ad objects.

class SandboxA;

// Must be owned by a shared_ptr, since Load and Show call shared_from_this. Queued tasks and hooks
// hold the ad weakly, so an ad the game has let go is not kept alive by them and emits nothing
// more.
class AdA : public AdNetworkA::Ad, public std::enable_shared_from_this<AdA> {
 public:
  // Idle and Used both accept a new Load; a shown interstitial ends in Used, a rewarded video in
  // Idle. Destroyed is final.
  enum class St { Idle, Loading, Ready, Showing, Used, Destroyed };
  AdA(std::weak_ptr<SandboxRuntime> rt, AdKind kind, std::string unit, BannerPosition pos)
      : rt_(std::move(rt)), kind_(kind), unit_(std::move(unit)), pos_(pos) {}
  ~AdA() override { Release(); }

  AdKind kind() const override { return kind_; }
  bool IsLoaded() const override { return st_ == St::Ready; }

  // Whether the load finds an ad is settled now, but the answer is held back for loadSeconds. An
  // empty `adUnit` keeps the previous unit. A miss is reported once and not retried; the game has
  // to call Load again.
  void Load(const std::string& adUnit) override {
    auto rt = rt_.lock();
    if (!rt || st_ == St::Destroyed || st_ == St::Loading || st_ == St::Ready || st_ == St::Showing) return;
    if (!adUnit.empty()) unit_ = adUnit;
    st_ = St::Loading;
    std::string why;
    bool fill = rt->Fill(AdNetworkId::A, kind_, &why);
    std::weak_ptr<AdA> self = shared_from_this();
    rt->After(rt->settings(AdNetworkId::A, kind_).loadSeconds, [self, fill, why] {
      auto a = self.lock();
      // Destroy may have been called during the wait; the state check then drops the result.
      if (!a || a->st_ != St::Loading) return;
      if (!fill) {
        // The state returns to Idle before the event goes out, so a handler may call Load again
        // straight away.
        a->st_ = St::Idle;
        a->events.failedToLoad.Emit(why);
        return;
      }
      a->st_ = St::Ready;
      if (a->kind_ == AdKind::Banner) a->SetVisible(true);  // a loaded banner shows itself
      a->events.loaded.Emit();
    });
  }

  void Show() override {
    auto rt = rt_.lock();
    if (!rt || st_ == St::Destroyed) return;
    if (kind_ == AdKind::Banner) {
      // A banner stays Ready while shown or hidden, so Hide followed by Show brings it back
      // without another load.
      if (st_ == St::Ready) SetVisible(true);
      return;
    }
    if (st_ != St::Ready) {
      Log::Debug(std::string("sandbox ads: A has no ") + AdKindName(kind_) + " loaded");
      return;
    }
    std::weak_ptr<AdA> self = shared_from_this();
    // The hooks live in the runtime: hold it weakly.
    std::weak_ptr<SandboxRuntime> weakRt = rt_;
    // Queues an event for a later task and checks again when it runs, so events not yet sent at
    // the time of Destroy are dropped. Calls made in a row arrive in that order.
    auto after = [weakRt, self](auto fn) {
      if (auto r = weakRt.lock())
        r->After(0, [self, fn] {
          if (auto a = self.lock(); a && a->st_ != St::Destroyed) fn(*a);
        });
    };
    if (rt->settings(AdNetworkId::A, kind_).outcome == AdOutcome::FailToShow) {
      // This client has no show-failed event: the ad opens and closes at once.
      st_ = kind_ == AdKind::RewardedVideo ? St::Idle : St::Used;
      after([](AdA& a) { a.events.opening.Emit(); });
      after([](AdA& a) { a.events.closed.Emit(); });
      return;
    }
    bool rewardedKind = kind_ == AdKind::RewardedVideo;
    SandboxRuntime::ShowHooks hooks;
    hooks.end = [self, after, rewardedKind](bool completed) {
      // The state changes at once while the events are still queued, so a Load made from the
      // closed handler is accepted.
      if (auto a = self.lock()) a->st_ = rewardedKind ? St::Idle : St::Used;
      if (rewardedKind && completed) after([](AdA& a) { a.events.rewarded.Emit(AdReward{}); });
      after([](AdA& a) { a.events.closed.Emit(); });
    };
    hooks.click = [after] { after([](AdA& a) { a.events.leavingApp.Emit(); }); };
    // When another ad holds the overlay, this one stays Ready and can be shown later without
    // loading again.
    if (!rt->Open(AdNetworkId::A, kind_, std::move(hooks))) {
      Log::Debug("sandbox ads: another ad is showing");
      return;
    }
    st_ = St::Showing;
    after([](AdA& a) { a.events.opening.Emit(); });
    if (rewardedKind) after([](AdA& a) { a.events.started.Emit(); });
  }

  void Hide() override {
    if (kind_ == AdKind::Banner) SetVisible(false);
  }

  void Destroy() override {
    // Release has to come first: it looks for Showing to decide whether to clear the overlay, and
    // the next line overwrites that state.
    Release();
    st_ = St::Destroyed;
  }

 private:
  void Release() {
    auto rt = rt_.lock();
    if (!rt) return;
    // Only the ad that is showing may clear the overlay; otherwise destroying an idle ad would
    // take down someone else's.
    if (st_ == St::Showing) rt->Dismiss();
    // The banner list uses this object's address as its key, so the entry must go before the
    // object does.
    rt->SetBanner(this, nullptr);
  }
  void SetVisible(bool on) {
    auto rt = rt_.lock();
    if (!rt) return;
    BannerInfo info{AdNetworkId::A, unit_, pos_};
    rt->SetBanner(this, on ? &info : nullptr);
  }

  std::weak_ptr<SandboxRuntime> rt_;
  AdKind kind_;
  std::string unit_;
  BannerPosition pos_;
  St st_ = St::Idle;
};

class SandboxA : public AdNetworkA {
 public:
  // There is one rewarded ad for the whole network, with no unit until Load names one.
  // Interstitials and banners belong to whoever created them. The network shares ownership of the
  // runtime, while its ads only hold it weakly.
  explicit SandboxA(std::shared_ptr<SandboxRuntime> rt)
      : rt_(rt), rewarded_(std::make_shared<AdA>(rt, AdKind::RewardedVideo, "", BannerPosition::Bottom)) {}
  void Initialize(const std::string& appId) override { Log::Debug("sandbox ads: A initialised with " + appId); }
  std::shared_ptr<Ad> CreateInterstitial(const std::string& adUnit) override {
    return std::make_shared<AdA>(rt_, AdKind::Interstitial, adUnit, BannerPosition::Bottom);
  }
  Ad& rewardedVideo() override { return *rewarded_; }
  std::shared_ptr<Ad> CreateBanner(const std::string& adUnit, BannerPosition position) override {
    return std::make_shared<AdA>(rt_, AdKind::Banner, adUnit, position);
  }

 private:
  std::shared_ptr<SandboxRuntime> rt_;
  std::shared_ptr<AdA> rewarded_;
};

// ---- Network B: one client, event lists.

class SandboxB : public AdNetworkB {
 public:
  // Queued tasks and hooks capture a bare `this`, so the client has to exist for as long as the
  // runtime is ticked.
  explicit SandboxB(std::shared_ptr<SandboxRuntime> rt) : rt_(std::move(rt)) {}

  Events& events() override { return events_; }

  // Rewarded videos begin loading here and afterwards keep themselves supplied; a repeated call
  // does not start that again. Interstitials are only unlocked, and wait for LoadInterstitial.
  void Initialize(const std::string& appKey, AdKind unit) override {
    Log::Debug(std::string("sandbox ads: B initialised with ") + appKey + " for " + AdKindName(unit));
    if (unit == AdKind::Interstitial) interstitialInit_ = true;
    if (unit == AdKind::RewardedVideo && !rewardedInit_) {
      rewardedInit_ = true;
      LoadRewarded();
    }
  }
  void TrackNetworkState(bool on) override { tracking_ = on; }
  void OnApplicationPause(bool paused) override { paused_ = paused; }

  bool IsInterstitialReady() const override { return inter_ == St::Ready; }
  void LoadInterstitial() override {
    if (!interstitialInit_) {
      Later([](Events& e) { e.interstitialLoadFailed.Emit("not initialised"); });
      return;
    }
    // A request while one is loading, ready or showing is dropped without an event.
    if (inter_ != St::Idle) return;
    inter_ = St::Loading;
    std::string why;
    bool fill = rt_->Fill(AdNetworkId::B, AdKind::Interstitial, &why);
    rt_->After(rt_->settings(AdNetworkId::B, AdKind::Interstitial).loadSeconds, [this, fill, why] {
      if (inter_ != St::Loading) return;
      inter_ = fill ? St::Ready : St::Idle;
      if (fill)
        events_.interstitialReady.Emit();
      else
        events_.interstitialLoadFailed.Emit(why);
    });
  }
  // Refusals arrive as a later event, not from the call itself. A failed show uses up the loaded
  // ad, but one blocked by another ad on screen leaves it ready.
  void ShowInterstitial() override {
    if (inter_ != St::Ready) {
      Later([](Events& e) { e.interstitialShowFailed.Emit("no interstitial ready"); });
      return;
    }
    if (rt_->settings(AdNetworkId::B, AdKind::Interstitial).outcome == AdOutcome::FailToShow) {
      inter_ = St::Idle;
      Later([](Events& e) { e.interstitialShowFailed.Emit("show failed"); });
      return;
    }
    SandboxRuntime::ShowHooks hooks;
    hooks.end = [this](bool) {
      // Idle is set before the closed event is delivered, so its handler can ask for the next
      // interstitial.
      inter_ = St::Idle;
      Later([](Events& e) { e.interstitialClosed.Emit(); });
    };
    hooks.click = [this] { Later([](Events& e) { e.interstitialClicked.Emit(); }); };
    if (!rt_->Open(AdNetworkId::B, AdKind::Interstitial, std::move(hooks))) {
      Later([](Events& e) { e.interstitialShowFailed.Emit("another ad is showing"); });
      return;
    }
    inter_ = St::Showing;
    Later([](Events& e) { e.interstitialOpened.Emit(); });
    Later([](Events& e) { e.interstitialShowSucceeded.Emit(); });
  }

  bool IsRewardedVideoAvailable() const override { return available_; }
  void ShowRewardedVideo() override {
    if (!available_) {
      Later([](Events& e) { e.rewardedShowFailed.Emit("no video available"); });
      return;
    }
    if (rt_->settings(AdNetworkId::B, AdKind::RewardedVideo).outcome == AdOutcome::FailToShow) {
      // Cleared now, ahead of the event that announces it, so a second show in the same stage is
      // refused.
      available_ = false;
      Later([](Events& e) { e.rewardedShowFailed.Emit("show failed"); });
      Later([](Events& e) { e.rewardedAvailabilityChanged.Emit(false); });
      // Loading starts after the events are queued: even with a load time of 0, the new
      // availability(true) runs after availability(false).
      LoadRewarded();
      return;
    }
    SandboxRuntime::ShowHooks hooks;
    hooks.end = [this](bool completed) {
      if (completed) {
        Later([](Events& e) { e.rewardedEnded.Emit(); });
        Later([](Events& e) { e.rewardedRewarded.Emit(AdReward{}); });
      }
      Later([](Events& e) { e.rewardedClosed.Emit(); });
      // The next video is requested whether or not this one was watched to the end.
      LoadRewarded();
    };
    // This client emits nothing for a tap on a rewarded video.
    hooks.click = [] {};
    if (!rt_->Open(AdNetworkId::B, AdKind::RewardedVideo, std::move(hooks))) {
      Later([](Events& e) { e.rewardedShowFailed.Emit("another ad is showing"); });
      return;
    }
    // Given up only once the ad is on screen; a refused Open leaves the video available.
    available_ = false;
    Later([](Events& e) { e.rewardedOpened.Emit(); });
    Later([](Events& e) { e.rewardedStarted.Emit(); });
    Later([](Events& e) { e.rewardedAvailabilityChanged.Emit(false); });
  }

 private:
  enum class St { Idle, Loading, Ready, Showing };
  template <class F>
  void Later(F f) {
    rt_->After(0, [this, f] { f(events_); });
  }
  // Keeps one load in flight and repeats after a miss until a video is found. With the default
  // times, a miss known at 0.5 s leads to a new try at 5.5 s, answered at 6 s. Misses emit no
  // event, so the reason is not passed on.
  void LoadRewarded() {
    if (loadingRewarded_) return;
    loadingRewarded_ = true;
    std::string why;
    bool fill = rt_->Fill(AdNetworkId::B, AdKind::RewardedVideo, &why);
    const SandboxAdSettings& s = rt_->settings(AdNetworkId::B, AdKind::RewardedVideo);
    rt_->After(s.loadSeconds, [this, fill] {
      // Cleared before the retry is queued, or the guard at the top would turn that retry away.
      loadingRewarded_ = false;
      if (fill) {
        available_ = true;
        events_.rewardedAvailabilityChanged.Emit(true);
      } else {
        rt_->After(rt_->settings(AdNetworkId::B, AdKind::RewardedVideo).retrySeconds, [this] { LoadRewarded(); });
      }
    });
  }

  std::shared_ptr<SandboxRuntime> rt_;
  Events events_;
  bool interstitialInit_ = false, rewardedInit_ = false, tracking_ = false, paused_ = false;
  St inter_ = St::Idle;
  bool available_ = false, loadingRewarded_ = false;
};

}  // namespace

// ---- Network C: placements.

class SandboxNetworkC : public AdNetworkC {
 public:
  // As in network B, tasks hold a bare `this`, so this object must exist whenever the runtime
  // ticks.
  explicit SandboxNetworkC(std::shared_ptr<SandboxRuntime> rt) : rt_(std::move(rt)) {}

  Events& events() override { return events_; }
  bool IsSupported() const override { return true; }
  void Initialize(const std::string& gameId, bool testMode) override {
    if (initialized_) return;
    Log::Debug("sandbox ads: C initialised with " + gameId + (testMode ? " (test mode)" : ""));
    // Set before the loop because Touch starts a load only once this is true.
    initialized_ = true;
    for (auto& [name, kind] : kinds_) Touch(name);
    if (!defaultPlacement_.empty()) Touch(defaultPlacement_);
  }
  bool IsInitialized() const override { return initialized_; }

  bool IsReady(const std::string& placement) const override {
    if (!initialized_) return false;
    // Asking can itself start the load, hence the cast in a const method. The first question about
    // a placement therefore answers false, as a load finishes in a later task at the earliest.
    Placement& p = const_cast<SandboxNetworkC*>(this)->Touch(Resolve(placement));
    return p.ready;
  }

  void Show(const std::string& placement, std::function<void(ShowResult)> onResult) override {
    std::string name = Resolve(placement);
    // One task reports a failure three ways in a fixed order: the error event, the caller's
    // callback, then finished with Failed.
    auto fail = [this, name, onResult](const std::string& why) {
      rt_->After(0, [this, name, onResult, why] {
        events_.error.Emit(why);
        if (onResult) onResult(ShowResult::Failed);
        events_.finished.Emit(name, ShowResult::Failed);
      });
    };
    if (!initialized_) return fail("not initialised");
    Placement& p = Touch(name);
    if (!p.ready) return fail("placement " + name + " is not ready");
    if (rt_->settings(AdNetworkId::C, p.kind).outcome == AdOutcome::FailToShow) {
      // Load returns early for a ready placement, so the flag has to be cleared before asking for
      // a replacement.
      p.ready = false;
      fail("show failed");
      Load(name);
      return;
    }
    SandboxRuntime::ShowHooks hooks;
    hooks.end = [this, name, onResult](bool completed) {
      ShowResult r = completed ? ShowResult::Finished : ShowResult::Skipped;
      rt_->After(0, [this, name, onResult, r] {
        if (onResult) onResult(r);
        events_.finished.Emit(name, r);
      });
      // The result is queued before the reload, so the game hears how this ad ended before the
      // placement reports ready again, even with a load time of 0.
      Load(name);
    };
    if (!rt_->Open(AdNetworkId::C, p.kind, std::move(hooks))) return fail("another ad is showing");
    p.ready = false;
    rt_->After(0, [this, name] { events_.started.Emit(name); });
  }

  void ShowBanner(const std::string& placement) override {
    std::string name = Resolve(placement);
    // Before initialisation the placement is not even looked up, so no entry is made for it.
    // Showing a banner does not use up its readiness.
    if (!initialized_ || !Touch(name).ready) {
      rt_->After(0, [this, name] { events_.error.Emit("banner " + name + " is not ready"); });
      return;
    }
    BannerInfo info{AdNetworkId::C, name, BannerPosition::Bottom};
    // The key is the client itself, so this network has one banner at a time and showing another
    // placement replaces it.
    rt_->SetBanner(this, &info);
  }
  void HideBanner() override { rt_->SetBanner(this, nullptr); }

  // The kind is remembered even for a placement not yet in use, and Touch picks it up later. For
  // one already known it changes at once, but a load under way keeps the outcome drawn for the old
  // kind.
  void SetKind(const std::string& placement, AdKind kind) {
    kinds_[placement] = kind;
    if (auto it = placements_.find(placement); it != placements_.end()) it->second.kind = kind;
    if (initialized_) Touch(placement);
  }
  // Does not start a load by itself; that happens at initialisation or when the placement is first
  // used.
  void SetDefault(const std::string& placement) { defaultPlacement_ = placement; }

 private:
  // `ready` and `loading` are never both true: Load refuses a ready placement, and its task clears
  // `loading` before setting `ready`.
  struct Placement {
    AdKind kind = AdKind::Interstitial;
    bool ready = false;
    bool loading = false;
  };
  std::string Resolve(const std::string& p) const { return p.empty() ? defaultPlacement_ : p; }
  // A placement starts loading the first time it is named after initialisation.
  Placement& Touch(const std::string& name) {
    // try_emplace leaves an existing entry alone, so the kind lookup and the first load happen
    // once per name.
    auto [it, added] = placements_.try_emplace(name);
    if (added) {
      auto k = kinds_.find(name);
      it->second.kind = k == kinds_.end() ? AdKind::Interstitial : k->second;
      if (initialized_) Load(name);
    }
    return it->second;
  }
  void Load(const std::string& name) {
    Placement& p = placements_[name];
    if (p.loading || p.ready) return;
    p.loading = true;
    std::string why;
    bool fill = rt_->Fill(AdNetworkId::C, p.kind, &why);
    const SandboxAdSettings& s = rt_->settings(AdNetworkId::C, p.kind);
    rt_->After(s.loadSeconds, [this, name, fill] {
      // Looked up again by name, so a kind set during the wait decides which retry delay applies.
      Placement& q = placements_[name];
      q.loading = false;
      if (fill) {
        q.ready = true;
        events_.ready.Emit(name);
      } else {
        rt_->After(rt_->settings(AdNetworkId::C, q.kind).retrySeconds, [this, name] { Load(name); });
      }
    });
  }

  std::shared_ptr<SandboxRuntime> rt_;
  Events events_;
  bool initialized_ = false;
  // A map keeps references to its entries valid while others are added, which Show relies on when
  // it holds one across other calls.
  std::map<std::string, Placement> placements_;
  std::map<std::string, AdKind> kinds_;
  std::string defaultPlacement_;
};

std::unique_ptr<AdNetworkA> MakeSandboxNetworkA(std::shared_ptr<SandboxRuntime> rt) {
  return std::make_unique<SandboxA>(std::move(rt));
}
std::unique_ptr<AdNetworkB> MakeSandboxNetworkB(std::shared_ptr<SandboxRuntime> rt) {
  return std::make_unique<SandboxB>(std::move(rt));
}
std::unique_ptr<AdNetworkC> MakeSandboxNetworkC(std::shared_ptr<SandboxRuntime> rt) {
  return std::make_unique<SandboxNetworkC>(std::move(rt));
}
// The cast is unchecked: `c` must come from MakeSandboxNetworkC, and any other implementation
// would be undefined behaviour. SetDefaultPlacement has the same condition.
void SetPlacementKind(AdNetworkC& c, const std::string& placement, AdKind kind) {
  static_cast<SandboxNetworkC&>(c).SetKind(placement, kind);
}
void SetDefaultPlacement(AdNetworkC& c, const std::string& placement) {
  static_cast<SandboxNetworkC&>(c).SetDefault(placement);
}

}  // namespace detail
}  // namespace engine
