#pragma once
// One music track at a time, cross-faded: the old track fades out and stops, then the new one
// rises from silence.
#include <array>
#include <memory>

#include "data/Enums.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

namespace pelloria {

class Tween;

class BgmPlayer : public Component {
public:
    static constexpr std::size_t kTrackCount = 6;

    void OnCreated() override;
    void OnDestroy() override;
    void ChangeBgm(BgmSourceType bgmType, float prevFadeOutTime, float currFadeInTime);
    void Pause();
    void UnPause();

    AudioSource* PlayingSource() const { return playingSource; }
    AudioSource& Source(BgmSourceType type) { return *bgmSources[static_cast<std::size_t>(type)]; }
    std::string TypeName() const override { return "BgmPlayer"; }

private:
    std::array<std::unique_ptr<AudioSource>, kTrackCount> bgmSources;
    AudioSource* playingSource = nullptr;
    std::shared_ptr<Tween> sequence_;
};

}  // namespace pelloria
