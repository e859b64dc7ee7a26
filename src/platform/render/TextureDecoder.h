#pragma once
// A few worker threads that turn page files into pixels ready for upload, so the frame loop only
// uploads. A job that no worker has started yet is run by whoever waits for it, so waiting never
// stands behind a queue of pages that are not needed now.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/render/Image.h"

namespace pelloria {

// What a worker hands to the upload: RGBA8 rows from the top, or the blocks of a compressed format.
struct TexturePixels {
    int width = 0;
    int height = 0;
    unsigned int compressedFormat = 0;  // GL internal format of `blocks`; 0: the pixels are in `rgba`
    Image rgba;
    std::vector<std::uint8_t> blocks;
};

class TextureDecoder {
public:
    using Decode = std::function<std::optional<TexturePixels>()>;

    struct Job {
        Decode decode;
        enum class State { Queued, Running, Done } state = State::Queued;
        std::optional<TexturePixels> result;
    };

    static TextureDecoder& Instance();
    TextureDecoder();
    ~TextureDecoder();

    // Queues the decode; the workers start with the first job.
    std::shared_ptr<Job> Submit(Decode decode);
    // The job's pixels, decoding them here when no worker has begun; the job is spent afterwards.
    std::optional<TexturePixels> Take(const std::shared_ptr<Job>& job);
    // Drops queued jobs (their waiters decode them) and joins the workers: the end of a run. A later
    // Submit starts new ones.
    void Shutdown();

private:
    void Work();
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace pelloria
