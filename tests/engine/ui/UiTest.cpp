// Canvases, images, texts, buttons and input fields: layout, drawing, hit testing and clicks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/EngineRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/ColorMatch.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using testing_support::Near;
using testing_support::NearTol;

// Builds small interfaces in code, feeds them pointer and text input, and checks layout, events
// and drawn pixels. The helpers place elements around their parent's centre, find an element's
// centre on screen and run frames so that input and changes take effect before the next check.
// With the default canvas of 1080 x 1920 units on a 720 x 1280 screen, one unit is 2/3 of a pixel,
// and the fixed pixel positions in the tests rest on that.
class UiTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    // Set before the base SetUp because SDL reads this variable when its video part starts. The
    // dummy driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EngineFixture::SetUp();
  }

  Canvas* MakeCanvas(int order = 0) {
    auto* c = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
    c->setSortingOrder(order);
    return c;
  }

  // An element centred `pos` canvas units from its parent's centre.
  template <class T = Image>
  T* Element(GameObject* parent, Vector2 pos, Vector2 size, Color color = Color::white()) {
    GameObject* go = GameObject::CreateUI("element", parent);
    go->rectTransform()->sizeDelta = size;
    go->rectTransform()->setAnchoredPosition(pos);
    T* t = go->AddComponent<T>();
    t->setColor(color);
    return t;
  }

  // Puts the button on the same object as an image, which gives it something to hit and to tint.
  // The counter is kept as a pointer, so it must outlive any click on the button.
  Button* MakeButton(GameObject* parent, Vector2 pos, Vector2 size, int* clicks) {
    Image* img = Element(parent, pos, size);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  // Averages two opposite corners, bottom-left and top-right. For a 300 x 150 element in the
  // middle of the canvas these are (260, 590) and (460, 690), which gives (360, 640). The result
  // can be used as a pixel position because a root canvas lays its elements out in screen pixels.
  static Vector2 CentreOf(const Component* c) {
    Vector3 w[4];
    c->gameObject()->rectTransform()->GetWorldCorners(w);
    return ((w[0] + w[2]) * 0.5f).xy();
  }

  // Runs a frame so the press has been handled when this returns. The pointer stays down until
  // Release, which lets a test change or inspect things while it is held.
  void Press(Vector2 px) {
    eng().input().PointerDown(px);
    Frames(1);
  }
  void Release(Vector2 px) {
    eng().input().PointerUp(px);
    Frames(1);
  }
  void Tap(Vector2 px) {
    TapPixel(px);
    Frames(2);
  }
  // Takes the same coordinates as CentreOf, with y counted from the bottom; fractions are cut off.
  Color Pixel(Vector2 px) { return eng().renderer().ReadPixel(int(px.x), int(px.y)); }

  // Whether anything brighter than `level` was drawn in a screen rectangle.
  bool AnyLit(int x0, int y0, int x1, int y1, float level = 0.5f) {
    // Captured once for the whole search. Rows in the capture run from the top while y counts from
    // the bottom, hence 1279 - y: y = 0 reads the last row. The upper bounds are exclusive. Only
    // the first of a pixel's four bytes is compared, which is enough for the white text tested
    // here.
    std::vector<uint8_t> px = eng().renderer().CaptureFrame();
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (px[(size_t(1279 - y) * 720 + x) * 4] > level * 255) return true;
    return false;
  }
};

