#include "engine/EngineRegistry.h"

namespace engine {

void RegisterAudioComponents() {}

}  // namespace engine
