// Copying an object tree from a template, with references inside the template re-aimed.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Builds small object trees, copies them with Instantiate and checks what the copy holds. Linker
// carries one reference of each kind, to an object, a transform, a list and another component, so
// a single copy shows which are re-aimed into the new tree and which still point outside. Further
// tests check where copies land and how transforms combine through parents. The plain tests at the
// end cover the angle, rounding and random number helpers these rest on.
struct Linker : Component {
  Ref<GameObject> target;
  Ref<Transform> point;
  std::vector<Ref<GameObject>> list;
  Ref<Linker> peer;
  int value = 0;
  int awakeCount = 0;
  Transient<int> runtime;
  void Awake() override { ++awakeCount; }
  // awakeCount and runtime are not named here. The copy test sets runtime to 9 on the template and
  // expects 0 in the copy.
  static void Reflect(Fields<Linker>& f) {
    f("target", &Linker::target)("point", &Linker::point)("list", &Linker::list)("peer", &Linker::peer)("value",
                                                                                                        &Linker::value);
  }
};

using InstantiateTest = testing_support::EngineFixture;

TEST_F(InstantiateTest, InternalReferencesPointIntoTheCopyAndExternalOnesStay) {
  GameObject* outside = GameObject::Create("outside");
  GameObject* tmpl = GameObject::Create("tmpl");
  // Switched off before the Linkers are added, so neither of them wakes and the template's
  // awakeCount can stay 0 to the end.
  tmpl->SetActive(false);
  GameObject* child = GameObject::Create("child", tmpl);
  child->transform()->setLocalPosition({1, 2, 0});
  auto* a = tmpl->AddComponent<Linker>();
  auto* b = child->AddComponent<Linker>();
  a->target = child;
  a->point = child->transform();
  // One entry inside the template and one outside: each element has to be judged by itself, not
  // the list as a whole.
  a->list = {child, outside};
  a->peer = b;
  a->value = 5;
  *a->runtime = 9;
  b->target = outside;

  GameObject* copy = Instantiate(tmpl);
  ASSERT_NE(copy, tmpl);
  EXPECT_FALSE(copy->activeSelf());
  GameObject* copyChild = copy->FindChild("child");
  ASSERT_NE(copyChild, nullptr);
  auto* ca = copy->GetComponent<Linker>();
  auto* cb = copyChild->GetComponent<Linker>();
  EXPECT_EQ(ca->value, 5);
  EXPECT_EQ(*ca->runtime, 0);
  EXPECT_EQ(ca->target.get(), copyChild);
  EXPECT_EQ(ca->point.get(), copyChild->transform());
  EXPECT_EQ(ca->list[0].get(), copyChild);
  EXPECT_EQ(ca->list[1].get(), outside);
  EXPECT_EQ(ca->peer.get(), cb);
  EXPECT_EQ(cb->target.get(), outside);
  EXPECT_EQ(copyChild->transform()->localPosition(), (Vector3{1, 2, 0}));
  // A sleeping template gives a sleeping copy: no Awake until it is switched on.
  EXPECT_EQ(ca->awakeCount, 0);
  copy->SetActive(true);
  EXPECT_EQ(ca->awakeCount, 1);
  EXPECT_EQ(cb->awakeCount, 1);
  EXPECT_EQ(a->awakeCount, 0);
}

TEST_F(InstantiateTest, CopiesTakeTheirPlaceUnderAParentOrInTheWorld) {
  GameObject* tmpl = GameObject::Create("drop");
  tmpl->transform()->setPosition({3, 4, 0});
  tmpl->transform()->setLocalScale({2, 2, 1});
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->setPosition({10, 0, 0});

  GameObject* a = Instantiate(tmpl);
  EXPECT_EQ(a->transform()->position(), (Vector3{3, 4, 0}));
  GameObject* b = Instantiate(tmpl, holder);
  EXPECT_EQ(b->parent(), holder);
  EXPECT_EQ(b->transform()->position(), (Vector3{13, 4, 0}));  // local values kept
  // This overload takes a world position: under a holder at x = 10, the copy's local x becomes
  // -11. The scale still comes from the template.
  GameObject* c = Instantiate(tmpl, Vector3{-1, -1, 0}, Quaternion::identity(), holder);
  EXPECT_EQ(c->transform()->position(), (Vector3{-1, -1, 0}));
  EXPECT_EQ(c->transform()->localScale(), (Vector3{2, 2, 1}));
}

