// The frame's calls up to the screens: a typed signal that a screen connects to, and a log line
// naming the missing screen while nothing is connected.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "app/Credit.h"
#include "app/FrameComponents.h"
#include "app/MissionReports.h"
#include "app/Popup.h"
#include "app/UIButton.h"
#include "app/Wallet.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

namespace pelloria {
namespace {

// Adds the Wallet and Credit templates from the asset folder, so that the JSON in the tests can
// name them. The base SetUp must run first because it clears all templates.
class FrameSignalsTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterUiComponents();
        RegisterFrameComponents();
        for (const char* name : {"Wallet", "Credit"}) {
            std::string error;
            auto data = ParseTemplate(name, std::string(PELLORIA_ASSET_DIR) + "/templates/" + name + ".json", error);
            ASSERT_TRUE(data) << error;
            Templates::Instance().Add(std::move(*data));
        }
    }
    // Calls the button's handler directly, without going through pointer input. The assertion
    // returns from this helper alone, which keeps a null button from being dereferenced but lets
    // the calling test go on.
    static void Click(UIButton* b) {
        ASSERT_NE(b, nullptr);
        PointerEvent e;
        b->OnPointerClick(e);
    }
};

TEST_F(FrameSignalsTest, EveryWalletAsksForTheStoreAndSaysSoWhileNoStoreIsConnected) {
    Wallet* first = Build(R"({"template":"Wallet"})").Find<Wallet>();
    Wallet* second = Build(R"({"template":"Wallet"})").Find<Wallet>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    Log::StartCapture();
    Click(first->cookieButton);
    const std::string log = Log::StopCapture();
    EXPECT_NE(log.find("Wallet: opening the currency store: Store is missing"), std::string::npos) << log;

    int opened = 0;
    {
        // The signal belongs to the class and not to one wallet, so a single connection hears
        // both: one click on each makes 2. The inner scope ends the subscription, and the third
        // click must leave the count there.
        Subscription store = Wallet::StoreRequested().Connect([&] { ++opened; });
        Click(first->cloverButton);
        Click(second->dyeingPotionButton);
    }
    Click(second->cookieButton);  // the store's connection is gone with its holder
    EXPECT_EQ(opened, 2);
}

TEST_F(FrameSignalsTest, ClosingTheCreditsTellsTheOptionsScreen) {
    Build(R"({"name":"popupCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},"children":[{"template":"Credit"}]})");
    PopupManager::Instance()->Initialize();
    Credit* credit = Credit::Instance();
    ASSERT_NE(credit, nullptr);
    int optionsReopened = 0;
    Subscription options = Credit::Closed().Connect([&] { ++optionsReopened; });
    credit->Open();
    // Find supplies the button to press; the checks below hold only if it is the one that closes
    // the credits.
    Click(credit->GetElement().Find<UIButton>());
    EXPECT_FALSE(credit->IsOpened());
    EXPECT_EQ(optionsReopened, 1);
}

TEST(MissionReportsTest, TheMissionListHearsEveryReportAndWithoutOneTheScreenCarriesOn) {
    // Nobody counts yet: the reporting screen's next step still runs.
    int carriedOn = 0;
    // With no listener the callback runs inside the call itself, so the count is 1 as soon as it
    // returns.
    MissionReports::ReportProgress(MissionKind::SaveCharacter, 1, [&] { ++carriedOn; });
    EXPECT_EQ(carriedOn, 1);

    std::vector<std::pair<MissionKind, int>> counted;
    std::function<void()> pending;
    // Once a list is connected, running the callback becomes its job: the count stays at 1 until
    // `pending` is called, then reaches 2. The subscription is declared after the locals its
    // lambda refers to, so it is destroyed before them.
    Subscription list = MissionReports::Reported().Connect(
        [&](const MissionKind& kind, const int& count, const std::function<void()>& onClosed) {
            counted.emplace_back(kind, count);
            pending = onClosed;  // the list runs it when its reward popup closes
        });
    MissionReports::ReportProgress(MissionKind::GetPartsWithCookies, 2, [&] { ++carriedOn; });
    EXPECT_EQ(counted, (std::vector<std::pair<MissionKind, int>>{{MissionKind::GetPartsWithCookies, 2}}));
    EXPECT_EQ(carriedOn, 1);
    ASSERT_TRUE(pending);
    pending();
    EXPECT_EQ(carriedOn, 2);
}

}  // namespace
}  // namespace pelloria
