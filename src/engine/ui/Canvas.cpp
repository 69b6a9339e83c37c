#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/AdOverlayView.h"

namespace engine {

namespace {
Vector2 ScreenSize() {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return {720, 1280};
  return {float(std::max(1, e->config().screenWidth)), float(std::max(1, e->config().screenHeight))};
}
}  // namespace

float Canvas::scaleFactor() const {
  Canvas* root = rootCanvas();
  const Canvas* c = root ? root : this;
  Vector2 s = ScreenSize();
  Vector2 ref = c->referenceResolution_;
  if (ref.x <= 0 || ref.y <= 0) return 1;
  // Blend in log space, so halfway between two scales is their geometric mean.
  float lw = std::log2(s.x / ref.x), lh = std::log2(s.y / ref.y);
  return std::exp2(lw + (lh - lw) * c->matchWidthOrHeight_);
}

bool Canvas::isRootCanvas() const {
  for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
    if (g->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* found = const_cast<Canvas*>(this);
  for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>()) found = c;
  return found;
}

void Canvas::UpdateLayout() {
  if (!gameObject() || !isRootCanvas()) return;
  RectTransform* rt = gameObject()->rectTransform();
  if (!rt) {
    static bool warned = false;
    if (!warned) Log::Warn("Canvas on '" + name() + "' needs a UI object (RectTransform); it is not laid out");
    warned = true;
    return;
  }
  Vector2 screen = ScreenSize();
  float k = scaleFactor();
  Vector2 size{screen.x / k, screen.y / k};
  // A banner along the bottom: the whole interface shrinks into the space above it, its
  // layout unchanged, so that the banner covers no button.
  float inset = std::clamp(AdOverlayView::BottomBannerInset(static_cast<int>(screen.y)), 0.0f, screen.y * 0.5f);
  float fit = (screen.y - inset) / screen.y;
  Vector3 pos{screen.x * 0.5f, inset + (screen.y - inset) * 0.5f, 0};
  Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
  Vector3 scale{k * fit / (parentScale.x != 0 ? parentScale.x : 1), k * fit / (parentScale.y != 0 ? parentScale.y : 1),
                1};
  // Touch the transform only on a change: moving it marks every element under it as moved.
  if (rt->sizeDelta != size || rt->pivot != Vector2{0.5f, 0.5f} || rt->anchorMin != rt->anchorMax) {
    // Elements anchored before the canvas knew the screen keep their anchored positions
    // (a scene file sets them before the canvas wakes up).
    std::vector<std::pair<RectTransform*, Vector2>> kept;
    std::function<void(GameObject*)> keep = [&](GameObject* g) {
      for (auto& c : g->children())
        if (RectTransform* r = c->rectTransform()) {
          kept.push_back({r, r->anchoredPosition()});
          keep(c.get());
        }
    };
    keep(gameObject());
    rt->sizeDelta = size;
    rt->pivot = {0.5f, 0.5f};
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->MarkDirty();
    for (auto& [r, p] : kept) r->setAnchoredPosition(p);  // parents before their children
  }
  if ((rt->position() - pos).magnitude() > 1e-3f) rt->setPosition(pos);
  if ((rt->localScale() - scale).magnitude() > 1e-6f) rt->setLocalScale(scale);
  if (!(rt->rotation() == Quaternion::identity())) rt->setRotation(Quaternion::identity());
}

void Canvas::Reflect(Fields<Canvas>& f) {
  f("sortingOrder", &Canvas::sortingOrder_)("referenceResolution", &Canvas::referenceResolution_)(
      "matchWidthOrHeight", &Canvas::matchWidthOrHeight_);
}

}  // namespace engine
