#pragma once
// Sound on SDL_mixer: the device, clips decoded from OGG files, and sources with volume, play,
// pause and stop. A short sound is decoded whole and plays on the source's own mixer channel; a
// music track is streamed from its file while it plays, so a track of minutes costs neither the
// time to decode it nor the memory to hold it. One streamed source sounds at a time: the music
// fades one track out before the next comes in.
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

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
    // Opens the file to be decoded as it plays.
    static std::shared_ptr<AudioClip> Stream(const std::string& path);
    const std::string& Path() const { return path_; }
    Mix_Chunk* Chunk() const { return chunk_; }
    Mix_Music* Music() const { return music_; }
    bool IsStream() const { return music_ != nullptr; }

private:
    AudioClip() = default;
    std::string path_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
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
    // The clip of its path is streamed while it plays (music) instead of decoded whole.
    bool stream = false;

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
    bool OwnsStream() const;
    std::shared_ptr<AudioClip> clip_;
    std::string clipPath_;
    int channel_ = -1;
    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace pelloria
