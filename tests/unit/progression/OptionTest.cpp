// The options: switches stored at once and shown as stored, the cloud buttons telling a signed-out
// player why, and the outside links opened through the desktop.
#include <string>
#include <vector>

#include "ProgressionFixture.h"
#include "platform/services/Services.h"
#include "progression/Option.h"

namespace pelloria::test {
namespace {

// Works the options popup through its own buttons and compares three things: the stored option,
// the switch on screen and the outside call made.
class OptionTest : public ProgressionFixture {
protected:
    Option& Options() { return *Option::Instance(); }
    // A missing button counts as off, so a true result also shows that the button exists.
    static bool ShownOn(ToggleButton* t) { return t && t->IsOn(); }
};

TEST_F(OptionTest, SwitchesAreStoredAtOnceAndShownAsStoredAfterARestart) {
    Options().Open();
    EXPECT_TRUE(ShownOn(Options().soundButton));
    EXPECT_TRUE(ShownOn(Options().pushButton));
    EXPECT_FALSE(ShownOn(Options().fullscreenButton));
    Click(Options().soundButton);
    Click(Options().pushButton);
    Click(Options().fullscreenButton);
    // Checked before the popup closes, which proves that the click itself stores the value and not
    // the closing.
    EXPECT_FALSE(save->option.sound);
    EXPECT_FALSE(save->option.push);
    EXPECT_TRUE(save->Fullscreen());
    Options().Close();
    Restart();
    EXPECT_FALSE(save->option.sound);
    EXPECT_FALSE(save->option.push);
    EXPECT_TRUE(save->Fullscreen());
    // All three switches now differ from how they first opened, so a popup showing its defaults
    // instead of the stored values would fail here.
    Options().Open();
    EXPECT_FALSE(ShownOn(Options().soundButton));
    EXPECT_FALSE(ShownOn(Options().pushButton));
    EXPECT_TRUE(ShownOn(Options().fullscreenButton));
}

TEST_F(OptionTest, CloudButtonsTellASignedOutPlayerToSignIn) {
    Options().Open();
    EXPECT_EQ(Options().cloudStatusText->GetText(), "Not signed in");
    for (UIButton* button : {Options().loadButton, Options().saveButton}) {
        Click(button);
        MessageBox* box = MessageBox::Instance();
        ASSERT_TRUE(box->IsOpened());
        EXPECT_EQ(box->message->GetText(), "Please sign in to the cloud service and check your connection first.");
        // Confirmed within the loop so that the box seen in the next round comes from the save
        // button, not from the load button before it.
        Click(box->confirmButton);
    }
}

TEST_F(OptionTest, LinksOpenTheStorePageTheChannelAndTheTerms) {
    std::vector<std::string> opened;
    // A changed copy of the environment records addresses instead of opening them. It is kept in a
    // variable because the second half of the test installs it again.
    ServiceEnvironment env = Services::Environment();
    env.headless = false;
    env.openURL = [&](const std::string& url) { opened.push_back(url); };
    Services::SetEnvironment(env);
    Options().socialUrl = "https://channel.example/pelloria";
    Options().termsUrl = "https://pelloria.example/terms";
    Options().Open();
    Click(Options().evaluationButton);
    Click(Options().socialButton);
    Click(Options().termsButton);
    // Must come before the assertions: a fatal one leaves the test at once, and the recorder
    // holding a reference to the local list would stay installed.
    Services::Reset();
    ASSERT_EQ(opened.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check;
    // the rest of the address is left open.
    EXPECT_EQ(opened[0].rfind("market://details?id=", 0), 0u) << opened[0];
    EXPECT_EQ(opened[1], "https://channel.example/pelloria");
    EXPECT_EQ(opened[2], "https://pelloria.example/terms");
    // Without an address the link opens nothing.
    opened.clear();
    // The reset removed the recorder. Without it back in place, an empty list would prove nothing
    // about the cleared address.
    Services::SetEnvironment(env);
    Options().termsUrl.clear();
    Click(Options().termsButton);
    Services::Reset();
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace pelloria::test