TEST_F(UiTest, RootCanvasMapsReferenceUnitsToScreenPixels) {
  // Anchored before the canvas is laid out, as a scene file does it.
  GameObject* root = GameObject::CreateUI("Canvas");
  GameObject* corner = GameObject::CreateUI("corner", root);
  RectTransform* rt = corner->rectTransform();
  // Anchor and pivot all lie in the top-right corner, so the anchored position below is the offset
  // of the element's own top-right corner from the parent's.
  rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
  rt->sizeDelta = {200, 100};
  rt->setAnchoredPosition({-100, -50});
  Canvas* canvas = root->AddComponent<Canvas>();
  // Width gives the same ratio, 720 / 1080, so this value does not depend on which side is
  // matched.
  EXPECT_NEAR(canvas->scaleFactor(), 1280.0f / 1920.0f, 1e-5);

  // 1080 x 1920 units over 720 x 1280 pixels: the corner element's top-right corner sits
  // 100 and 50 units in from the screen's top-right corner.
  Vector3 w[4];
  rt->GetWorldCorners(w);
  EXPECT_NEAR(w[2].x, (1080 - 100) * 2.0f / 3.0f, 1e-2);
  EXPECT_NEAR(w[2].y, (1920 - 50) * 2.0f / 3.0f, 1e-2);
  // The left edge is the 100 units of inset plus the 200 of width from the right: 780 units, or
  // 520 pixels.
  EXPECT_NEAR(w[0].x, (1080 - 300) * 2.0f / 3.0f, 1e-2);
  // Laying out the canvas must not rewrite a position that was set before the canvas existed.
  EXPECT_NEAR(rt->anchoredPosition().x, -100, 1e-3);

  // A stretched element covers the screen.
  GameObject* full = GameObject::CreateUI("full", root);
  full->rectTransform()->anchorMin = {0, 0};
  full->rectTransform()->anchorMax = {1, 1};
  // With the anchors in opposite corners the size is an addition to the parent's size, so zero
  // means exactly as large.
  full->rectTransform()->sizeDelta = {0, 0};
  full->rectTransform()->setAnchoredPosition({0, 0});
  full->rectTransform()->GetWorldCorners(w);
  EXPECT_NEAR(w[0].x, 0, 1e-2);
  EXPECT_NEAR(w[0].y, 0, 1e-2);
  EXPECT_NEAR(w[2].x, 720, 1e-2);
  EXPECT_NEAR(w[2].y, 1280, 1e-2);

  // Matching width, height or both, for a reference of another shape.
  struct Case {
    float match, scale;
  };
  // For 800 x 600 the two ratios differ: 720 / 800 is 0.9 and 1280 / 600 is about 2.13. Halfway
  // between them is the geometric mean, about 1.39, not the average of about 1.52.
  canvas->setReferenceResolution({800, 600});
  for (Case c : {Case{1, 1280.0f / 600}, Case{0, 720.0f / 800}, Case{0.5f, std::sqrt(1280.0f / 600 * 720.0f / 800)}}) {
    canvas->setMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << "match " << c.match;
  }
  // No frame runs here, so the layout is brought up to date by hand before the corners are read.
  canvas->UpdateLayout();
  full->rectTransform()->GetWorldCorners(w);
  EXPECT_NEAR(w[2].x, 720, 1e-2);
  EXPECT_NEAR(w[2].y, 1280, 1e-2);
}

