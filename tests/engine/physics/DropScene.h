// Scene builders for physics tests and benchmarks: static boxes, drops, tubes of drops.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace drop_scene {

using engine::GameObject;
using engine::Vector2;

// A box collider without a body: static until something moves it.
inline GameObject* Box(const std::string& name, Vector2 center, Vector2 size, int layer = 0,
                       GameObject* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->setLayer(layer);
  go->transform()->setPosition(center);
  go->AddComponent<engine::BoxCollider2D>()->setSize(size);
  return go;
}

inline GameObject* Drop(Vector2 pos, float radius, float gravityScale, int layer = 9, GameObject* parent = nullptr) {
  GameObject* go = GameObject::Create("drop", parent);
  go->setLayer(layer);
  go->transform()->setPosition(pos);
  go->AddComponent<engine::Rigidbody2D>()->setGravityScale(gravityScale);
  go->AddComponent<engine::CircleCollider2D>()->setRadius(radius);
  return go;
}

// Drops in rows of `perRow`, bottom row centred on `bottomCenter`, with a tiny deterministic
// sideways jitter so that they do not stand as still towers.
inline std::vector<GameObject*> DropGrid(Vector2 bottomCenter, int count, int perRow, float spacing, float radius,
                                         float gravityScale, uint64_t seed = 7) {
  engine::Rng rng(seed);
  std::vector<GameObject*> drops;
  float x0 = bottomCenter.x - (perRow - 1) * spacing * 0.5f;
  for (int i = 0; i < count; ++i) {
    int row = i / perRow, col = i % perRow;
    float jitter = rng.Range(-0.005f, 0.005f);
    drops.push_back(Drop({x0 + col * spacing + jitter, bottomCenter.y + row * spacing}, radius, gravityScale));
  }
  return drops;
}

// A tube `width` wide whose floor is a pin `pinThickness` thick with its top at y = 0.
struct Tube {
  GameObject* pin = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
};

inline Tube MakeTube(float width, float height, float pinThickness) {
  Tube t;
  t.pin = Box("pin", {0, -pinThickness * 0.5f}, {width + 0.6f, pinThickness});
  t.pin->setTag("Pin");
  t.left = Box("wall", {-width * 0.5f - 0.25f, height * 0.5f - 1}, {0.5f, height + 2});
  t.right = Box("wall", {width * 0.5f + 0.25f, height * 0.5f - 1}, {0.5f, height + 2});
  return t;
}

// The benchmark's drop world: an open box of a level's size (8 x 18) with `n` drops of
// radius 0.1 on a 0.3 grid falling into it.
constexpr float kWorldWidth = 8, kWorldHeight = 18, kWorldFloor = 0.3f, kWorldRadius = 0.1f, kWorldSpacing = 0.3f;
constexpr int kWorldPerRow = 26;
inline std::vector<GameObject*> DropWorld(int n, float gravityScale) {
  MakeTube(kWorldWidth, kWorldHeight, kWorldFloor);
  return DropGrid({0, 1}, n, kWorldPerRow, kWorldSpacing, kWorldRadius, gravityScale);
}

}  // namespace drop_scene
