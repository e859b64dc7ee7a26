#include "platform/assets/AssetCatalog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"
#include "platform/scene/Template.h"

namespace pelloria {

// Page pictures being decoded, by absolute path. A few threads share a queue so the decodes do not
// crowd out the frame loop on a small device.
struct AssetCatalog::Prefetch {
    std::mutex mutex;
    std::vector<std::string> queue;
    std::map<std::string, std::future<std::optional<Image>>> pending;
    std::map<std::string, std::shared_ptr<std::promise<std::optional<Image>>>> promises;
    std::vector<std::thread> workers;
    // Decoded pictures not yet taken; a worker waits while this many are held, so memory stays flat.
    static constexpr int kMaxHeld = 2;
    int held = 0;
    bool stopping = false;
    std::condition_variable roomFree;
    ~Prefetch() {
        {
            std::lock_guard lock(mutex);
            queue.clear();
            stopping = true;
        }
        roomFree.notify_all();
        for (auto& w : workers) w.join();
        for (auto& [path, p] : promises) {
            // Anything never decoded resolves to "not prefetched": the loader then decodes it itself.
            try {
                p->set_value(std::nullopt);
            } catch (const std::future_error&) {
            }
        }
    }
    void Work() {
        for (;;) {
            std::string path;
            std::shared_ptr<std::promise<std::optional<Image>>> promise;
            {
                std::unique_lock lock(mutex);
                roomFree.wait(lock, [this] { return stopping || queue.empty() || held < kMaxHeld; });
                if (stopping || queue.empty()) return;
                path = queue.back();
                queue.pop_back();
                promise = promises[path];
                ++held;
            }
            auto image = Image::LoadPng(path);
            promise->set_value(std::move(image));
        }
    }
    // The decoded picture, waiting for its decode when it is under way; none when never queued.
    std::optional<Image> Take(const std::string& path) {
        std::future<std::optional<Image>> f;
        {
            std::lock_guard lock(mutex);
            auto it = pending.find(path);
            if (it == pending.end()) return std::nullopt;
            // Still queued: decode it here instead of waiting behind the others.
            if (auto q = std::find(queue.begin(), queue.end(), path); q != queue.end()) {
                queue.erase(q);
                pending.erase(it);
                promises[path]->set_value(std::nullopt);
                promises.erase(path);
                return std::nullopt;
            }
            f = std::move(it->second);
            pending.erase(it);
        }
        auto image = f.get();  // moved out: the decoded picture is held only by the caller now
        {
            std::lock_guard lock(mutex);
            --held;
            promises.erase(path);
        }
        roomFree.notify_one();
        return image;
    }
};

void AssetCatalog::PrefetchAtlasPages(const std::vector<std::string>& labels) {
    if (!prefetch_) prefetch_ = std::make_shared<Prefetch>();
    Prefetch& p = *prefetch_;
    std::vector<std::string> paths;
    for (const std::string& label : labels) {
        for (const CatalogEntry* e : WithLabel(label)) {
            if (e->type != "atlas" || e->deferred) continue;
            auto j = nlohmann::json::parse(ReadTextFile(PathOf(*e)).value_or(""), nullptr, false);
            if (j.is_discarded() || !j.contains("pages") || !j["pages"].is_array()) continue;
            const auto folder = std::filesystem::path(PathOf(*e)).parent_path();
            for (const auto& page : j["pages"])
                if (page.is_object() && page.contains("file") && page["file"].is_string())
                    paths.push_back((folder / page["file"].get<std::string>()).lexically_normal().string());
        }
    }
    {
        std::lock_guard lock(p.mutex);
        // Decoded last-in first-out: queue in reverse so the first label's pages come first.
        for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
            if (p.pending.count(*it)) continue;
            auto promise = std::make_shared<std::promise<std::optional<Image>>>();
            p.pending[*it] = promise->get_future();
            p.promises[*it] = promise;
            p.queue.push_back(*it);
        }
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned wanted = std::min(cores > 2 ? cores - 1 : 2u, 4u);
    for (unsigned i = 0; i < wanted; ++i) p.workers.emplace_back([&p] { p.Work(); });
}

void AssetCatalog::CancelPrefetch() { prefetch_.reset(); }

AssetCatalog& AssetCatalog::Instance() {
    static AssetCatalog catalog;
    return catalog;
}

bool AssetCatalog::Load(const std::string& assetDir, std::string& error) {
    assetDir_ = assetDir;
    entries_.clear();
    const std::string file = assetDir + "/catalog.json";
    const auto text = ReadTextFile(file);
    if (!text) {
        error = file + ": cannot be read";
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        error = file + ": malformed JSON";
        return false;
    }
    if (!j.is_object() || !j.contains("entries") || !j["entries"].is_array()) {
        error = file + ": expected an object with an \"entries\" array";
        return false;
    }
    int index = 0;
    for (const auto& e : j["entries"]) {
        ++index;
        if (!e.is_object() || !e.contains("address") || !e.contains("file") || !e.contains("type") ||
            !e["address"].is_string() || !e["file"].is_string() || !e["type"].is_string()) {
            error = file + ": entry " + std::to_string(index) + " needs string \"address\", \"type\" and \"file\"";
            return false;
        }
        CatalogEntry ce{e["address"].get<std::string>(), e["type"].get<std::string>(), e["file"].get<std::string>(), {}};
        ce.deferred = e.value("deferred", false);
        if (auto l = e.find("labels"); l != e.end() && l->is_array())
            for (auto& x : *l)
                if (x.is_string()) ce.labels.push_back(x.get<std::string>());
        entries_.push_back(std::move(ce));
    }
    return true;
}

const CatalogEntry* AssetCatalog::Find(std::string_view address) const {
    for (auto& e : entries_)
        if (e.address == address) return &e;
    return nullptr;
}

std::vector<const CatalogEntry*> AssetCatalog::WithLabel(std::string_view label) const {
    std::vector<const CatalogEntry*> out;
    for (auto& e : entries_)
        if (std::find(e.labels.begin(), e.labels.end(), label) != e.labels.end()) out.push_back(&e);
    return out;
}

std::shared_ptr<Asset> AssetCatalog::LoadEntry(const CatalogEntry& entry) {
    auto asset = std::make_shared<Asset>();
    asset->name = entry.address;
    asset->type = entry.type;
    asset->path = PathOf(entry);
    if (entry.type == "text") {
        auto text = ReadTextFile(asset->path);
        if (!text) {
            Log::WarningOnce("AssetCatalog: cannot read " + asset->path);
            return nullptr;
        }
        asset->text = std::make_shared<TextAsset>(TextAsset{entry.address, std::move(*text)});
    } else if (entry.type == "atlas") {
        const auto text = ReadTextFile(asset->path);
        if (!text) {
            Log::Error(asset->path + ": cannot open atlas file");
            return nullptr;
        }
        const auto folder = std::filesystem::path(asset->path).parent_path();
        asset->atlas = TextureAtlas::Parse(*text, asset->path, [&](const std::string& file) -> std::shared_ptr<Texture> {
            const std::string path = (folder / file).lexically_normal().string();
            // A page decoded ahead by the workers is only uploaded; any other is decoded now.
            auto image = prefetch_ ? prefetch_->Take(path) : std::nullopt;
            if (!image) image = Image::LoadPng(path);
            if (!image) return nullptr;
            return Texture::Create(*image, file);
        });
        if (!asset->atlas) return nullptr;
    } else if (entry.type == "template" || entry.type == "scene") {
        std::string error;
        auto data = ParseTemplate(entry.address, asset->path, error);
        if (!data) {
            Log::Error("AssetCatalog: " + error);
            return nullptr;
        }
        Templates::Instance().Add(std::move(*data));
        asset->templateData = Templates::Instance().Find(entry.address);
    }
    return asset;
}

LabelLoad::LabelLoad(std::string label, std::function<void(std::shared_ptr<Asset>)> onAsset,
                     std::function<bool(const CatalogEntry&)> skip)
    : label_(std::move(label)),
      entries_(AssetCatalog::Instance().WithLabel(label_)),
      onAsset_(std::move(onAsset)),
      skip_(std::move(skip)) {}

bool LabelLoad::Step(int budget) {
    while (budget-- > 0 && next_ < entries_.size()) {
        const CatalogEntry* e = entries_[next_++];
        if (e->deferred || (skip_ && skip_(*e))) continue;
        if (auto a = AssetCatalog::Instance().LoadEntry(*e); a && onAsset_) onAsset_(std::move(a));
    }
    return IsDone();
}

}  // namespace pelloria
