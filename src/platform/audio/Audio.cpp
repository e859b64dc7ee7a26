/*
 * Plays short sounds on numbered mixer channels and music on the mixer's single stream. Each
 * source reserves a channel number when it is made, even before the device opens, while clips can
 * be loaded only once it is open. The open flag, the channel table and the stream's owner are
 * shared by all sources. Sources record their playing, paused and volume state first and touch the
 * mixer only when the device is open, so callers need no separate path for silence.
 */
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
// The source whose streamed clip the mixer plays now, if any.
const AudioSource* streamOwner = nullptr;
// The index is the mixer channel number. The table grows but never shrinks, and a freed number is
// reused.
std::vector<bool> channelInUse;

// Hands out the lowest free number, else a new one. Growing leaves room to spare: with 16 channels
// allocated, number 16 raises the mixer to 24, so 17 to 23 need no further call.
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
    // Sources made before the device opened already hold numbers, so the mixer must cover them: 20
    // in the table give 28 channels.
    channelsAllocated = Mix_AllocateChannels(std::max<int>(16, static_cast<int>(channelInUse.size()) + 8));
    return true;
}

// The channel table is kept, because living sources still hold their numbers and use them again if
// the device is reopened.
void AudioDevice::Close() {
    if (!deviceOpen) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    streamOwner = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    deviceOpen = false;
}

bool AudioDevice::IsOpen() { return deviceOpen; }

AudioClip::~AudioClip() {
    if (chunk_ && deviceOpen) Mix_FreeChunk(chunk_);
    if (music_ && deviceOpen) Mix_FreeMusic(music_);
}

std::shared_ptr<AudioClip> AudioClip::Stream(const std::string& path) {
    if (!deviceOpen) return nullptr;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        Log::Warning("Audio: cannot open " + path + ": " + Mix_GetError());
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->path_ = path;
    clip->music_ = music;
    return clip;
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

// The clip is tested as well as the owner, because SetClip can put a decoded clip on a source that
// still holds the stream.
bool AudioSource::OwnsStream() const { return streamOwner == this && clip_ && clip_->IsStream(); }

AudioSource::~AudioSource() {
    if (streamOwner == this) {
        if (deviceOpen) Mix_HaltMusic();
        streamOwner = nullptr;
    }
    // The channel falls silent before its number is freed, so the next source to take it does not
    // inherit the sound.
    if (deviceOpen && playing_) Mix_HaltChannel(channel_);
    if (channel_ >= 0 && static_cast<std::size_t>(channel_) < channelInUse.size()) channelInUse[static_cast<std::size_t>(channel_)] = false;
}

// A path that fails to load leaves the clip empty, so the next call tries again. The source counts
// as playing even when nothing can sound.
void AudioSource::Play() {
    if (!clip_ && !clipPath_.empty()) clip_ = stream ? AudioClip::Stream(clipPath_) : AudioClip::Load(clipPath_);
    playing_ = true;
    paused_ = false;
    if (!deviceOpen || !clip_) return;
    if (clip_->IsStream()) {
        // The mixer has one stream: taking it stops whichever source had it.
        streamOwner = this;
        Mix_VolumeMusic(static_cast<int>(volume_ * MIX_MAX_VOLUME));
        // The two mixer calls count differently: music takes the number of plays, so 1 is once,
        // while a channel takes the extra repeats, so 0 is once. For both, -1 repeats without end.
        Mix_PlayMusic(clip_->Music(), loop ? -1 : 1);
        return;
    }
    Mix_Volume(channel_, static_cast<int>(volume_ * MIX_MAX_VOLUME));
    Mix_PlayChannel(channel_, clip_->Chunk(), loop ? -1 : 0);
}

void AudioSource::Pause() {
    if (!playing_) return;
    paused_ = true;
    if (!deviceOpen) return;
    if (OwnsStream()) Mix_PauseMusic();
    else if (!clip_ || !clip_->IsStream()) Mix_Pause(channel_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (!deviceOpen) return;
    if (OwnsStream()) Mix_ResumeMusic();
    else if (!clip_ || !clip_->IsStream()) Mix_Resume(channel_);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    if (!deviceOpen) return;
    if (OwnsStream()) {
        Mix_HaltMusic();
        streamOwner = nullptr;
    } else if (!clip_ || !clip_->IsStream()) {
        Mix_HaltChannel(channel_);
    }
}

bool AudioSource::IsPlaying() const {
    if (!playing_) return false;
    // With no device or clip there is no end to detect, so the source counts as playing until
    // Stop.
    if (!deviceOpen || !clip_) return playing_;
    // A clip that is not looped ends by itself; a stream another source took has ended too.
    if (clip_->IsStream()) return OwnsStream() && (paused_ || Mix_PlayingMusic() != 0);
    return paused_ || Mix_Playing(channel_) != 0;
}

// The clamped value is kept without a device too, and Play applies it later. With the mixer's
// maximum of 128, a volume of 0.5 becomes 64.
void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!deviceOpen) return;
    if (OwnsStream()) Mix_VolumeMusic(static_cast<int>(volume_ * MIX_MAX_VOLUME));
    else if (!clip_ || !clip_->IsStream()) Mix_Volume(channel_, static_cast<int>(volume_ * MIX_MAX_VOLUME));
}

}  // namespace pelloria
