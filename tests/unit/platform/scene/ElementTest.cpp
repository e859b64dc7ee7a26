/*
 * Tests how scene elements live, find each other and take their size. Most tests build a small
 * tree from a JSON template, run frames by hand and look at the result. Recorder components append
 * "tag:event" texts to one global list, so a test can compare the exact order of life events
 * across components. The later tests set up rectangles and canvases directly and compare the
 * numbers worked out from anchors, pivots and screen sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/core/Log.h"
#include "platform/core/StepSequence.h"

namespace pelloria {
namespace {

// Shared by every Recorder and outliving each test, so SetUp empties it, and tests clear it again
// between steps to compare just the newest events.
std::vector<std::string> events;

// Writes down each life event as it arrives. Configure must run before OnCreated, or the first
// entry would carry the default tag instead of the one from the template.
class Recorder : public Component {
public:
    std::string tag = "r";
    Element* partner = nullptr;
    void OnCreated() override { events.push_back(tag + ":created"); }
    void OnFirstEnabled() override { events.push_back(tag + ":first"); }
    void OnEnable() override { events.push_back(tag + ":enable"); }
    void OnDisable() override { events.push_back(tag + ":disable"); }
    void Start() override { events.push_back(tag + ":start"); }
    void Update(float) override { events.push_back(tag + ":update"); }
    void OnDestroy() override { events.push_back(tag + ":destroy"); }
    // Offers the pointer under the name "partner". A template without such an element still
    // builds, as most tests here do.
    void BindFields(TemplateBinder& b) override { b.Optional("partner", partner); }
    void Configure(const nlohmann::json& p) override { tag = p.value("tag", tag); }
};

class ElementTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Cleared after the base SetUp, so nothing logged up to that point can reach the test.
        events.clear();
        ComponentRegistry::Instance().Add<Recorder>("Recorder");
    }
};

// OnFirstEnabled and Start happen once in a life: switching off and on again logs just disable and
// enable. The frame run while the element is off adds no update. Destroy disables at once, but
// OnDestroy waits for the next frame to finish.
TEST_F(ElementTest, LifeEventsRunInOrderAndStartWaitsForTheFirstFrame) {
    Element& e = Build(R"({"name":"a","components":[{"type":"Recorder","tag":"a"}]})");
    EXPECT_EQ(events, (std::vector<std::string>{"a:created", "a:first", "a:enable"}));
    events.clear();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "a:update"}));
    events.clear();
    e.SetActive(false);
    Frame();
    e.SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"a:disable", "a:enable"}));
    events.clear();
    e.Destroy();
    EXPECT_EQ(events, (std::vector<std::string>{"a:disable"}));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"a:disable", "a:destroy"}));
}

// A part built inactive gets OnCreated alone. OnFirstEnabled and OnEnable follow inside the
// SetActive call, without a frame in between.
TEST_F(ElementTest, InactiveTemplatePartsWaitForTheirFirstActivation) {
    Element& e = Build(R"({"name":"root","children":[
        {"name":"hidden","active":false,"components":[{"type":"Recorder","tag":"h"}]}]})");
    EXPECT_EQ(events, (std::vector<std::string>{"h:created"}));
    e.FindDescendant("hidden")->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"h:created", "h:first", "h:enable"}));
}

// The partner sits under "box", a sibling of the holder, so binding has to search the whole
// template and not just the holder's own children.
TEST_F(ElementTest, FieldsBindToElementsOfTheSameNameAnywhereInTheTemplate) {
    Element& e = Build(R"({"name":"root","children":[
        {"name":"holder","components":[{"type":"Recorder"}]},
        {"name":"box","children":[{"name":"partner"}]}]})");
    auto* r = e.FindInChildren<Recorder>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->partner, nullptr);
    EXPECT_EQ(r->partner->Path(), "root/box/partner");
}

TEST_F(ElementTest, PathsStepThroughDescendantsAndCountEqualNames) {
    Element& e = Build(R"({"name":"Popup","children":[
        {"name":"list","children":[{"name":"slot"},{"name":"slot","children":[{"name":"icon"}]}]},
        {"name":"icon"}]})");
    // Indices count from one among elements of equal name, and Path() leaves them out: slot[2]
    // reads back as plain "slot".
    EXPECT_EQ(e.FindPath("list/slot[2]/icon")->Path(), "Popup/list/slot/icon");
    EXPECT_EQ(e.FindPath("icon")->Parent()->Name(), "slot");  // depth-first: the nested one comes first
    EXPECT_EQ(e.FindPath("slot[3]"), nullptr);
    // A name without an index means the first match, so "slot" and "slot[1]" are the same element.
    // The scene's path starts at the root's name, the element's own path below it.
    EXPECT_EQ(SceneManager::Instance().FindPath("Popup/list/slot[1]"), e.FindPath("list/slot"));
}

TEST_F(ElementTest, UnknownComponentTypesAreLoggedAndSkipped) {
    Log::StartCapture();
    Element& e = Build(R"({"name":"x","components":[{"type":"NoSuchThing"},{"type":"Recorder"}]})");
    const std::string log = Log::StopCapture();
    EXPECT_NE(log.find("unknown component type \"NoSuchThing\""), std::string::npos);
    // The Recorder stands after the unknown type, so finding it shows that the rest of the list is
    // still read.
    EXPECT_NE(e.Find<Recorder>(), nullptr);
}

TEST_F(ElementTest, HandlesTurnNullWhenTheElementIsDestroyed) {
    Element& e = Build(R"({"name":"x","children":[{"name":"child"}]})");
    // The handle points at the child while the parent is destroyed, so it also covers destruction
    // that reaches down the tree.
    Handle<Element> child(e.FindDescendant("child"));
    ASSERT_TRUE(child);
    e.Destroy();
    EXPECT_TRUE(child);  // still there until the end of the frame
    Frame();
    EXPECT_FALSE(child);
}

// Structural changes made while the frame updates take effect safely.
class Spawner : public Component {
public:
    int updates = 0;
    void Update(float) override {
        ++updates;
        // Acts in the first update alone; otherwise every frame would add another child.
        if (updates == 1) {
            // The tag is set after AddComponent returns, so anything logged inside that call still
            // says "r". The test therefore looks for "s:update" and no earlier event.
            GetElement().CreateChild("spawned").AddComponent<Recorder>().tag = "s";
            // The victim comes after the spawner among the children, so it is destroyed before its
            // turn in the same frame.
            if (Element* sib = GetElement().Parent()->FindDescendant("victim")) sib->Destroy();
        }
    }
};

TEST_F(ElementTest, ElementsMadeOrDestroyedDuringUpdateAreSafe) {
    Element& root = Build(R"({"name":"root","children":[{"name":"spawner"},{"name":"victim","components":[{"type":"Recorder","tag":"v"}]}]})");
    root.FindDescendant("spawner")->AddComponent<Spawner>();
    events.clear();
    // Two frames, so the test holds whether a new child gets its first update in the frame that
    // made it or in the next one.
    Frame();
    Frame();
    EXPECT_EQ(root.FindDescendant("victim"), nullptr);
    EXPECT_NE(std::find(events.begin(), events.end(), "s:update"), events.end());
    // Zero means that a destroyed element is passed over even in the frame that destroyed it,
    // before its removal.
    EXPECT_EQ(std::count(events.begin(), events.end(), "v:update"), 0);
}

TEST_F(ElementTest, RoutinesEndWhenTheirElementIsDeactivated) {
    Element& e = Build(R"({"name":"x","components":[{"type":"Recorder"}]})");
    int ticks = 0;
    struct Loop {
        static StepSequence Run(int* t) {
            // Never returns by itself, so only the deactivation can end the sequence.
            for (;;) {
                ++*t;
                co_await NextFrame();
            }
        }
    };
    auto h = e.Find<Recorder>()->Sequences().Start(Loop::Run(&ticks));
    Frames(3);
    EXPECT_TRUE(h.IsRunning());
    e.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    // Reactivation must not resume the old sequence: the count stays where it was through three
    // more active frames.
    const int before = ticks;
    e.SetActive(true);
    Frames(3);
    EXPECT_EQ(ticks, before);
}

// One placement to check. Anchors are fractions of the parent's size and the pivot a fraction of
// the element's own; position and size are in units.
struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect expectedInParent;  // lower-left and size in the parent's space
};

// Stands on the plain scene fixture, since placement needs no Recorder.
class RectTransformTest : public test::SceneFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    const RectCase& c = GetParam();
    Element& parent = Build(R"({"name":"p","rect":{"anchor":[0.5,0.5],"size":[1000,500]}})");
    Element& e = parent.CreateChild("e");
    e.anchorMin = c.anchorMin;
    e.anchorMax = c.anchorMax;
    e.pivot = c.pivot;
    e.anchoredPosition = c.pos;
    e.sizeDelta = c.size;
    // LocalRect is measured from the element's own pivot, so adding the pivot's position in the
    // parent gives the corner in the parent's space.
    const Rect r = e.LocalRect();
    const glm::vec2 at = e.PositionInParent();
    EXPECT_FLOAT_EQ(at.x + r.x, c.expectedInParent.x) << c.name;
    EXPECT_FLOAT_EQ(at.y + r.y, c.expectedInParent.y) << c.name;
    EXPECT_FLOAT_EQ(r.width, c.expectedInParent.width) << c.name;
    EXPECT_FLOAT_EQ(r.height, c.expectedInParent.height) << c.name;
}

// The parent is 1000 x 500 around its centre, so its corners lie at ±500 and ±250. Top-left pivot:
// the anchor (-500, 250) moved by (10, -20) gives (-490, 230), and the 50 of height hangs below
// it, so the lower edge is at 180. Stretched: the size adds to the anchored span, 1000 - 40 = 960
// and 500 - 20 = 480.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformTest,
    ::testing::Values(
        RectCase{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        RectCase{"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {-490, 180, 100, 50}},
        RectCase{"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {-480, -240, 960, 480}},
        RectCase{"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 100}, {-500, -220, 1000, 100}}),
    [](const auto& testInfo) {
        std::string n = testInfo.param.name;
        // Test names may hold only letters, digits and underscores, so "top-left pivot" becomes
        // "top_left_pivot". The cast matters because isalnum is undefined for negative char
        // values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(ElementTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    Element& e = Build(R"({"name":"c","components":[{"type":"Canvas"}]})");
    auto* canvas = e.Find<Canvas>();
    // 1280/1920 and 720/1080 are both 2/3, so the balance between width and height plays no part
    // here.
    canvas->FitScreen(1280, 720);
    EXPECT_NEAR(canvas->ScaleFactor(), 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(canvas->CanvasSize().x, 1920.0f, 0.01f);
    canvas->FitScreen(2400, 1080);  // a wide phone: halfway between matching width and height
    // The width ratio is 1.25 and the height ratio 1; halfway is their geometric mean, about
    // 1.118. The canvas is then about 966 units high, less than the reference 1080.
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(2400.0f / 1920.0f), 1e-4f);
    EXPECT_NEAR(canvas->CanvasSize().y, 1080.0f / std::sqrt(2400.0f / 1920.0f), 0.01f);
}

// Expanding takes the smaller of the two ratios, so neither side falls below 1920 x 1080. For 1080
// x 1920 that is 1080/1920 = 0.5625, and the height becomes 1920/0.5625 = 3413.33 units.
TEST_F(ElementTest, AnExpandingCanvasAlwaysHoldsTheWholeReferenceFrame) {
    Element& e = Build(R"({"name":"c","components":[{"type":"Canvas","match":"expand"}]})");
    auto* canvas = e.Find<Canvas>();
    ASSERT_TRUE(canvas->expand);
    struct Case {
        int w, h;
        glm::vec2 size;  // reference units on the screen
    };
    for (const Case k : {Case{1920, 1080, {1920, 1080}}, Case{1280, 720, {1920, 1080}}, Case{2400, 1080, {2400, 1080}},
                         Case{1080, 1920, {1920, 3413.33f}}, Case{1024, 768, {1920, 1440}}}) {
        canvas->FitScreen(k.w, k.h);
        EXPECT_NEAR(canvas->CanvasSize().x, k.size.x, 0.01f) << k.w << "x" << k.h;
        EXPECT_NEAR(canvas->CanvasSize().y, k.size.y, 0.01f) << k.w << "x" << k.h;
    }
}

}  // namespace
}  // namespace pelloria
