/*
 * Schedules the object's destruction once, at Start, so later changes to duration have no effect.
 */
#include "game/mechanisms/AutoDestroy.h"

#include "engine/core/World.h"

using namespace engine;

void AutoDestroy::Start() { Destroy(gameObject(), duration); }

void AutoDestroy::Reflect(Fields<AutoDestroy>& f) { f("duration", &AutoDestroy::duration); }
