#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"

namespace pelloria {
namespace {
bool deviceOpen = false;
int channelsAllocated = 0;
std::vector<bool> channelInUse;

int TakeChannel() {
    for (std::size_t i = 0; i < channelInUse.size(); ++i) {
        if (!channelInUse[i]) {
            channelInUse[i] = true;
            return static_cast<int>(i);
        }
    }
    channelInUse.push_back(true);
    const int ch = static_cast<int>(channelInUse.size()) - 1;
    if (deviceOpen && ch >= channelsAllocated) {
        channelsAllocated = Mix_AllocateChannels(std::max(16, ch + 8));
    }
    return ch;
}
}  // namespace

bool AudioDevice::Open() {
    if (deviceOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: cannot open the sound device: ") + Mix_GetError());
        return false;
    }
    deviceOpen = true;
    channelsAllocated = Mix_AllocateChannels(std::max<int>(16, static_cast<int>(channelInUse.size()) + 8));
    return true;
}

void AudioDevice::Close() {
    if (!deviceOpen) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    deviceOpen = false;
}

bool AudioDevice::IsOpen() { return deviceOpen; }

AudioClip::~AudioClip() {
    if (chunk_ && deviceOpen) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    if (!deviceOpen) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        Log::Warning("Audio: cannot load " + path + ": " + Mix_GetError());
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->path_ = path;
    clip->chunk_ = chunk;
    return clip;
}

AudioSource::AudioSource() : channel_(TakeChannel()) {}

AudioSource::~AudioSource() {
    if (deviceOpen && playing_) Mix_HaltChannel(channel_);
    if (channel_ >= 0 && static_cast<std::size_t>(channel_) < channelInUse.size()) channelInUse[static_cast<std::size_t>(channel_)] = false;
}

void AudioSource::Play() {
    if (!clip_ && !clipPath_.empty()) clip_ = AudioClip::Load(clipPath_);
    playing_ = true;
    paused_ = false;
    if (!deviceOpen || !clip_) return;
    Mix_Volume(channel_, static_cast<int>(volume_ * MIX_MAX_VOLUME));
    Mix_PlayChannel(channel_, clip_->Chunk(), loop ? -1 : 0);
}

void AudioSource::Pause() {
    if (!playing_) return;
    paused_ = true;
    if (deviceOpen) Mix_Pause(channel_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (deviceOpen) Mix_Resume(channel_);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    if (deviceOpen) Mix_HaltChannel(channel_);
}

bool AudioSource::IsPlaying() const {
    if (!playing_) return false;
    if (!deviceOpen || !clip_) return playing_;
    // A clip that is not looped ends by itself.
    return paused_ || Mix_Playing(channel_) != 0;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (deviceOpen) Mix_Volume(channel_, static_cast<int>(volume_ * MIX_MAX_VOLUME));
}

}  // namespace pelloria
