#include "platform/render/TextureDecoder.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pelloria {

TextureDecoder& TextureDecoder::Instance() {
    static TextureDecoder decoder;
    return decoder;
}

TextureDecoder::TextureDecoder() {
#if defined(__GLIBC__)
    // Page buffers (megabytes each) are made on the workers and freed on the main thread once
    // uploaded. With glibc's sliding threshold they would soon come from the workers' arenas,
    // which keep them after the free; a fixed threshold maps each one and returns it whole.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

TextureDecoder::~TextureDecoder() { Shutdown(); }

std::shared_ptr<TextureDecoder::Job> TextureDecoder::Submit(Decode decode) {
    auto job = std::make_shared<Job>();
    job->decode = std::move(decode);
    std::lock_guard lock(mutex_);
    if (stopping_) return job;  // decoded by the waiter
    queue_.push_back(job);
    if (workers_.empty()) {
        // Four at most: beyond that the page files, not the cores, set the pace, and a small
        // device keeps a core for the frame loop.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const unsigned count = std::clamp(cores > 2 ? cores - 1 : 1u, 1u, 4u);
        for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
    return job;
}

void TextureDecoder::Work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            job->state = Job::State::Running;
        }
        auto result = job->decode();
        {
            std::lock_guard lock(mutex_);
            job->result = std::move(result);
            job->state = Job::State::Done;
            job->decode = nullptr;
        }
        done_.notify_all();
    }
}

std::optional<TexturePixels> TextureDecoder::Take(const std::shared_ptr<Job>& job) {
    if (!job) return std::nullopt;
    std::unique_lock lock(mutex_);
    if (job->state == Job::State::Queued) {
        if (auto it = std::find(queue_.begin(), queue_.end(), job); it != queue_.end()) queue_.erase(it);
        job->state = Job::State::Running;
        Decode decode = std::move(job->decode);
        lock.unlock();
        return decode ? decode() : std::nullopt;
    }
    done_.wait(lock, [&] { return job->state == Job::State::Done; });
    return std::move(job->result);
}

void TextureDecoder::Shutdown() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
        workers.swap(workers_);
    }
    wake_.notify_all();
    for (auto& w : workers) w.join();
    std::lock_guard lock(mutex_);
    // A new run in the same process (tests) gets fresh workers.
    stopping_ = false;
}

}  // namespace pelloria
