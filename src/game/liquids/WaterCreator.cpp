/*
 * Copies a template drop, either into a grid built once at Start or into a timed stream fed from
 * Update. The modes are independent: positive rows and columns build the grid whatever isPipe
 * says, and isPipe alone switches the stream. Grid drops become children of this object; stream
 * drops go under waterContainer and are destroyed after kStreamDropLife.
 */
#include "game/liquids/WaterCreator.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/liquids/WaterCollision.h"

using namespace engine;

void WaterCreator::Start() { CreateGrid(); }

namespace {
// Widened before multiplying so that large sides can't overflow int. Testing both sides also stops
// two negative ones from giving a positive product.
int64_t GridDrops(const WaterCreator& w) { return w.rows > 0 && w.columns > 0 ? int64_t{w.rows} * w.columns : 0; }
}  // namespace

std::string WaterCreator::GridLimitError() const {
  int64_t mine = GridDrops(*this);
  if (mine > kMaxGridDrops)
    return "the water grid of '" + gameObject()->name() + "' has " + std::to_string(rows) + " x " +
           std::to_string(columns) + " drops, over the limit of " + std::to_string(kMaxGridDrops) + " drops per grid";
  // Grids that pass singly can still fail together: three of 20 x 20 hold 400 drops each but 1200
  // in all, over the 1000 allowed.
  std::vector<WaterCreator*> all;
  transform()->root()->gameObject()->GetComponentsInChildren(all);
  int64_t level = 0;
  for (WaterCreator* w : all) level += GridDrops(*w);
  if (level > kMaxLevelDrops)
    return "the water grids of the level with '" + gameObject()->name() + "' have " + std::to_string(level) +
           " drops together, over the limit of " + std::to_string(kMaxLevelDrops) + " drops per level";
  return {};
}

void WaterCreator::CreateGrid() {
  GameObject* tpl = waterParticle.get();
  if (!tpl || rows <= 0 || columns <= 0) return;
  std::string tooBig = GridLimitError();
  if (!tooBig.empty()) {
    Log::Error(tooBig + "; no drops made");
    return;
  }
  const bool water = _liquidType == liquidType::water;
  const int midColumn = columns / 2;
  // Truncated to a row index: 8 rows give row 6, while a single row gives 0, so the same drop then
  // carries both glow and smoke.
  const int glowRow = static_cast<int>(rows * 0.75f);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      GameObject* drop = Instantiate(tpl, gameObject());
      if (!drop) return;
      // The first drop sits on the creator's origin; columns run to the right and rows downward.
      drop->transform()->setLocalPosition({static_cast<float>(c), static_cast<float>(-r), 0});
      Rigidbody2D* body = drop->GetComponent<Rigidbody2D>();
      if (water) {
        if (body) body->setGravityScale(GScale * 10.0f);
        if (isGasLevel) drop->AddComponent<WaterCollision>();
        continue;
      }
      if (c == midColumn && r == glowRow)
        if (GameObject* g = lavaParticleRef.get()) Instantiate(g, drop)->transform()->setLocalPosition({0, 0, 0});
      if (c == midColumn && r == 0)
        if (GameObject* s = lavaSmokeRef.get()) Instantiate(s, drop)->transform()->setLocalPosition({0, 0, 0});
      // Lava ignores GScale, unlike water, whose default GScale of 1 becomes a gravity scale of
      // 10.
      if (body) body->setGravityScale(4);
    }
}

// At most one drop a frame, however long the frame: a stall does not dump a burst.
void WaterCreator::Update() {
  if (!isPipe) return;
  interval += Time::deltaTime();
  if (interval < kStreamInterval) return;
  // Time past the interval is dropped, not carried over: with frames of 0.15 s a drop comes every
  // second frame, 0.3 s apart.
  interval = 0;
  GameObject* tpl = waterParticle.get();
  if (!tpl) return;
  GameObject* drop = Instantiate(tpl, waterContainer.get());
  if (!drop) return;
  drop->transform()->setPosition(transform()->position());
  drop->transform()->setLocalScale({2.5f, 2.5f, 2.5f});
  if (Rigidbody2D* body = drop->GetComponent<Rigidbody2D>()) body->setGravityScale(1);
  Destroy(drop, kStreamDropLife);
}

void WaterCreator::Reflect(Fields<WaterCreator>& f) {
  f("waterParticle", &WaterCreator::waterParticle)("waterContainer", &WaterCreator::waterContainer)(
      "lavaParticleRef", &WaterCreator::lavaParticleRef)("lavaSmokeRef", &WaterCreator::lavaSmokeRef)(
      "_liquidType", &WaterCreator::_liquidType)("rows", &WaterCreator::rows)("columns", &WaterCreator::columns)(
      "GScale", &WaterCreator::GScale)("isGasLevel", &WaterCreator::isGasLevel)(
      "velocityFactor", &WaterCreator::velocityFactor)("isPipe", &WaterCreator::isPipe);
}
