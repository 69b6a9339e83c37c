// The coin label: the wallet's balance, kept current while the label is switched on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Text;
}

class CoinsStatus : public engine::Component {
 public:
  // The label; when not set, the first text below the object.
  engine::Ref<engine::Text> txt;

  // Starts listening to the wallet and shows the balance.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

  static void Reflect(engine::Fields<CoinsStatus>& f);

 private:
  void Show();
  engine::Transient<int> token_;
};
