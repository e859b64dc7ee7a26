/*
 * Checks how presses, moves and releases are routed through a canvas built from JSON, and which
 * element a raycast hits. Components built from the JSON push a short string per event into one
 * shared vector, and the input tests compare that vector or count its entries. The fixture empties
 * the vector, registers the component types and lays out the canvas before each test body. A
 * second, parameterised group casts a ray, changes the scene and casts again within the same
 * frame, so that layers kept from the first ray must not hide the change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/scene/RenderLayer.h"

namespace pelloria {
namespace {

// Shared by the components and the tests. The components are created from JSON, so a test has no
// chance to hand them a vector of its own. SetUp empties it, since records would otherwise run on
// from one test into the next.
std::vector<std::string> got;

// A touchable box that records what reaches it.
class Box : public Component {
public:
    // Read from "drag" in the JSON. The layouts here leave it out, so the boxes refuse drags and a
    // drag that starts on "item" goes to the Scroller above it in the tree.
    bool takesDrag = false;
    bool IsRaycastTarget() const override { return true; }
    bool AcceptsPointer() const override { return true; }
    bool AcceptsDrag() const override { return takesDrag; }
    // The element's name comes first, so one component type can stand on several elements and the
    // records still tell which of them was reached.
    void OnPointerDown(PointerEvent&) override { got.push_back(Name() + ":down"); }
    void OnPointerUp(PointerEvent&) override { got.push_back(Name() + ":up"); }
    void OnPointerClick(PointerEvent&) override { got.push_back(Name() + ":click"); }
    void OnBeginDrag(PointerEvent&) override { got.push_back(Name() + ":begin"); }
    void OnDrag(PointerEvent&) override { got.push_back(Name() + ":drag"); }
    void OnEndDrag(PointerEvent&) override { got.push_back(Name() + ":end"); }
    void Configure(const nlohmann::json& p) override { takesDrag = p.value("drag", false); }
    std::string Name() const { return GetElement().Name(); }
};

// Takes drags only (a scroll view).
class Scroller : public Component {
public:
    bool AcceptsDrag() const override { return true; }
    // A fixed prefix is enough, as the layout holds a single Scroller.
    void OnBeginDrag(PointerEvent&) override { got.push_back("scroller:begin"); }
    void OnDrag(PointerEvent&) override { got.push_back("scroller:drag"); }
    void OnEndDrag(PointerEvent&) override { got.push_back("scroller:end"); }
};

// Layout shared by the pointer tests, as offsets from the screen's centre: "list" covers -400 to
// 400 both ways with "item" (-100 to 100) inside it, "front" covers x 200 to 400, "back" x 100 to
// 500 and "blocked" x -700 to -500. At x 300 "list", "front" and "back" all overlap.
class PointerInputTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        got.clear();
        // Both types are named in the JSON below, so they are registered before Build runs.
        ComponentRegistry::Instance().Add<Box>("Box");
        ComponentRegistry::Instance().Add<Scroller>("Scroller");
        // Screen 1920 x 1080 = canvas units; boxes are placed by their centre.
        Build(R"({"name":"ui","components":[{"type":"Canvas"}],"children":[
            {"name":"list","rect":{"anchor":[0.5,0.5],"pos":[0,0],"size":[800,800]},"components":[{"type":"Scroller"}],
             "children":[{"name":"item","rect":{"anchor":[0.5,0.5],"pos":[0,0],"size":[200,200]},"components":[{"type":"Box"}]}]},
            {"name":"front","rect":{"anchor":[0.5,0.5],"pos":[300,0],"size":[200,200]},"components":[{"type":"Box"}]},
            {"name":"back","rect":{"anchor":[0.5,0.5],"pos":[300,0],"size":[400,400]},"components":[{"type":"Box"}]},
            {"name":"blocked","raycastBlocked":true,"rect":{"anchor":[0.5,0.5],"pos":[-600,0],"size":[200,200]},"components":[{"type":"Box"}]}
        ]})");
        CollectLayers({1920, 1080});  // lays the canvas out over the screen
    }
    // Turns an offset from the screen's centre into screen pixels, using the same directions as
    // "pos" in the JSON. At(300, 0) is pixel (1260, 540), the centre of both "front" and "back".
    static glm::vec2 At(float x, float y) { return {960 + x, 540 + y}; }
    PointerInput& input = PointerInput::Instance();
};

// One press yields records from "back" alone: neither "front" nor the list beneath it gets a
// share. Down, up and click arrive in that order.
TEST_F(PointerInputTest, TheFrontmostTargetTakesThePress) {
    // "back" is drawn after "front" (later sibling), so it is in front where they overlap.
    input.PointerDown(0, At(300, 0));
    input.PointerUp(0, At(300, 0));
    EXPECT_EQ(got, (std::vector<std::string>{"back:down", "back:up", "back:click"}));
}

// The release at (-900, 500) is pixel (60, 1040), outside every box of the layout. The up event
// therefore follows the element that took the press, not the point of release.
TEST_F(PointerInputTest, AReleaseElsewhereIsNoClickButStillReachesThePressedElement) {
    input.PointerDown(0, At(0, 0));
    input.PointerUp(0, At(-900, 500));
    EXPECT_EQ(got, (std::vector<std::string>{"item:down", "item:up"}));
}

// The release at (0, 40) is still inside "item", which reaches 100 units from the centre, so the
// click is missing because of the drag and not because of the position. The move of 40 yields both
// begin and drag, and "item" gets its up event before the scroller's end.
TEST_F(PointerInputTest, ADragTheChildDoesNotUseGoesToTheScrollViewAndCancelsTheClick) {
    input.PointerDown(0, At(0, 0));
    input.PointerMove(0, At(0, 4));  // under the threshold: still a tap
    input.PointerMove(0, At(0, 40));
    input.PointerUp(0, At(0, 40));
    EXPECT_EQ(got, (std::vector<std::string>{"item:down", "scroller:begin", "scroller:drag", "item:up", "scroller:end"}));
}

// The move to 40 gives the one drag record. The second press ends that drag, so moving finger 0 on
// to 80 must add nothing, although both fingers still count as down. Counting entries leaves open
// what else the second press records.
TEST_F(PointerInputTest, ASecondFingerEndsTheDrag) {
    input.PointerDown(0, At(0, 0));
    input.PointerMove(0, At(0, 40));
    input.PointerDown(1, At(300, 0));
    input.PointerMove(0, At(0, 80));
    EXPECT_EQ(std::count(got.begin(), got.end(), "scroller:end"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "scroller:drag"), 1);
    EXPECT_EQ(input.TouchCount(), 2);
}

TEST_F(PointerInputTest, BlockedAndHiddenElementsLetTouchesThrough) {
    input.PointerDown(0, At(-600, 0));
    EXPECT_TRUE(got.empty());
    // Lifts pointer 0 so that the same id can start a new press below.
    input.PointerUp(0, At(-600, 0));
    // With "back" hidden, the point it took in the first test falls through to "front".
    SceneManager::Instance().FindPath("ui/back")->SetActive(false);
    input.PointerDown(0, At(300, 0));
    EXPECT_EQ(got, (std::vector<std::string>{"front:down"}));
}

// The layers are looked up once a frame and kept while the trees keep their shape. A raycast after
// a change in the same frame must see the change as a fresh look-up would.
using BuildFn = std::function<Element&(const std::string& json)>;

// One change to the scene and its effect on a raycast. The before step runs ahead of the new frame
// and may be null; the during step is called without a check, so each case has to supply it.
struct MidFrameCase {
    const char* name;
    std::function<void(const BuildFn& build)> before, during;
    const char* hitBefore;  // what the point hits before the change ("": nothing)
    const char* hitAfter;
};

// Lets GoogleTest print a case by its name where it would otherwise dump the object's bytes.
void PrintTo(const MidFrameCase& c, std::ostream* os) { *os << c.name; }

class MidFrameLayerTest : public PointerInputTest, public ::testing::WithParamInterface<MidFrameCase> {};

// A box at (-700, -400) from the screen's centre, where the fixture's canvas has nothing.
constexpr const char* kLateBox = R"({"name":"late","rect":{"anchor":[0.5,0.5],"pos":[-700,-400],"size":[100,100]},"components":[{"type":"Box"}]})";
// The same point in the world seen by a camera at the origin (z -10): about (-7.48, -4.28).
constexpr const char* kWorldBox = R"({"name":"late","rect":{"anchor":[0.5,0.5],"pos":[-7.5,-4.3],"size":[1,1]},"components":[{"type":"Box"}]})";

// The extra text is pasted between two members of the JSON object, so it must be empty or end with
// a comma, as in "active":false, below.
std::string LateCanvas(const std::string& extra = "") {
    return R"({"name":"lateUi",)" + extra + R"("components":[{"type":"Canvas"}],"children":[)" + kLateBox + "]}";
}
// This root has no Canvas, so its box can be hit only through a camera that lists the root by
// name.
std::string World(const std::string& name) { return R"({"name":")" + name + R"(","children":[)" + kWorldBox + "]}"; }
// The root is given as a name and need not exist yet: cameraRootCreated builds the camera first
// and the tree afterwards.
std::string CameraOn(const std::string& root) {
    return R"({"name":"cam","components":[{"type":"Camera","renderRoots":[")" + root + R"("]}]})";
}
// The result is dereferenced at once, so the path must exist. It is also used on inactive
// elements, as in canvasActivated.
Element& Named(const std::string& path) { return *SceneManager::Instance().FindPath(path); }

TEST_P(MidFrameLayerTest, ARaycastLaterInTheFrameSeesTheChange) {
    const MidFrameCase& c = GetParam();
    // The cases are plain data outside the fixture, so they are handed its Build as a function.
    const BuildFn build = [this](const std::string& json) -> Element& { return Build(json); };
    auto hit = [this] {
        Element* e = input.Raycast(At(-700, -400));
        return e ? e->Name() : std::string();
    };
    if (c.before) c.before(build);
    // Starts the frame after the set-up. No other frame begins before the second hit, so that hit
    // can't rely on a new frame to refresh the layers.
    Time::BeginFrame(1.0f / 60.0f);
    EXPECT_EQ(hit(), c.hitBefore);  // the frame's layers are now looked up
    c.during(build);
    EXPECT_EQ(hit(), c.hitAfter);
}

// The cases canvasHidden and canvasDestroyed go from a hit to nothing and catch a layer kept too
// long; the others go from nothing to a hit and catch one that was missed. The names become part
// of the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, MidFrameLayerTest,
    ::testing::Values(
        MidFrameCase{"canvasCreated", nullptr, [](const BuildFn& build) { build(LateCanvas()); }, "", "late"},
        MidFrameCase{"canvasActivated", [](const BuildFn& build) { build(LateCanvas(R"("active":false,)")); },
                     [](const BuildFn&) { Named("lateUi").SetActive(true); }, "", "late"},
        MidFrameCase{"canvasEnabled", [](const BuildFn& build) { build(LateCanvas()).Find<Canvas>()->SetEnabled(false); },
                     [](const BuildFn&) { Named("lateUi").Find<Canvas>()->SetEnabled(true); }, "", "late"},
        MidFrameCase{"canvasComponentAdded",
                     [](const BuildFn& build) { build(std::string(R"({"name":"lateUi","children":[)") + kLateBox + "]}"); },
                     [](const BuildFn&) { Named("lateUi").AddComponent<Canvas>(); }, "", "late"},
        MidFrameCase{"canvasMovedUnderAPlainRoot", [](const BuildFn& build) { build(R"({"name":"group"})"); },
                     [](const BuildFn& build) { build(LateCanvas()).SetParent(&Named("group")); }, "", "late"},
        MidFrameCase{"canvasHidden", [](const BuildFn& build) { build(LateCanvas()); },
                     [](const BuildFn&) { Named("lateUi").SetActive(false); }, "late", ""},
        MidFrameCase{"canvasDestroyed", [](const BuildFn& build) { build(LateCanvas()); },
                     [](const BuildFn&) { Named("lateUi").Destroy(); }, "late", ""},
        MidFrameCase{"cameraRootCreated", [](const BuildFn& build) { build(CameraOn("world")); },
                     [](const BuildFn& build) { build(World("world")); }, "", "late"},
        MidFrameCase{"cameraActivated",
                     [](const BuildFn& build) {
                         // Camera and tree both exist before the frame, so switching the camera on
                         // is the only thing that can alter the result.
                         build(CameraOn("world")).SetActive(false);
                         build(World("world"));
                     },
                     [](const BuildFn&) { Named("cam").SetActive(true); }, "", "late"},
        MidFrameCase{"cameraRootRenamed",
                     [](const BuildFn& build) {
                         // The tree starts under a name the camera doesn't list. Renaming it to
                         // "world" makes the two match without creating or moving an element.
                         build(CameraOn("world"));
                         build(World("elsewhere"));
                     },
                     [](const BuildFn&) { Named("elsewhere").SetName("world"); }, "", "late"},
        MidFrameCase{"cameraRootsEdited",
                     [](const BuildFn& build) {
                         // The camera first lists a root that doesn't exist. The case then assigns
                         // renderRoots directly, so the change has to be noticed with no element
                         // created, renamed or switched on.
                         build(CameraOn("nothing"));
                         build(World("world"));
                     },
                     [](const BuildFn&) { Named("cam").Find<Camera>()->renderRoots = {"world"}; }, "", "late"}),
    [](const auto& p) { return std::string(p.param.name); });

// Changes the sorting order and the camera's position without altering the shape of the trees.
// Both must show in the next CollectLayers of the same frame.
TEST_F(PointerInputTest, LayersKeepUpWithWhatMovesInsideAFrame) {
    Build(CameraOn("world"));
    Build(World("world"));
    Time::BeginFrame(1.0f / 60.0f);
    const glm::vec2 screen{1920, 1080};
    // Collects again on each call, so the second comparison sees the state after the edits.
    auto roots = [&] {
        std::vector<std::string> names;
        for (const RenderLayer& l : CollectLayers(screen)) names.push_back(l.root->Name());
        return names;
    };
    EXPECT_EQ(roots(), (std::vector<std::string>{"world", "ui"}));  // cameras first at equal order
    // An order of -1 moves "ui" ahead of "world", which puts the camera's layer at index 1 for the
    // projection check below.
    Named("ui").Find<Canvas>()->sortingOrder = -1;
    Named("cam").anchoredPosition = {3, 2};
    EXPECT_EQ(roots(), (std::vector<std::string>{"ui", "world"}));
    const Camera& cam = *Named("cam").Find<Camera>();
    EXPECT_EQ(CollectLayers(screen)[1].projection, cam.Projection(screen.x / screen.y));
    // The pixel is worked out through the moved camera, because the box no longer lies under the
    // pixel it had before.
    EXPECT_EQ(input.Raycast(cam.WorldToScreen({-7.5f, -4.3f}, screen))->Name(), "late");
}

}  // namespace
}  // namespace pelloria
