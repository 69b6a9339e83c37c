// Fades its object's image in or out each time it is switched on.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class FadeEffectHandler : public engine::Component {
 public:
  enum class eFADE_MODE { FadeIn = 0, fadeOut = 1 };

  eFADE_MODE _fademode = eFADE_MODE::FadeIn;  // FadeIn starts clear, fadeOut opaque
  float fadeAmount = 0;                       // the alpha it ends at
  float fadeTime = 0;
  float fadeDelay = 0;

  void OnEnable() override;
  // Writes one step of the fade into the image's alpha.
  void OnUpdateProcess(float alpha);

  static void Reflect(engine::Fields<FadeEffectHandler>& f);
};

template <>
struct engine::EnumNames<FadeEffectHandler::eFADE_MODE> {
  static std::vector<std::pair<std::string, int>> Get() { return {{"FadeIn", 0}, {"fadeOut", 1}}; }
};
