#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/scene/RenderLayer.h"

namespace pelloria {
namespace {

std::vector<std::string> got;

// A touchable box that records what reaches it.
class Box : public Component {
public:
    bool takesDrag = false;
    bool IsRaycastTarget() const override { return true; }
    bool AcceptsPointer() const override { return true; }
    bool AcceptsDrag() const override { return takesDrag; }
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
    void OnBeginDrag(PointerEvent&) override { got.push_back("scroller:begin"); }
    void OnDrag(PointerEvent&) override { got.push_back("scroller:drag"); }
    void OnEndDrag(PointerEvent&) override { got.push_back("scroller:end"); }
};

class PointerInputTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        got.clear();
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
    static glm::vec2 At(float x, float y) { return {960 + x, 540 + y}; }
    PointerInput& input = PointerInput::Instance();
};

TEST_F(PointerInputTest, TheFrontmostTargetTakesThePress) {
    // "back" is drawn after "front" (later sibling), so it is in front where they overlap.
    input.PointerDown(0, At(300, 0));
    input.PointerUp(0, At(300, 0));
    EXPECT_EQ(got, (std::vector<std::string>{"back:down", "back:up", "back:click"}));
}

TEST_F(PointerInputTest, AReleaseElsewhereIsNoClickButStillReachesThePressedElement) {
    input.PointerDown(0, At(0, 0));
    input.PointerUp(0, At(-900, 500));
    EXPECT_EQ(got, (std::vector<std::string>{"item:down", "item:up"}));
}

TEST_F(PointerInputTest, ADragTheChildDoesNotUseGoesToTheScrollViewAndCancelsTheClick) {
    input.PointerDown(0, At(0, 0));
    input.PointerMove(0, At(0, 4));  // under the threshold: still a tap
    input.PointerMove(0, At(0, 40));
    input.PointerUp(0, At(0, 40));
    EXPECT_EQ(got, (std::vector<std::string>{"item:down", "scroller:begin", "scroller:drag", "item:up", "scroller:end"}));
}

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
    input.PointerUp(0, At(-600, 0));
    SceneManager::Instance().FindPath("ui/back")->SetActive(false);
    input.PointerDown(0, At(300, 0));
    EXPECT_EQ(got, (std::vector<std::string>{"front:down"}));
}

}  // namespace
}  // namespace pelloria
