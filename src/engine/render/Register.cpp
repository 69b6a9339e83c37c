#include "engine/EngineRegistry.h"

namespace engine {

void RegisterRenderComponents() {}

}  // namespace engine
