/*
 * Registers a scene called "Demo" whose contents are made entirely in code. RegisterDemoScene
 * hands over a factory whose job runs Build, which creates the camera, the fixed walls, the pin,
 * one liquid surface and the grid of drops. From then on physics moves the drops, while DemoPin
 * polls the pointer and moves the pin itself.
 */
#include "DemoScene.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LiquidDrop.h"
#include "engine/render/LiquidRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace demo {

using namespace engine;

namespace {

// Slides out of the way when the pointer presses on it, and back on the next press.
struct DemoPin : Component {
  // Start reads home from the transform, so the pin must be placed before then, as Block does.
  // Away is 4.5 units right: a 4.8 wide pin then spans x 2.1 to 6.9, clear of the opening between
  // the walls.
  Vector3 home, away;
  bool out = false;
  void Start() override {
    home = transform()->position();
    away = home + Vector3{4.5f, 0, 0};
  }
  void Update() override {
    if (Input::GetMouseButtonDown(0)) {
      Camera* cam = Camera::main();
      Vector3 p = cam ? cam->ScreenToWorldPoint(Input::mousePosition()) : Vector3{};
      // All colliders under the point are checked, since a drop may overlap the pin there. The pin
      // has one collider; a second one hit would flip out twice and cancel the press.
      for (Collider2D* c : Physics2D::OverlapPointAll({p.x, p.y}))
        if (c->gameObject() == gameObject()) out = !out;
    }
    // The 4.5 units take 0.18 s at 25 units a second. A press during the slide turns the pin round
    // from where it is.
    transform()->setPosition(Vector3::MoveTowards(transform()->position(), out ? away : home, 25 * Time::deltaTime()));
  }
};

// The size goes into the scale, so the sprite and the box collider share it without being sized
// separately.
GameObject* Block(const std::string& name, Vector2 pos, Vector2 size, Color color, RigidbodyType2D type) {
  GameObject* g = GameObject::Create(name);
  g->transform()->setPosition({pos.x, pos.y, 0});
  g->transform()->setLocalScale({size.x, size.y, 1});
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->setSprite(SpriteLibrary::Get("rounded"));
  sr->setColor(color);
  g->AddComponent<Rigidbody2D>()->setBodyType(type);
  g->AddComponent<BoxCollider2D>();
  return g;
}

void Build() {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->setTag("MainCamera");
  camGo->transform()->setPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->setOrthographicSize(9.6f);
  cam->setBackgroundColor(Color::FromBytes(120, 190, 230));

  const Color glass = Color::FromBytes(210, 235, 250, 200);
  const Color stone = Color::FromBytes(90, 100, 125);
  // The glass the water starts in, closed by the pin.
  Block("GlassLeft", {-2.2f, 4.5f}, {0.4f, 6.0f}, glass, RigidbodyType2D::Static);
  Block("GlassRight", {2.2f, 4.5f}, {0.4f, 6.0f}, glass, RigidbodyType2D::Static);
  // The pin's top, 1.35 + 0.175 = 1.525, reaches just above the walls' lower end at 1.5, which
  // leaves no gap for drops.
  GameObject* pin =
      Block("Pin", {0, 1.35f}, {4.8f, 0.35f}, Color::FromBytes(200, 205, 215), RigidbodyType2D::Kinematic);
  pin->setTag("Pin");
  pin->AddComponent<DemoPin>();
  // The cup below.
  Block("CupLeft", {-2.6f, -6.5f}, {0.4f, 3.5f}, stone, RigidbodyType2D::Static);
  Block("CupRight", {2.6f, -6.5f}, {0.4f, 3.5f}, stone, RigidbodyType2D::Static);
  Block("CupFloor", {0, -8.1f}, {5.6f, 0.4f}, stone, RigidbodyType2D::Static);

  // The drops' water: one surface. Drops are scaled to 0.3, which scales their reach too.
  LiquidStyle water;
  // In world units the reach is 1.5 * 0.3 = 0.45, more than the 0.32 grid step, so neighbouring
  // drops overlap.
  water.radius = 1.5f, water.threshold = 0.55f;
  auto* surface = GameObject::Create("Water")->AddComponent<LiquidRenderer>();
  surface->setStyle(water);
  surface->setSortingOrder(5);
  // Drops in a staggered grid so they tumble instead of standing in towers.
  for (int r = 0; r < 14; ++r)
    for (int c = 0; c < 12; ++c) {
      GameObject* d = GameObject::Create("Drop");
      d->setLayer(9);
      // Centres run from x -1.75 to 1.77, or 1.85 in odd rows, between inner wall faces at -2 and
      // 2.
      d->transform()->setPosition({-1.75f + c * 0.32f + (r % 2) * 0.08f, 2.0f + r * 0.32f, 0});
      d->transform()->setLocalScale({0.3f, 0.3f, 1});
      d->AddComponent<LiquidDrop>();
      auto* rb = d->AddComponent<Rigidbody2D>();
      rb->setGravityScale(10);
      rb->setFreezeRotation(true);
      d->AddComponent<CircleCollider2D>();
    }
}

}  // namespace

void RegisterDemoScene() {
  // main adds this after the build list because it starts index 0 as the game's first scene.
  World::Current().scenes().AddScene("Demo", [] { return MakeFunctionJob(Build); });
}

}  // namespace demo