TEST_F(UiTest, AClickIsAPressAndAReleaseOverTheSameInteractableButton) {
  Canvas* canvas = MakeCanvas();
  struct Case {
    const char* name;
    bool pressOn, releaseOn;
    bool interactableAtPress, interactableAtRelease;
    int clicks;
  };
  // The interactable state is set separately for press and release, because a click needs it at
  // both moments. Turning it on or off while the pointer is down gives no click.
  for (Case c :
       {Case{"press and release on it", true, true, true, true, 1},
        Case{"released elsewhere", true, false, true, true, 0}, Case{"pressed elsewhere", false, true, true, true, 0},
        Case{"not interactable", true, true, false, false, 0},
        Case{"made non-interactable while held", true, true, true, false, 0},
        Case{"made interactable while held", true, true, false, true, 0}}) {
    int clicks = 0;
    Button* b = MakeButton(canvas->gameObject(), {0, 0}, {300, 150}, &clicks);
    // The button is 100 pixels high, so a point 300 pixels above its centre is well clear of it.
    Vector2 on = CentreOf(b), off = on + Vector2{0, 300};
    b->setInteractable(c.interactableAtPress);
    Press(c.pressOn ? on : off);
    b->setInteractable(c.interactableAtRelease);
    Release(c.releaseOn ? on : off);
    EXPECT_EQ(clicks, c.clicks) << c.name;
    // The pressed state has to end with the release in all cases, including those that give no
    // click.
    EXPECT_FALSE(b->isPressed());
    // The next case puts its button in the same place, so this one must be gone first. Its
    // listener also points at a counter that ends with this pass of the loop.
    Destroy(b->gameObject());
    Frames(1);
  }

  // A tap on a label inside the button clicks the button.
  int clicks = 0;
  Button* b = MakeButton(canvas->gameObject(), {0, 0}, {300, 150}, &clicks);
  // The label is a child drawn over the button, so the pointer hits the text first and the press
  // has to find its way up to the button.
  Text* label = Element<Text>(b->gameObject(), {0, 0}, {200, 60});
  label->setText("Level 1");
  Tap(CentreOf(label));
  EXPECT_EQ(clicks, 1);
  // A switched-off button takes no clicks.
  b->gameObject()->SetActive(false);
  Tap(CentreOf(label));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, OnlyTheTopmostRaycastTargetTakesThePress) {
  Canvas* upper = MakeCanvas(1);  // made first, sorted above
  Canvas* lower = MakeCanvas(0);
  int a = 0, b = 0, c = 0;
  MakeButton(lower->gameObject(), {0, 0}, {300, 300}, &a);
  Button* bb = MakeButton(lower->gameObject(), {0, 0}, {300, 300}, &b);  // later sibling: on top
  Button* cb = MakeButton(upper->gameObject(), {0, 0}, {300, 300}, &c);
  Vector2 centre = CentreOf(bb);

  Tap(centre);
  EXPECT_EQ(c, 1);
  // The sum covers both lower buttons at once: neither may hear a press that the upper canvas
  // took.
  EXPECT_EQ(a + b, 0);

  // Now below the other canvas, whose order is 0, so sorting order decides and not the order of
  // creation.
  upper->setSortingOrder(-1);
  Tap(centre);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(c, 1);

  // An image over the buttons blocks them, unless it lets the pointer through.
  Image* blocker = Element(lower->gameObject(), {0, 0}, {600, 600}, Color::clear());
  EXPECT_EQ(eng().ui().Raycast(centre), blocker);
  EXPECT_TRUE(eng().ui().IsPointerOverUi(centre));
  Tap(centre);
  // Unchanged from before the tap, as the blocker took the press.
  EXPECT_EQ(a + b, 1);
  blocker->setRaycastTarget(false);
  Tap(centre);
  EXPECT_EQ(b, 2);

  // The blocker is 400 pixels wide and high around the centre, so this corner has no interface
  // under it.
  EXPECT_FALSE(eng().ui().IsPointerOverUi({5, 5}));
  // The form without an argument asks about the current pointer, so the pointer is moved and a
  // frame run first.
  eng().input().PointerMove(centre);
  Frames(1);
  EXPECT_TRUE(eng().ui().IsPointerOverUi());
  cb->gameObject()->SetActive(false);
  // The ray hits the button's image; ControlOf leads from that graphic to the button it belongs
  // to.
  EXPECT_EQ(UiSystem::ControlOf(eng().ui().Raycast(centre)), bb);
}

