#include "engine/EngineRegistry.h"

namespace engine {

void RegisterUiComponents() {}

}  // namespace engine
