#include "engine/EngineRegistry.h"

namespace engine {

void RegisterAnimComponents() {}

}  // namespace engine