TEST_F(UiTest, ClickListenersAreRemovedByTokenOrAllAtOnce) {
  Canvas* canvas = MakeCanvas();
  int clicks = 0;
  Button* b = MakeButton(canvas->gameObject(), {0, 0}, {300, 150}, &clicks);
  std::vector<std::string> calls;
  auto first = b->onClick.AddListener([&] { calls.push_back("first"); });
  // Declared ahead of the listener, which captures it by reference and reads it when the click
  // runs. By then AddListener has returned and the token is filled in.
  UiEvent<>::Token self = 0;
  self = b->onClick.AddListener([&] {
    calls.push_back("once");
    b->onClick.RemoveListener(self);  // removes itself while the click runs
    // A listener added during a click waits for the next one: "late" is missing from the first
    // list and comes last in the second.
    b->onClick.AddListener([&] { calls.push_back("late"); });
  });
  auto last = b->onClick.AddListener([&] { calls.push_back("last"); });
  Tap(CentreOf(b));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "once", "last"}));
  EXPECT_EQ(clicks, 1);

  calls.clear();
  EXPECT_TRUE(b->onClick.RemoveListener(first));
  // The token is already spent, so a second removal finds nothing and says so.
  EXPECT_FALSE(b->onClick.RemoveListener(first));
  Tap(CentreOf(b));
  EXPECT_EQ(calls, (std::vector<std::string>{"last", "late"}));

  // A listener removed by an earlier one in the same click is not called.
  calls.clear();
  // This also drops the counting listener from MakeButton, which is why a single listener remains
  // at the end.
  b->onClick.RemoveAllListeners();
  // Reads last when the click runs, by which time it holds the token assigned on the next line and
  // not the one removed above.
  b->onClick.AddListener([&] { b->onClick.RemoveListener(last); });
  last = b->onClick.AddListener([&] { calls.push_back("removed"); });
  Tap(CentreOf(b));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(b->onClick.listenerCount(), 1);

  // A copy of a button starts without the original's listeners.
  GameObject* copy = Instantiate(b->gameObject(), canvas->gameObject());
  EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 0);
}

TEST_F(UiTest, ASwitchedOffCanvasNeitherDrawsNorTakesPresses) {
  Canvas* canvas = MakeCanvas();
  // As large as the reference resolution, so it fills the screen. The pixel at (40, 40) shows this
  // image, far from the button.
  Image* back = Element(canvas->gameObject(), {0, 0}, {1080, 1920});
  int clicks = 0;
  Button* b = MakeButton(canvas->gameObject(), {0, 0}, {300, 150}, &clicks);
  Vector2 centre = CentreOf(b);
  Frames(1);
  EXPECT_TRUE(Near(Pixel({40, 40}), Color::white()));
  Tap(centre);
  EXPECT_EQ(clicks, 1);

  canvas->setEnabled(false);
  Frames(1);
  EXPECT_TRUE(Near(Pixel({40, 40}), Color::black()));
  EXPECT_FALSE(eng().ui().IsPointerOverUi(centre));
  Tap(centre);
  EXPECT_EQ(clicks, 1);

  // A canvas inside another hides only its own part.
  canvas->setEnabled(true);
  // The canvas is added to the red image's own object, so that image belongs to the inner canvas
  // and goes with it.
  Canvas* inner =
      Element(canvas->gameObject(), {-300, 0}, {200, 200}, Color::red())->gameObject()->AddComponent<Canvas>();
  Frames(1);
  Vector2 innerCentre = CentreOf(inner);
  EXPECT_TRUE(Near(Pixel(innerCentre), Color::red()));
  inner->setEnabled(false);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(innerCentre), Color::white()));
  // With the inner canvas off, the press falls through to the white image behind it. The button
  // does not reach this point: it starts at x = 260, while the inner square ends near 227.
  EXPECT_EQ(eng().ui().Raycast(innerCentre), back);
}

