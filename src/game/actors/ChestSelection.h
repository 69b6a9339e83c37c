// Marks a chest of the key chest page; it has no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

class ChestSelection : public engine::Component {};
