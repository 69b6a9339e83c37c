// Pointer hit testing and button clicks.
#pragma once

namespace engine {

class UiSystem {
 public:
  void DispatchPointer() {}
};

}  // namespace engine
