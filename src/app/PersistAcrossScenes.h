// Keeps its object (and the object's children) through every scene load.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/World.h"

class PersistAcrossScenes : public engine::Component {
 public:
  void Awake() override { engine::DontDestroyOnLoad(gameObject()); }
};