TEST_F(InstantiateTest, TransformsComposeThroughTheHierarchy) {
  GameObject* p = GameObject::Create("p");
  p->transform()->setPosition({1, 0, 0});
  p->transform()->setEulerAngles({0, 0, 90});
  p->transform()->setLocalScale({2, 2, 2});
  GameObject* c = GameObject::Create("c", p);
  c->transform()->setLocalPosition({1, 0, 0});
  // Local (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees to (0, 2, 0), then moved by the
  // parent to (1, 2, 0).
  Vector3 wp = c->transform()->position();
  EXPECT_NEAR(wp.x, 1, 1e-5);
  EXPECT_NEAR(wp.y, 2, 1e-5);
  EXPECT_NEAR(c->transform()->eulerAngles().z, 90, 1e-3);
  EXPECT_NEAR(c->transform()->right().y, 1, 1e-5);
  // Setting a world position goes backwards through the parent: (5, 5) less (1, 0) is (4, 5),
  // turned back (5, -4), halved (2.5, -2).
  c->transform()->setPosition({5, 5, 0});
  EXPECT_NEAR(c->transform()->position().x, 5, 1e-4);
  EXPECT_NEAR(c->transform()->position().y, 5, 1e-4);
  // Reparenting keeps the world placement.
  c->SetParent(nullptr);
  EXPECT_NEAR(c->transform()->position().x, 5, 1e-4);
  // The lost parent's scale of 2 is folded into the child's own scale of 1, which keeps its world
  // size.
  EXPECT_NEAR(c->transform()->localScale().x, 2, 1e-5);
}

TEST(MathTest, EulerAnglesRoundTripAndWrapIntoZeroTo360) {
  struct Case {
    Vector3 in, out;
  };
  // Only -10 comes back changed, as 350: the angles read back lie in 0 to 360, so code comparing
  // them must not expect negatives.
  for (Case c : {Case{{0, 0, 350}, {0, 0, 350}}, Case{{0, 0, -10}, {0, 0, 350}}, Case{{0, 0, 90}, {0, 0, 90}},
                 Case{{30, 0, 0}, {30, 0, 0}}, Case{{0, 45, 10}, {0, 45, 10}}}) {
    Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    EXPECT_NEAR(e.x, c.out.x, 1e-3);
    EXPECT_NEAR(e.y, c.out.y, 1e-3);
    EXPECT_NEAR(e.z, c.out.z, 1e-3);
  }
  // Halves round to the even neighbour: 65.5 goes up to 66, while 66.5 and 100.5 go down.
  EXPECT_EQ(Mathf::RoundToInt(65.5f), 66);
  EXPECT_EQ(Mathf::RoundToInt(66.5f), 66);
  EXPECT_EQ(Mathf::RoundToInt(100.5f), 100);
}

TEST(RandomTest, SeededRangesAreReproducibleAndStayInBounds) {
  Rng a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    int x = a.Range(50, 100);
    EXPECT_EQ(x, b.Range(50, 100));
    EXPECT_GE(x, 50);
    EXPECT_LT(x, 100);
    float f = a.Range(0.4f, 0.8f);
    // b repeats each draw of a, in the same order. Skipping one would shift its sequence and break
    // the next integer comparison.
    b.Range(0.4f, 0.8f);
    EXPECT_GE(f, 0.4f);
    EXPECT_LE(f, 0.8f);
    EXPECT_LE(a.insideUnitSphere().magnitude(), 1.0f);
    b.insideUnitSphere();
  }
  // An empty range gives its lower bound.
  EXPECT_EQ(a.Range(3, 3), 3);
}

}  // namespace
