#include "engine/ui/ButtonActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace engine {

void ButtonActions::Awake() {
  Button* b = GetComponent<Button>();
  if (!b) {
    Log::Error("ButtonActions on '" + name() + "' has no button to listen to");
    return;
  }
  // A call's target may wake later in the same scene load, so calls are resolved on click.
  *token_ = b->onClick.AddListener([this] {
    std::vector<SceneCall> calls = onClick;  // a call may change the list
    for (const SceneCall& c : calls) c.Invoke();
  });
}

void ButtonActions::OnDestroy() {
  if (Button* b = GetComponent<Button>()) b->onClick.RemoveListener(*token_);
}

}  // namespace engine
