/*
 * Drawing and hit testing share one list: Collect walks the root canvases in drawing order,
 * DrawOverlay goes through it forwards and Raycast backwards, so what is drawn last is hit first.
 * DispatchPointer keeps a press across frames in pressed_ and pressInteractable_ until the
 * release, then passes typing to the focused field. Both frame entry points run Layout first, so
 * they work on current rects.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace engine {

UiSystem::UiSystem() {
  if (Renderer* r = Renderer::CurrentOrNull()) {
    renderer_ = r;
    renderer_->AddOverlay(this, 0);
    renderer_->AddOverlay(&adView_, 1000);
  }
}

UiSystem::~UiSystem() {
  if (renderer_) {
    renderer_->RemoveOverlay(&adView_);
    renderer_->RemoveOverlay(this);
  }
}

std::vector<Canvas*> UiSystem::RootCanvases() {
  std::vector<Canvas*> out;
  Canvas::ForEach([&](Canvas* c) {
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  });
  // Equal sorting orders fall back to the creation serial, because std::sort may otherwise swap
  // ties. Orders 0, 5, 0 with serials 1, 2, 3 come out as serials 1, 3, 2.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder() != b->sortingOrder() ? a->sortingOrder() < b->sortingOrder()
                                                  : a->creationSerial() < b->creationSerial();
  });
  return out;
}

void UiSystem::Layout() {
  for (Canvas* c : RootCanvases()) c->UpdateLayout();
}

namespace {
// Parents come before their children and earlier siblings before later ones. A disabled nested
// canvas hides its whole subtree, while a disabled graphic hides just itself. The shared `tmp` is
// used up before the recursion, so children may overwrite it.
void Walk(GameObject* go, bool isRoot, float scale, std::vector<Graphic*>& tmp,
          std::vector<std::pair<Graphic*, float>>& out) {
  if (!go->activeInHierarchy()) return;
  if (!isRoot)
    if (auto* cv = go->GetComponent<Canvas>(); cv && !cv->enabled()) return;
  tmp.clear();
  go->GetComponents<Graphic>(tmp);
  for (Graphic* g : tmp)
    if (g->enabled()) out.push_back({g, scale});
  for (auto& child : go->children()) Walk(child.get(), false, scale, tmp, out);
}
}  // namespace

void UiSystem::Collect(std::vector<Item>& out) const {
  out.clear();
  std::vector<Graphic*> tmp;
  std::vector<std::pair<Graphic*, float>> found;
  for (Canvas* c : RootCanvases()) Walk(c->gameObject(), true, c->scaleFactor(), tmp, found);
  for (auto& [g, s] : found) out.push_back({g, s});
}

std::vector<Graphic*> UiSystem::DrawList() const {
  std::vector<Item> items;
  Collect(items);
  std::vector<Graphic*> out;
  for (auto& i : items) out.push_back(i.g);
  return out;
}

Graphic* UiSystem::Raycast(Vector2 px) const {
  std::vector<Item> items;
  Collect(items);
  // Last drawn is on top.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->g->raycastTarget() && it->g->ContainsScreenPoint(px)) return it->g;
  return nullptr;
}

// A control that is enabled but not interactable is still returned, so it absorbs the press
// instead of passing it to a control above it.
Selectable* UiSystem::ControlOf(Graphic* g) {
  for (GameObject* go = g ? g->gameObject() : nullptr; go; go = go->parent()) {
    std::vector<Selectable*> list;
    go->GetComponents<Selectable>(list);
    for (Selectable* s : list)
      if (s->isActiveAndEnabled()) return s;
  }
  return nullptr;
}

bool UiSystem::IsPointerOverUi() const {
  InputState* in = InputState::CurrentOrNull();
  return in && IsPointerOverUi(in->mousePosition().xy());
}

InputField* UiSystem::focusedField() const {
  InputField* found = nullptr;
  Selectable::ForEach([&](Selectable* s) {
    if (auto* f = dynamic_cast<InputField*>(s); f && f->isFocused()) found = f;
  });
  return found;
}

void UiSystem::DispatchPointer() {
  Platform* platform = Platform::CurrentOrNull();
  InputState* input = InputState::CurrentOrNull();
  Renderer* renderer = Renderer::CurrentOrNull();
  if (!platform || !input || !renderer) return;
  Layout();
  // An ad on screen takes the pointer: nothing beneath it hears this frame's touches.
  if (AdOverlayView::HandlePointer(*platform, *input)) {
    // The held control is let go without OnPointerUp or a click. Injected text stays queued, since
    // the return comes before typing is read.
    if (Selectable* old = pressed_.get()) old->pressed_ = false;
    pressed_ = nullptr;
    return;
  }
  const InputState& in = *input;
  Vector2 px = in.mousePosition().xy();

  if (in.GetMouseButtonDown(0)) {
    Selectable* s = ControlOf(Raycast(px));
    // Editing ends before the new control hears its press; pressing the focused field itself keeps
    // the focus.
    if (InputField* f = focusedField(); f && f != s) f->DeactivateInputField();
    if (Selectable* old = pressed_.get()) old->pressed_ = false;
    pressed_ = s;
    pressInteractable_ = s && s->IsInteractable();
    if (s) {
      s->pressed_ = true;
      s->OnPointerDown();
    }
  }
  // Tested separately from the press, so a tap that starts and ends within one frame still clicks.
  if (in.GetMouseButtonUp(0)) {
    Selectable* p = pressed_.get();
    pressed_.reset();
    if (p) {
      p->pressed_ = false;
      p->OnPointerUp();
      // A click needs the release over the same control, interactable at both ends.
      if (pressInteractable_ && p->IsInteractable() && ControlOf(Raycast(px)) == p) p->OnPointerClick();
    }
  }

  // The text is taken even with no field focused, so old typing cannot turn up in a field focused
  // later.
  std::string typed = injected_;
  injected_.clear();
  typed += renderer->TakeTypedText();
  InputField* focused = focusedField();
  if (focused) focused->ProcessTyping(typed);
  // Focus is looked up again because ProcessTyping may just have ended the editing.
  renderer->SetTextInputActive(focusedField() != nullptr);
}

void UiSystem::DrawOverlay(DrawContext& ctx) {
  Layout();
  // Only the object has to be active here, so a disabled control on an active object still gets
  // its disabled tint.
  Selectable::ForEach([](Selectable* s) {
    if (!s->gameObject() || !s->gameObject()->activeInHierarchy()) return;
    if (Graphic* g = s->targetGraphic()) g->setTint(s->stateTint());
  });
  std::vector<Item> items;
  Collect(items);
  for (auto& i : items) i.g->DrawUi(ctx, i.scale);
}

}  // namespace engine
