// Animator parameters and triggers, and how other components see them change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"

using namespace engine;

namespace {

using AnimatorTest = anim_test::AnimFixture;

// The parameter list is filled after AddComponent, while the object is still off, so the bools
// have to be readable and writable before the component has ever run. A name that is not in the
// list reads as false.
TEST_F(AnimatorTest, BoolsStartFromTheDesignersValuesAndCanBeSetWhileOff) {
  GameObject* fish = GameObject::Create("fish");
  fish->SetActive(false);
  auto* anim = fish->AddComponent<Animator>();
  anim->parameters = {{"Happy", true}, {"Sad", false}};
  EXPECT_TRUE(anim->GetBool("Happy"));
  EXPECT_FALSE(anim->GetBool("Sad"));
  EXPECT_FALSE(anim->GetBool("Unknown"));
  anim->SetBool("Happy", false);
  anim->SetBool("Sad", true);
  fish->SetActive(true);  // switching on does not reset what game code set
  EXPECT_FALSE(anim->GetBool("Happy"));
  EXPECT_TRUE(anim->GetBool("Sad"));
}

TEST_F(AnimatorTest, TriggersStayUntilConsumedOrReset) {
  auto* fade = GameObject::Create("fade")->AddComponent<Animator>();
  fade->SetTrigger("out");
  EXPECT_TRUE(fade->IsTriggerSet("out"));
  EXPECT_FALSE(fade->ConsumeTrigger("in"));
  EXPECT_TRUE(fade->ConsumeTrigger("out"));
  EXPECT_FALSE(fade->ConsumeTrigger("out"));  // once only
  fade->SetTrigger("in");
  fade->ResetTrigger("in");
  EXPECT_FALSE(fade->IsTriggerSet("in"));
  // Disabled animators still take triggers: the page fade sets one, then enables it.
  fade->setEnabled(false);
  fade->SetTrigger("in");
  fade->setEnabled(true);
  EXPECT_TRUE(fade->ConsumeTrigger("in"));
}

struct Look : Component {};

TEST_F(AnimatorTest, ChangesReachListenersAndTheVersionCounter) {
  GameObject* fish = GameObject::Create("fish");
  auto* anim = fish->AddComponent<Animator>();
  auto* look = GameObject::Create("look")->AddComponent<Look>();
  std::vector<std::string> heard;
  anim->AddListener(look, [&heard](const std::string& n) { heard.push_back(n); });
  uint64_t v0 = anim->version();
  anim->SetBool("Happy", true);
  anim->SetBool("Happy", true);  // no change, no news
  anim->SetTrigger("in");
  anim->setEnabled(false);
  // The repeated SetBool adds no entry, so the three entries come from the bool, the trigger and
  // setEnabled(false), in call order.
  EXPECT_EQ(heard, (std::vector<std::string>{"Happy", "in", ""}));
  // More than v0 + 2 means at least three steps, one for each of those changes. The check does not
  // pin an exact count.
  EXPECT_GT(anim->version(), v0 + 2);

  // A listener ends with its owner.
  Destroy(look);
  // Destroy does not finish at the call, so a frame has to pass before the next change can show
  // that the listener is gone.
  Frames(1);
  anim->SetBool("Sad", true);
  EXPECT_EQ(heard.size(), 3u);
}

// The template's Happy is true in its list but false at run time. The copy reads true, which shows
// that the list is copied while the later SetBool and the pending trigger stay behind.
TEST_F(AnimatorTest, CopiesCarryStartingValuesButNotRuntimeState) {
  GameObject* templ = GameObject::Create("fishTemplate");
  auto* anim = templ->AddComponent<Animator>();
  anim->parameters = {{"Happy", true}};
  anim->SetBool("Happy", false);
  anim->SetTrigger("in");
  auto* copy = Instantiate(templ)->GetComponent<Animator>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->GetBool("Happy"));
  EXPECT_FALSE(copy->IsTriggerSet("in"));
}

}  // namespace
