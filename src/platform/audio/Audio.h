#pragma once
// Sound on SDL_mixer: the device, clips decoded from OGG files, and sources with volume, play,
// pause and stop. Each source owns one mixer channel, so music tracks can cross-fade.
#include <memory>
#include <string>

struct Mix_Chunk;

namespace pelloria {

class AudioDevice {
public:
    // Opens the audio device; false (logged) when there is none, and every source is then silent.
    static bool Open();
    static void Close();
    static bool IsOpen();
};

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    // Decodes the file; none (logged with the path and cause) when it cannot.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    const std::string& Path() const { return path_; }
    Mix_Chunk* Chunk() const { return chunk_; }

private:
    AudioClip() = default;
    std::string path_;
    Mix_Chunk* chunk_ = nullptr;
};

class AudioSource {
public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    // A clip loaded the first time the source plays (music is decoded only when needed).
    void SetClipPath(std::string path) { clipPath_ = std::move(path); }
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    bool loop = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Playing or paused: the track is under way.
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    int Channel() const { return channel_; }

private:
    std::shared_ptr<AudioClip> clip_;
    std::string clipPath_;
    int channel_ = -1;
    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace pelloria
