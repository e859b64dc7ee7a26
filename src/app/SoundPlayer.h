#pragma once
// Short sound effects; the game uses one, the button click. Silent while sound is off.
#include <array>
#include <memory>

#include "app/Singleton.h"
#include "data/Enums.h"
#include "platform/audio/Audio.h"

namespace pelloria {

class SoundPlayer : public Singleton<SoundPlayer> {
public:
    void OnCreated() override;
    void PlaySound(SoundSourceType soundType);
    AudioSource* PlayingSource() const { return playingSource; }
    AudioSource& Source(SoundSourceType type) { return *soundSources[static_cast<std::size_t>(type)]; }
    std::string TypeName() const override { return "SoundPlayer"; }

private:
    std::array<std::unique_ptr<AudioSource>, 1> soundSources;
    AudioSource* playingSource = nullptr;
};

// True when the player has sound on (and before the save store exists).
bool IsSoundOn();

}  // namespace pelloria
