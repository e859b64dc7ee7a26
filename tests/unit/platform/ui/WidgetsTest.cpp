/*
 * Builds small element trees from JSON, drives them through layout, pointer input and drawing, and
 * checks the state they end up in. Component types are registered in SetUp because the JSON refers
 * to them by name. The pointer tests collect the layers at 1920x1080 before the first press and
 * then give positions in those pixels. The sprite tests install handlers on the shared
 * SpriteLibrary, which answer only as long as their Subscription lives, so each test holds its
 * own.
 */
#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "SceneFixture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/RenderLayer.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace pelloria {
namespace {

class UiWidgetsTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterUiComponents();
    }
};

TEST_F(UiWidgetsTest, ASliderFollowsThePointerAndClampsToItsRange) {
    Element& root = Build(R"({"name":"ui","components":[{"type":"Canvas"}],"children":[
        {"name":"slider","rect":{"anchor":[0.5,0.5],"size":[1000,40]},"components":[{"type":"Slider","min":0,"max":10}],
         "children":[{"name":"fillRect","rect":{}},{"name":"handleRect","rect":{"size":[40,40]}}]}]})");
    CollectLayers({1920, 1080});
    auto* s = root.FindInChildren<Slider>();
    std::vector<float> seen;
    s->onValueChanged = [&](float v) { seen.push_back(v); };
    // The slider is 1000 wide and centred on x = 960, so it runs from 460 to 1460. A press at 1210
    // is 750 along, and 0.75 of the range 0 to 10 gives 7.5.
    PointerInput::Instance().PointerDown(0, {960 + 250, 540});  // three quarters along
    EXPECT_FLOAT_EQ(s->Value(), 7.5f);
    PointerInput::Instance().PointerMove(0, {960 + 900, 540});  // past the end
    EXPECT_FLOAT_EQ(s->Value(), 10.0f);
    PointerInput::Instance().PointerUp(0, {960 + 900, 540});
    // One entry for the press and one for the move: releasing at the same place reports nothing
    // more.
    EXPECT_EQ(seen, (std::vector<float>{7.5f, 10.0f}));
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 1.0f);
    // Below the minimum, so it is clamped to 0 like a drag would be, but the callback stays silent
    // and the list keeps its two entries.
    s->SetValueWithoutNotify(-3);
    EXPECT_FLOAT_EQ(s->Value(), 0.0f);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiWidgetsTest, AnInputFieldCountsCharactersNotBytes) {
    Element& e = Build(R"({"name":"name","components":[{"type":"InputField","characterLimit":4}],
        "children":[{"name":"textComponent","components":[{"type":"Text"}]}]})");
    auto* f = e.Find<InputField>();
    std::string ended;
    f->onEndEdit = [&](const std::string& t) { ended = t; };
    f->Focus();
    // Four characters of three UTF-8 bytes each, twelve bytes in all. A limit of 4 counted in
    // bytes would already stop in the second one; counted in characters the text just fits and the
    // X after it is refused.
    f->InsertText("하늘빛꽃");
    f->InsertText("X");
    EXPECT_EQ(f->GetText(), "하늘빛꽃");
    // Has to remove all three bytes of the last character; taking off one would leave broken
    // UTF-8.
    f->Backspace();
    EXPECT_EQ(f->GetText(), "하늘빛");
    f->Unfocus();
    // Losing the focus is what reports the edit, with the text as it stands after the backspace.
    EXPECT_EQ(ended, "하늘빛");
    EXPECT_EQ(f->textComponent->GetText(), "하늘빛");
}

TEST_F(UiWidgetsTest, AGridLaysOutRowsAndGrowsToHoldThem) {
    Element& e = Build(R"({"name":"grid","rect":{"anchor":[0.5,0.5],"size":[420,0]},
        "components":[{"type":"LayoutGroup","kind":"grid","cellSize":[100,80],"spacing":[10,10],"padding":[0,0,0,0]}],
        "children":[{"name":"a"},{"name":"b"},{"name":"c"},{"name":"d"},{"name":"e","active":false},{"name":"f"}]})");
    Frame();
    // 420 wide holds 3 columns of 100 with 10 between (4 need 430); the hidden child takes no cell.
    EXPECT_EQ(e.FindDescendant("b")->anchoredPosition, glm::vec2(160, -40));
    // Positions are cell centres measured from the top left corner, with y going down as negative.
    // The fourth child opens the second row: x is 100 / 2 = 50 and y is -(80 + 10 + 40) = -130.
    EXPECT_EQ(e.FindDescendant("d")->anchoredPosition, glm::vec2(50, -130));
    // Sixth in the list but fifth among the active children, so it lands in the second column: 100
    // + 10 + 50 = 160.
    EXPECT_EQ(e.FindDescendant("f")->anchoredPosition, glm::vec2(160, -130));
    // The rect starts with height 0 and grows to two rows and the gap between them: 80 + 10 + 80.
    EXPECT_FLOAT_EQ(e.Size().y, 170.0f);
}

