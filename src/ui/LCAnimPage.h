// Marks the level-complete celebration page; it has no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

class LCAnimPage : public engine::Component {};
