#pragma once
// A clean engine for each services test: empty scenes, the frame clock at zero, fresh local
// services writing into a temporary folder, and a frame loop driven by hand with a fixed step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/core/Time.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/PointerInput.h"
#include "platform/scene/RenderLayer.h"
#include "platform/scene/Scene.h"
#include "platform/services/ServiceOverlay.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Widgets.h"

namespace pelloria::test {

class ServicesTest : public ::testing::Test {
protected:
    static constexpr float frameTime = 1.0f / 60.0f;
    const glm::vec2 screen{1280, 720};

    void SetUp() override {
        RegisterSceneComponents();
        RegisterUiComponents();
        static const bool localeLoaded = Localization::Instance().LoadAll(std::string(PELLORIA_ASSET_DIR) + "/locale");
        ASSERT_TRUE(localeLoaded);
        Localization::Instance().SetCurrentLanguage("en");
        SceneManager::Instance().Clear();
        ServiceOverlay::ClearPending();
        Time::Reset();
        Services::Reset();
        namespace fs = std::filesystem;
        env.dataDir = tmp.Path() + "/data";
        env.cacheDir = tmp.Path() + "/cache dir";
        env.picturesDir = tmp.Path() + "/Pictures";
        env.assetDir = PELLORIA_ASSET_DIR;
        env.headless = true;
        env.openURL = [this](const std::string& url) { opened.push_back(url); };
        fs::create_directories(env.dataDir);
        Services::SetEnvironment(env);
        PointerInput::Instance().CancelAll();
        PointerInput::Instance().SetScreenSize(screen);
    }

    void TearDown() override {
        Services::Reset();
        SceneManager::Instance().Clear();
        ServiceOverlay::ClearPending();
        Time::Reset();
    }

    // Changes the environment the services see (headless or not, another folder).
    void UseEnvironment(const ServiceEnvironment& e) {
        env = e;
        Services::SetEnvironment(env);
    }

    // One frame of the game loop, in the frame loop's order.
    static void Frame(float dt = frameTime) {
        auto& sm = SceneManager::Instance();
        Time::BeginFrame(dt);
        PointerInput::Instance().BeginFrame();
        sm.Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
        TweenManager::Instance().Tick(Time::DeltaTime(), Time::UnscaledDeltaTime());
        sm.LateUpdate(Time::DeltaTime());
        sm.FlushDestroyed();
    }
    static void RunFor(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / frameTime + 0.5f); i < n; ++i) Frame();
    }

    static Element* Find(const std::string& path) {
        Element* e = SceneManager::Instance().FindPath(path);
        return e && !e->IsDestroyed() ? e : nullptr;
    }
    static bool Visible(const std::string& path) {
        Element* e = Find(path);
        return e && e->ActiveInHierarchy();
    }

    // Where an element's centre is on the screen, after the canvases are laid out.
    glm::vec2 ScreenCentre(const Element& e) const {
        (void)CollectLayers(screen);
        const glm::vec3 p = e.WorldMatrix() * glm::vec3(e.LocalRect().Center(), 1.0f);
        return {p.x, p.y};
    }

    // A real tap through pointer input: press and release at the element's centre.
    void Tap(const Element& e) const {
        const glm::vec2 p = ScreenCentre(e);
        PointerInput::Instance().PointerDown(0, p);
        PointerInput::Instance().PointerUp(0, p);
    }
    ::testing::AssertionResult Tap(const std::string& path) const {
        Element* e = Find(path);
        if (!e) return ::testing::AssertionFailure() << "no element " << path;
        if (!e->ActiveInHierarchy()) return ::testing::AssertionFailure() << path << " is hidden";
        Tap(*e);
        return ::testing::AssertionSuccess();
    }

    TempDir tmp;
    ServiceEnvironment env;
    std::vector<std::string> opened;
};

}  // namespace pelloria::test
