#pragma once
// The authoring scene: loads the assets and plays one episode straight away, without save data,
// menu or music.
#include <string>

#include "app/Singleton.h"
#include "platform/reactive/Signal.h"

namespace pelloria {

class StoryMakerScene : public Singleton<StoryMakerScene> {
public:
    float poseMixDuration = 0.2f;
    float poseChangeInterval = 0.5f;

    // Told once loading is done and the popups are set up: the story plays the scene's episode.
    static Sink<StoryMakerScene*> Ready() { return Sink<StoryMakerScene*>(ReadySignal()); }

    void OnCreated() override;
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "StoryMakerScene"; }

private:
    static Signal<StoryMakerScene*>& ReadySignal();
};

}  // namespace pelloria