TEST_F(UiWidgetsTest, AScrollViewStopsAtTheEndsOfItsContent) {
    Element& root = Build(R"({"name":"ui","components":[{"type":"Canvas"}],"children":[
        {"name":"view","rect":{"anchor":[0.5,0.5],"size":[400,300]},"components":[{"type":"ScrollRect"},{"type":"RectMask"},{"type":"TouchArea"}],
         "children":[{"name":"content","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0,1],"size":[0,1000]}}]}]})");
    CollectLayers({1920, 1080});
    auto* view = root.FindInChildren<ScrollRect>();
    auto& input = PointerInput::Instance();
    input.PointerDown(0, {960, 540});
    input.PointerMove(0, {960, 700});
    input.PointerMove(0, {960, 1400});  // far past the end
    input.PointerUp(0, {960, 1400});
    Frame();
    // The drag covers 860 in all, but content 1000 high in a view 300 high can move only 700.
    EXPECT_FLOAT_EQ(view->content->anchoredPosition.y, 700.0f);
    EXPECT_FLOAT_EQ(view->NormalizedPosition(), 1.0f);
    view->SetNormalizedPosition(-1);
    EXPECT_FLOAT_EQ(view->content->anchoredPosition.y, 0.0f);
}

TEST_F(UiWidgetsTest, AMissingSpriteLeavesTheImageEmptyAndIsLoggedOnce) {
    // The fixture has no GL context, so this test makes its own. Declared before the renderer, it
    // is destroyed after it.
    GlTestContext gl(64, 64);
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    auto renderer = Renderer::Create();
    ASSERT_NE(renderer, nullptr);
    Subscription noSprites = SpriteLibrary::Sprites().Install([](const std::string&, const std::string&) -> const Sprite* {
        return nullptr;
    });
    int asked = 0;
    Subscription lateAtlases =
        SpriteLibrary::LateAtlases().Install([&](const std::string& atlas) { asked += atlas == "UISprites"; });
    Build(R"({"name":"a","components":[{"type":"Canvas"},{"type":"Image","sprite":"UISprites/nowhere"}]})");
    // Capture spans all three frames, so a message repeated on each draw would show up three
    // times.
    Log::StartCapture();
    for (int i = 0; i < 3; ++i) {
        DrawContext::DrawLayers(*renderer, {64, 64}, {0, 0, 0, 1});
        renderer->Flush();
    }
    const std::string log = Log::StopCapture();
    lateAtlases.Dispose();
    const std::string line = "Image: no sprite \"UISprites/nowhere\"";
    ASSERT_NE(log.find(line), std::string::npos);
    // The first and the last match being at the same position means the line occurs exactly once.
    EXPECT_EQ(log.find(line), log.rfind(line));
    EXPECT_GE(asked, 1);  // the atlas was asked for before giving up on the frame
    EXPECT_EQ(SceneManager::Instance().FindPath("a")->Find<UIImage>()->GetSprite(), nullptr);
}

TEST(SpriteLibraryTest, ABareNameIsLookedUpInTheDefaultAtlas) {
    // Only its address matters: the resolver hands it out and the checks compare pointers.
    static const Sprite star{};
    std::vector<std::string> asked;
    Subscription sprites = SpriteLibrary::Sprites().Install([&](const std::string& atlas, const std::string& name) -> const Sprite* {
        asked.push_back(atlas + "|" + name);
        return atlas == "Interface" && name == "star" ? &star : nullptr;
    });
    struct Case {
        const char* defaultAtlas;
        const char* reference;
        const char* atlas;  // the atlas the reference names
        const char* asked;  // null: the resolver is not asked at all
        bool found;
    };
    // A reference with a slash names its own atlas and ignores the default. In the third case the
    // resolver is asked for Icons but only knows Interface, so the search ends empty without a
    // second try in the default atlas.
    const Case cases[] = {
        {"Interface", "star", "Interface", "Interface|star", true},
        {"Interface", "Interface/star", "Interface", "Interface|star", true},
        {"Interface", "Icons/star", "Icons", "Icons|star", false},
        {"", "Interface/star", "Interface", "Interface|star", true},
        {"", "star", "", nullptr, false},  // no default atlas: a bare name names nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.defaultAtlas) + " " + c.reference);
        asked.clear();
        SpriteLibrary::SetDefaultAtlas(c.defaultAtlas);
        EXPECT_EQ(SpriteLibrary::AtlasOf(c.reference), c.atlas);
        EXPECT_EQ(SpriteLibrary::Find(c.reference) == &star, c.found);
        // Both AtlasOf and Find have run by now, yet at most one request is expected: working out
        // the atlas name does not consult the resolver.
        EXPECT_EQ(asked, c.asked ? std::vector<std::string>{c.asked} : std::vector<std::string>{});
    }
    // The default atlas is static state and would otherwise carry over into later tests in the
    // same process.
    SpriteLibrary::SetDefaultAtlas("");
    sprites.Dispose();
    EXPECT_EQ(SpriteLibrary::Find("Interface", "star"), nullptr);  // nobody answers any more
}

}  // namespace
}  // namespace pelloria
