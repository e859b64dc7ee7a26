#pragma once
// A clean scene tree for each test, with helpers to build elements from template JSON and to run
// frames without a window.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/PointerInput.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/tween/TweenManager.h"

namespace pelloria::test {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Clear();
        Templates::Instance().Clear();
        TweenManager::Instance().KillAll();
        PointerInput::Instance().CancelAll();
        PointerInput::Instance().SetScreenSize({1920, 1080});
        Time::Reset();
        RegisterSceneComponents();
    }
    void TearDown() override {
        PointerInput::Instance().CancelAll();
        SceneManager::Instance().Clear();
        TweenManager::Instance().KillAll();
        Templates::Instance().Clear();
    }

    // Builds a tree from JSON text as a root of the active scene and raises its events.
    Element& Build(const std::string& json) {
        auto node = nlohmann::json::parse(json);
        auto tree = Templates::Build(node, "test.json");
        Element& e = SceneManager::Instance().ActiveScene().AddRoot(std::move(tree));
        Templates::Finish(e);
        return e;
    }
    void AddTemplate(const std::string& name, const std::string& json) {
        Templates::Instance().Add(TemplateData{name, name + ".json", nlohmann::json::parse(json)});
    }
    // One frame of the game loop without drawing.
    void Frame(float dt = 1.0f / 60.0f) {
        Time::BeginFrame(dt);
        PointerInput::Instance().BeginFrame();
        auto& sm = SceneManager::Instance();
        sm.Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
        TweenManager::Instance().Tick(Time::DeltaTime(), Time::UnscaledDeltaTime());
        while (Time::NextFixedStep()) sm.FixedUpdate(Time::fixedDeltaTime);
        sm.LateUpdate(Time::DeltaTime());
        sm.FlushDestroyed();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
};

}  // namespace pelloria::test
