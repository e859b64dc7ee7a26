/*
 * Exercises popups, their manager, the back key and the singleton base on scenes built from JSON.
 * Building a popup element registers it with PopupManager and hides it; the tests then reach it
 * through its type's Instance() and open or close it. BackKey closes a popup by pressing a button,
 * so those tests wire a click handler first. The singleton tests at the end need no popups: they
 * check creation on demand, the refusal to create during quit and the report of duplicates.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "app/BackKey.h"
#include "app/FrameComponents.h"
#include "app/Loading.h"
#include "app/MessageBox.h"
#include "app/Popup.h"
#include "app/UIButton.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace pelloria {
namespace {

// Counts how often the base class runs its hooks. order points to a vector owned by the test,
// shared with OtherPopup to record the sequence across both types; null turns the recording off.
class CountingPopup : public Popup<CountingPopup> {
public:
    int initialized = 0, opened = 0, closed = 0;
    std::vector<std::string>* order = nullptr;

protected:
    void InitializeSelf() override {
        ++initialized;
        if (order) order->push_back("counting");
    }
    void OnOpened() override { ++opened; }
    void OnClosed() override { ++closed; }
};

// A second popup type has an Instance() of its own, which the tests of order and of the frontmost
// popup need.
class OtherPopup : public Popup<OtherPopup> {
public:
    std::vector<std::string>* order = nullptr;

protected:
    void InitializeSelf() override {
        if (order) order->push_back("other");
    }
};

class PopupTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Build finds components by the type names in its JSON, so the types used there, including
        // the two test popups, have to be registered before Layer() runs.
        RegisterUiComponents();
        RegisterFrameComponents();
        ComponentRegistry::Instance().Add<CountingPopup>("CountingPopup");
        ComponentRegistry::Instance().Add<OtherPopup>("OtherPopup");
    }
    // The sequence of the children counts: "other" comes before "counting", so it registers first
    // and is drawn underneath.
    Element& Layer() {
        return Build(R"({"name":"popupCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},"children":[
            {"name":"other","rect":{"stretch":true},"components":[{"type":"OtherPopup"}]},
            {"name":"counting","rect":{"stretch":true},"components":[{"type":"CountingPopup"}]}]})");
    }
};

TEST_F(PopupTest, InstanceIsNoneUntilThePopupExists) {
    EXPECT_EQ(CountingPopup::Instance(), nullptr);
    Layer();
    ASSERT_NE(CountingPopup::Instance(), nullptr);
    EXPECT_FALSE(CountingPopup::Instance()->GetElement().ActiveSelf());  // registered, then hidden
}

TEST_F(PopupTest, InitializeRunsEveryPopupOnceInRegistrationOrderAndLogs) {
    Layer();
    std::vector<std::string> order;
    CountingPopup::Instance()->order = &order;
    OtherPopup::Instance()->order = &order;
    Log::StartCapture();
    PopupManager::Instance()->Initialize();
    const std::string log = Log::StopCapture();
    // Comparing the whole vector checks the count as well as the order: a second InitializeSelf on
    // either popup would add an entry.
    EXPECT_EQ(order, (std::vector<std::string>{"other", "counting"}));
    EXPECT_NE(log.find("PopupManager Initialized!"), std::string::npos);
}

TEST_F(PopupTest, OpenAgainRunsTheOpenStepsAgainAndRestretchesTheRectangle) {
    Layer();
    CountingPopup* p = CountingPopup::Instance();
    // Moved and shrunk on purpose, so the zero offsets checked below can only come from Open.
    p->GetElement().anchoredPosition = {300, -40};
    p->GetElement().sizeDelta = {-100, -100};
    p->Open();
    // Opened while already open: OnOpened still runs, which makes the count 2. Close behaves the
    // same way below, so code in these hooks must bear being run twice in a row.
    p->Open();
    EXPECT_EQ(p->opened, 2);
    EXPECT_TRUE(p->IsOpened());
    EXPECT_EQ(p->GetElement().OffsetMin(), glm::vec2(0, 0));
    EXPECT_EQ(p->GetElement().OffsetMax(), glm::vec2(0, 0));
    p->Close();
    p->Close();
    EXPECT_EQ(p->closed, 2);
    EXPECT_FALSE(p->GetElement().ActiveSelf());
}

TEST_F(PopupTest, FrontmostOpenIsTheOneDrawnLast) {
    Layer();
    OtherPopup::Instance()->Open();
    CountingPopup::Instance()->Open();
    EXPECT_EQ(PopupManager::Instance()->FrontmostOpen(), static_cast<IPopup*>(CountingPopup::Instance()));
    // Closing the upper popup must uncover the one beneath, which is still open.
    CountingPopup::Instance()->Close();
    EXPECT_EQ(PopupManager::Instance()->FrontmostOpen(), static_cast<IPopup*>(OtherPopup::Instance()));
}

TEST_F(PopupTest, APopupLeavesTheRegistryWithItsSceneAndTheBackKeyFindsOnlyLiveOnes) {
    Layer();
    CountingPopup::Instance()->Open();
    // Kept to show that the same manager outlives the scene, rather than a new one being created
    // on the next request.
    PopupManager* pm = PopupManager::Instance();
    ASSERT_NE(pm->FrontmostOpen(), nullptr);

    // The scene goes (as when the title gives way to the main scene); the manager stays.
    SceneManager::Instance().ActivateScene(std::make_unique<Scene>("Next"));
    // Finishes pending destruction before the registry is checked.
    SceneManager::Instance().FlushDestroyed();
    EXPECT_EQ(PopupManager::Instance(), pm);
    EXPECT_EQ(CountingPopup::Instance(), nullptr);
    EXPECT_EQ(OtherPopup::Instance(), nullptr);
    EXPECT_EQ(pm->FrontmostOpen(), nullptr);
    // With no popup open there is nothing to press, and Press reports that by returning false.
    EXPECT_FALSE(BackKey::Press());

    // The next scene's popups register afresh, and Escape reaches them through their close button.
    Build(R"({"name":"popupCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},"children":[
        {"name":"counting","rect":{"stretch":true},"components":[{"type":"CountingPopup"}],"children":[
            {"name":"closeButton","rect":{"size":[80,80]},"components":[{"type":"UIButton"}]}]}]})");
    CountingPopup* next = CountingPopup::Instance();
    ASSERT_NE(next, nullptr);
    auto* close = next->GetElement().FindDescendant("closeButton", true)->Find<UIButton>();
    // The popup closes through this handler alone, so finding it closed after Press shows that the
    // key went through the button.
    close->onPointerClick = [next] { next->Close(); };
    close->Enable();
    next->Open();
    EXPECT_TRUE(BackKey::Press());
    EXPECT_FALSE(next->IsOpened());
}

// A popup that is all one button (the credits: a tap anywhere closes them) closes on Escape too.
TEST_F(PopupTest, TheBackKeyPressesAPopupThatIsItsOwnButton) {
    Build(R"({"name":"popupCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},"children":[
        {"name":"counting","rect":{"stretch":true},"components":[{"type":"UIButton"},{"type":"CountingPopup"}]}]})");
    CountingPopup* popup = CountingPopup::Instance();
    ASSERT_NE(popup, nullptr);
    // The button sits on the popup's own element and there is no closeButton child, so Press has
    // to find it there.
    auto* surface = popup->GetElement().Find<UIButton>();
    surface->onPointerClick = [popup] { popup->Close(); };
    surface->Enable();
    popup->Open();
    EXPECT_TRUE(BackKey::Press());
    EXPECT_FALSE(popup->IsOpened());
}

// Adds nothing to the base, so the two tests that use it see the behaviour of Singleton itself.
class ShortLived : public Singleton<ShortLived> {};

// A manager whose creation step asks for itself again (through code it calls).
class SelfAsking : public Singleton<SelfAsking> {
public:
    SelfAsking* seenDuringCreation = nullptr;
    void OnCreated() override {
        // The base step runs first; the nested Instance() call after it must return this same
        // object although creation has not finished.
        Singleton<SelfAsking>::OnCreated();
        seenDuringCreation = SelfAsking::Instance();
    }
};

TEST_F(PopupTest, ASingletonMayAskForItselfWhileItIsBeingCreated) {
    SelfAsking* s = SelfAsking::Instance();  // a plain lock would deadlock here
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->seenDuringCreation, s);
    // The nested request must not have made a second object.
    EXPECT_EQ(SceneManager::Instance().FindAll<SelfAsking>(true).size(), 1u);
}

TEST_F(PopupTest, SingletonsAreCreatedOnDemandAndNotDuringQuit) {
    ShortLived* s = ShortLived::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetElement().Name(), "(singleton) ShortLived");
    // Created on demand, it lives in the persistent scene and not in the active one.
    EXPECT_EQ(s->GetElement().GetScene(), &SceneManager::Instance().PersistentScene());
    EXPECT_EQ(ShortLived::Instance(), s);

    // The live instance is removed first, so Instance() would have to create a new one, and that
    // is what quitting refuses.
    SceneManager::Instance().Clear();
    SingletonHooks::ApplicationQuitting();
    Log::StartCapture();
    EXPECT_EQ(ShortLived::Instance(), nullptr);
    const std::string log = Log::StopCapture();
    // Quitting is a state shared by the whole process, so it is undone before the checks;
    // otherwise singletons in later tests would come back null.
    SingletonHooks::ApplicationStarted();
    EXPECT_NE(log.find("[Singleton] Instance 'ShortLived' already destroyed on application quit. Won't create again - returning null."),
              std::string::npos);
    EXPECT_TRUE(SceneManager::Instance().PersistentScene().Roots().empty());
}

TEST_F(PopupTest, TwoSceneSingletonsAreReportedAndTheLatestIsCurrent) {
    Element& a = Build(R"({"name":"a"})");
    Element& b = Build(R"({"name":"b"})");
    a.AddComponent<ShortLived>();
    ShortLived& second = b.AddComponent<ShortLived>();
    EXPECT_EQ(ShortLived::Instance(), &second);
    // The destruction hook of one clears the slot; the next look-up finds both and complains.
    static_cast<Component&>(second).OnDestroy();
    Log::StartCapture();
    ShortLived* found = ShortLived::Instance();
    const std::string log = Log::StopCapture();
    // Only the hook was called, so second is still attached to its element. The look-up meets both
    // and returns the one on a, which was added first.
    EXPECT_EQ(found, a.Find<ShortLived>());
    EXPECT_NE(log.find("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                       "Reopening the scene might fix it."),
              std::string::npos);
}

}  // namespace
}  // namespace pelloria
