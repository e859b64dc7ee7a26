/*
 * Drives the notice box, the two yes/no boxes and the loading screen through their shipped
 * templates, with button clicks and simulated frames as the only input. The fixture registers the
 * component types, parses the templates, builds one popup layer from them and then initializes the
 * popup manager; the tests fetch each popup through its Instance. The yes/no tests are typed and
 * run once for each of the two box classes, which must behave alike.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SceneFixture.h"
#include "app/FrameComponents.h"
#include "app/Loading.h"
#include "app/MessageBox.h"
#include "app/UIButton.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace pelloria {
namespace {

// The shipped layouts of the shared popups, instantiated as the main scene does.
class MessageBoxTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterUiComponents();
        RegisterFrameComponents();
        // Build refers to these templates by name, so all four are parsed and added before the
        // layer is built.
        for (const char* name : {"MessageBox", "MessageBoxYesNo", "MessageBoxYesNoWithLong", "Loading"}) {
            std::string error;
            auto data = ParseTemplate(name, std::string(PELLORIA_ASSET_DIR) + "/templates/" + name + ".json", error);
            ASSERT_TRUE(data) << error;
            Templates::Instance().Add(std::move(*data));
        }
        Element& layer = Build(R"({"name":"popupCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},"children":[
            {"template":"MessageBox"},{"template":"MessageBoxYesNo"},{"template":"MessageBoxYesNoWithLong"},{"template":"Loading"}]})");
        (void)layer;
        PopupManager::Instance()->Initialize();
    }
    // Calls the button's handler directly with a default event, so neither the button's position
    // nor what covers it plays a part.
    static void Click(UIButton* b) {
        PointerEvent e;
        b->OnPointerClick(e);
    }
};

TEST_F(MessageBoxTest, ConfirmClosesTheNotice) {
    MessageBox* box = MessageBox::Instance();
    box->Open("Notice", "Hello");
    EXPECT_EQ(box->title->GetText(), "Notice");
    EXPECT_EQ(box->message->GetText(), "Hello");
    Click(box->confirmButton);
    EXPECT_FALSE(box->IsOpened());
}

template <class Box>
class YesNoTest : public MessageBoxTest {};
using YesNoBoxes = ::testing::Types<MessageBoxYesNo, MessageBoxYesNoWithLong>;
// Inside the typed tests the fixture's base depends on the type parameter, which is why Click is
// reached through this->.
TYPED_TEST_SUITE(YesNoTest, YesNoBoxes);

TYPED_TEST(YesNoTest, ANewQuestionReplacesTheOldOneAndItsActions) {
    auto* box = TypeParam::Instance();
    ASSERT_NE(box, nullptr);
    int first = 0, second = 0, rejected = 0;
    box->Open("first?", [&] { ++first; }, nullptr);
    // Opening an already open box replaces the text and both actions. A yes then runs only the
    // second action, so first stays 0 and second becomes 1.
    box->Open("second?", [&] { ++second; }, [&] { ++rejected; });
    EXPECT_EQ(box->message->GetText(), "second?");
    this->Click(box->yesButton);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(box->IsOpened());
    // Null actions also push out the earlier reject action: the no click below leaves rejected at
    // 0.
    box->Open("third?", nullptr, nullptr);
    this->Click(box->noButton);  // no action: just closes
    EXPECT_EQ(rejected, 0);
    EXPECT_FALSE(box->IsOpened());
}

TYPED_TEST(YesNoTest, AnActionThatAsksAgainHasItsQuestionClosedByTheStepAfter) {
    auto* box = TypeParam::Instance();
    bool askedAgain = false;
    // The inner Open runs while the yes click is still being handled, and the click's own closing
    // step follows it. The box therefore ends up closed but still holds the text of the inner
    // question.
    box->Open("sure?", [&] { box->Open("really sure?", nullptr, nullptr); askedAgain = true; }, nullptr);
    this->Click(box->yesButton);
    EXPECT_TRUE(askedAgain);
    EXPECT_EQ(box->message->GetText(), "really sure?");
    EXPECT_FALSE(box->IsOpened());
}

TEST_F(MessageBoxTest, LoadingShowsANewRandomPictureEverySecondAndRestartsWhenReopened) {
    // A fixed seed makes the picks repeatable; otherwise seven equal pictures in a row would be
    // possible by chance.
    Random::Seed(3);
    Loading* loading = Loading::Instance();
    loading->Open();
    std::vector<std::string> seen{loading->CurrentPicture()};
    for (int i = 0; i < 6; ++i) {
        // Sixty frames are one second, so the six rounds plus the picture at opening give seven
        // samples.
        Frames(60);
        seen.push_back(loading->CurrentPicture());
    }
    for (const auto& name : seen) EXPECT_TRUE(name.rfind("sample_", 0) == 0 && name.size() == 9) << name;
    std::set<std::string> distinct(seen.begin(), seen.end());
    EXPECT_GT(distinct.size(), 1u);
    EXPECT_EQ(loading->loadingText->GetText(), "Loading/NowLoading");  // no translations loaded here
    loading->Close();
    const std::string before = loading->CurrentPicture();
    // Two seconds, long enough for two changes if the cycle were still running.
    Frames(120);
    EXPECT_EQ(loading->CurrentPicture(), before);  // the cycle stopped
    Random::Seed(11);
    loading->Open();
    Frames(1);
    EXPECT_TRUE(loading->CurrentPicture().rfind("sample_", 0) == 0);
}

TEST_F(MessageBoxTest, TheLoadingLineBlinksWhileOpenAndComesBackWhole) {
    Loading* loading = Loading::Instance();
    loading->Open();
    Frames(12);  // 0.2 s into a 0.4 s fade in
    // Halfway through the fade, the wide bounds accept different easing curves but reject a line
    // that is fully hidden or fully shown.
    const float mid = loading->loadingText->color.a;
    EXPECT_GT(mid, 0.1f);
    EXPECT_LT(mid, 0.95f);
    // Closing in the middle of a fade must restore full opacity, or the line would stay half
    // transparent.
    loading->Close();
    EXPECT_FLOAT_EQ(loading->loadingText->color.a, 1.0f);
}

}  // namespace
}  // namespace pelloria
