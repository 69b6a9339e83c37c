// A loading indicator: a bar and a percentage that follow a scene load handed over in
// `_AsyncProcess`, and a "Loading..." text whose dots come and go (showTxt).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class AsyncOperation;
class Image;
class Text;
}  // namespace engine

class LoadingAnim : public engine::Component {
 public:
  std::string str = "Loading...";
  std::vector<char> _crs;  // the characters of str, taken at switch-on
  engine::Ref<engine::Image> _progressBar;
  engine::Ref<engine::Text> _LoadingText;

  // The scene load to follow; set it to the loader's operation before showing the screen.
  static inline std::shared_ptr<engine::AsyncOperation> _AsyncProcess;
  static void ResetStatics() { _AsyncProcess.reset(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Writes "Loading" and adds a dot every 0.2 s, up to three, then starts again at one dot.
  // Start it with StartCoroutine(showTxt()); it stops when the object is switched off.
  engine::Routine showTxt();

  static void Reflect(engine::Fields<LoadingAnim>& f);

 private:
  engine::Transient<int> loadedToken_;  // scene-loaded subscription while switched on
};