TEST_F(UiTest, FillAmountDrawsOnlyTheFilledPart) {
  Canvas* canvas = MakeCanvas();
  Image* img = Element(canvas->gameObject(), {0, 0}, {300, 300});  // 200 x 200 pixels
  img->setType(Image::Type::Filled);
  Vector3 w[4];
  img->rectTransform()->GetWorldCorners(w);
  // Turns fractions of the image into a pixel, with (0, 0) at the bottom-left, so the table below
  // need not know where the image lies.
  auto at = [&](float s, float t) { return Pixel({w[0].x + 200 * s, w[0].y + 200 * t}); };
  using M = Image::FillMethod;
  struct Case {
    const char* name;
    M method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 filled, empty;  // fractions of the rect
  };
  // For linear fills origin 0 is the left or bottom edge and 1 the opposite one; for radial fills
  // 0 is the bottom and 2 the top. Clockwise from the bottom moves to the left first, so a quarter
  // covers the bottom-left. At 0.95 the gap is the last 18 degrees, just right of the bottom, and
  // the point (0.55, 0.05) lies about 6 degrees into it. The empty case uses (2, 2) to say that
  // there is no filled point to check.
  for (Case c :
       {Case{"left half", M::Horizontal, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        Case{"right half", M::Horizontal, 1, true, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
        Case{"bottom third", M::Vertical, 0, true, 0.3f, {0.5f, 0.15f}, {0.5f, 0.6f}},
        Case{"top third", M::Vertical, 1, true, 0.3f, {0.5f, 0.85f}, {0.5f, 0.4f}},
        Case{"quarter clockwise from the bottom", M::Radial360, 0, true, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
        Case{"quarter clockwise, not the top", M::Radial360, 0, true, 0.25f, {0.25f, 0.25f}, {0.25f, 0.75f}},
        Case{"half anticlockwise from the top", M::Radial360, 2, false, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        Case{"nearly full ring", M::Radial360, 0, true, 0.95f, {0.45f, 0.05f}, {0.55f, 0.05f}},
        Case{"empty", M::Horizontal, 0, true, 0, {2, 2}, {0.1f, 0.5f}}}) {
    img->setFillMethod(c.method);
    img->setFillOrigin(c.origin);
    img->setFillClockwise(c.clockwise);
    img->setFillAmount(c.amount);
    Frames(1);
    if (c.filled.x <= 1) {
      EXPECT_TRUE(Near(at(c.filled.x, c.filled.y), Color::white())) << c.name;
    }
    EXPECT_TRUE(Near(at(c.empty.x, c.empty.y), Color::black())) << c.name;
  }
  img->setFillAmount(7);
  // Amounts above 1 are cut back to 1.
  EXPECT_EQ(img->fillAmount(), 1);
}

TEST_F(UiTest, SlicedImagesKeepTheirCornersAndAspectKeepsProportions) {
  Canvas* canvas = MakeCanvas();
  // A wide panel from the rounded sprite: 600 x 100 pixels from (60, 590).
  Image* panel = Element(canvas->gameObject(), {0, 0}, {900, 150});
  panel->setSprite(Sprite::Find("rounded"));
  for (bool sliced : {false, true}) {
    panel->setType(sliced ? Image::Type::Sliced : Image::Type::Simple);
    Frames(1);
    // Sliced, the corner keeps its small radius; stretched, the corner's curve is stretched
    // along the whole width and cuts deep into the top edge.
    EXPECT_TRUE(Near(Pixel({60 + 40, 690 - 2}), sliced ? Color::white() : Color::black())) << sliced;
    // The outermost corner is outside the rounding in both modes.
    EXPECT_TRUE(Near(Pixel({60 + 1, 590 + 1}), Color::black())) << sliced;
    EXPECT_TRUE(Near(Pixel({360, 640}), Color::white())) << sliced;
  }
  // A round sprite in a wide rect stays round when its aspect is kept.
  Image* dot = Element(canvas->gameObject(), {0, 500}, {900, 300});  // 600 x 200 pixels around (360, 973)
  dot->setSprite(Sprite::Find("circle"));
  Frames(1);
  // Stretched, the circle is an ellipse reaching 300 pixels to each side, so a point 250 pixels
  // out is inside it.
  EXPECT_TRUE(Near(Pixel({360 - 250, 973}), Color::white()));
  // The circle now shrinks to the height of 200 pixels, a radius of 100. The point 250 pixels out
  // becomes background, while the one 90 pixels out stays white.
  dot->setPreserveAspect(true);
  Frames(1);
  EXPECT_TRUE(Near(Pixel({360 - 250, 973}), Color::black()));
  EXPECT_TRUE(Near(Pixel({360 - 90, 973}), Color::white()));
}

TEST_F(UiTest, ButtonsTintTheirImagePressedAndDimmedWhenNotInteractable) {
  Canvas* canvas = MakeCanvas();
  int clicks = 0;
  Button* b = MakeButton(canvas->gameObject(), {0, 0}, {300, 150}, &clicks);
  Vector2 centre = CentreOf(b);
  Frames(1);
  EXPECT_TRUE(Near(Pixel(centre), Color::white()));
  // The pointer is left down, so the next pixel shows the pressed tint; white times 0.78 is 0.78.
  Press(centre);
  EXPECT_TRUE(Near(Pixel(centre), (Color{0.78f, 0.78f, 0.78f})));
  Release(centre);
  b->setInteractable(false);
  Frames(1);
  Color dim = Pixel(centre);
  // A range rather than an exact tint: the button must look dimmed but stay visible.
  EXPECT_LT(dim.r, 0.5f);
  EXPECT_GT(dim.r, 0.2f);
  // The tint sits on top of the image's own colour: a fade still works.
  EXPECT_EQ(b->targetGraphic()->color(), Color::white());
  b->targetGraphic()->setColor({1, 1, 1, 0.5f});
  Frames(1);
  // Half the alpha over a black background makes it darker than the dimming alone.
  EXPECT_LT(Pixel(centre).r, dim.r);
}

TEST_F(UiTest, InputFieldTakesTypingOnlyWhileFocused) {
  Canvas* canvas = MakeCanvas();
  // The field shares its object with an image, which gives the tap something to hit.
  Image* box = Element(canvas->gameObject(), {0, 0}, {400, 100});
  auto* field = box->gameObject()->AddComponent<InputField>();
  Text* shown = Element<Text>(box->gameObject(), {0, 0}, {380, 90}, Color::black());
  Text* hint = Element<Text>(box->gameObject(), {0, 0}, {380, 90}, Color::black());
  hint->setText("Level number");
  field->setTextComponent(shown);
  field->setPlaceholder(hint);
  field->setContentType(InputField::ContentType::IntegerNumber);
  field->setCharacterLimit(4);
  std::vector<std::string> ended;
  int changes = 0;
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  field->onValueChanged.AddListener([&](const std::string&) { ++changes; });

  // Typed before the field has focus, so it is dropped and not kept for later: this 5 does not
  // appear in the text after focusing either.
  eng().ui().InjectText("5");
  Frames(1);
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(hint->enabled());

  Tap(CentreOf(field));
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(eng().ui().focusedField(), field);
  // The letter is filtered out, 3 is accepted and the backspace takes it away again, leaving "12".
  eng().ui().InjectText("12a3\b");
  Frames(1);
  EXPECT_EQ(field->text(), "12");
  EXPECT_EQ(shown->text(), "12");
  EXPECT_FALSE(hint->enabled());
  eng().ui().InjectText("34567");
  Frames(1);
  // With a limit of four characters just 3 and 4 still fit after "12"; the rest is dropped.
  EXPECT_EQ(field->text(), "1234");
  // A newline ends editing and reports the final text; it does not become part of it.
  eng().ui().InjectText("\n");
  Frames(1);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"1234"});

  // Code sets the text directly, through the same filter.
  field->setText("-9x8");
  // A minus sign in front is allowed for whole numbers, and the x is filtered out as it is when
  // typing.
  EXPECT_EQ(field->text(), "-98");
  // Pressing elsewhere ends editing.
  Tap(CentreOf(field));
  ASSERT_TRUE(field->isFocused());
  Tap({20, 20});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended.size(), 2u);
  // A lower bound, so the test does not fix whether a batch of typed characters counts as one
  // change or several.
  EXPECT_GE(changes, 3);
}

TEST_F(UiTest, TextDrawsInsideItsRectAlignedAndIsCachedPerString) {
  Canvas* canvas = MakeCanvas();
  Text* t = Element<Text>(canvas->gameObject(), {0, 0}, {900, 150});  // 600 x 100 pixels at (60, 590)
  t->setText("HHHHHH");
  t->setFontSize(60);
  t->setAlignment(TextAnchor::MiddleLeft);
  Frames(1);
  // The rect runs from x = 60 to 660. Short text aligned left lights the first 180 pixels and
  // leaves the last 180 dark.
  EXPECT_TRUE(AnyLit(60, 590, 240, 690));
  EXPECT_FALSE(AnyLit(480, 590, 660, 690));
  EXPECT_FALSE(AnyLit(0, 0, 720, 580));  // nothing outside the rect
  t->setAlignment(TextAnchor::UpperRight);
  Frames(1);
  EXPECT_FALSE(AnyLit(60, 590, 240, 690));
  EXPECT_TRUE(AnyLit(480, 640, 660, 690));
  // The y axis points up, so this is the lower part of the rect, which must be empty when the text
  // is aligned to the top.
  EXPECT_FALSE(AnyLit(480, 590, 660, 620));
  // Faded out, it draws nothing.
  t->setColor({1, 1, 1, 0});
  Frames(1);
  // The threshold is far lower than usual, so that even a faint trace of the text would be found.
  EXPECT_FALSE(AnyLit(0, 0, 720, 1280, 0.05f));

  // One cached picture per string and style; pictures not drawn for a while are dropped.
  t->setColor(Color::white());
  // Nothing on screen changes during the long waits, so drawing is forced in order that the
  // visible text keeps being used and its picture stays in the cache.
  eng().renderer().setDrawEveryFrame(true);
  Frames(200);
  EXPECT_EQ(eng().renderer().cachedTextCount(), 1u);
  t->setText("Level 12");
  t->setBold(true);
  Frames(5);
  // The new text has its own picture, and five frames are too few for the old one to be dropped.
  // After 200 more it is gone.
  EXPECT_EQ(eng().renderer().cachedTextCount(), 2u);
  Frames(200);
  EXPECT_EQ(eng().renderer().cachedTextCount(), 1u);
  // Wrapping keeps long text inside the rect's width.
  t->setText("a long line of words that cannot fit on one line of this label");
  t->setAlignment(TextAnchor::MiddleCenter);
  Frames(1);
  // The margins stop 5 pixels short of the rect's edges at 60 and 660, which leaves room for soft
  // glyph edges.
  EXPECT_FALSE(AnyLit(0, 0, 55, 1280, 0.05f));
  EXPECT_FALSE(AnyLit(665, 0, 720, 1280, 0.05f));
}

TEST_F(UiTest, ComponentsAreRegisteredWithTheirDesignerFields) {
  RegisterEngineComponents();
  struct Case {
    const char* type;
    std::vector<std::string> fields;
  };
  // Lists some of the fields, not all of them, so adding a field to a component does not break the
  // test, while renaming or removing a listed one does.
  for (const Case& c : {Case{"Camera", {"orthographicSize", "backgroundColor", "depth"}},
                        Case{"SpriteRenderer", {"sprite", "color", "sortingOrder", "flipX", "material"}},
                        Case{"LineRenderer", {"positions", "startWidth", "startColor", "sortingOrder"}},
                        Case{"Canvas", {"sortingOrder", "referenceResolution"}},
                        Case{"Image", {"sprite", "color", "fillAmount", "fillMethod", "raycastTarget"}},
                        Case{"Text", {"text", "fontSize", "bold", "color", "alignment"}},
                        Case{"Button", {"interactable", "targetGraphic"}},
                        Case{"InputField", {"text", "textComponent", "interactable"}}}) {
    const ComponentInfo* info = ComponentRegistry::Find(c.type);
    ASSERT_NE(info, nullptr) << c.type;
    // Checks that the entry can create its component. It is an assert, as is the null check before
    // it, so a type missing altogether stops the test before info is used.
    ASSERT_TRUE(info->create) << c.type;
    for (const std::string& f : c.fields) {
      bool found = false;
      for (auto& d : info->fields) found = found || d.name == f;
      EXPECT_TRUE(found) << c.type << "." << f;
    }
  }
}

}  // namespace
