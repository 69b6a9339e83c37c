/*
 * Makes XMLReader available to scene files; the statics reset does nothing.
 */
#include "config/Register.h"

#include "config/XMLReader.h"
#include "engine/core/Reflect.h"

void RegisterConfigComponents() { engine::ComponentRegistry::Add<XMLReader>("XMLReader"); }

void ResetConfigStatics() {}
