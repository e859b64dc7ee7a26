#pragma once
// The asset catalogue (assets/catalog.json): addresses and labels mapped to files, loaded by
// label a few assets per frame so that loading shows progress. Atlas pages are read when they are
// first drawn, on decoding workers.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/render/TextureAtlas.h"

namespace pelloria {

struct TemplateData;

// Where atlas pages are read from: the PNG, LZ4-packed RGBA8, or LZ4-packed BC3 blocks.
enum class PageFormat { Png, Rgba, Bc3 };

struct CatalogEntry {
    std::string address;
    std::string type;  // "text", "atlas", "template", "scene", "audio", "image", "font", "skeleton"
    std::string file;  // relative to the asset folder
    std::vector<std::string> labels;
    // Not read with its label at start but when first asked for (the full-screen background
    // pictures: hundreds of megabytes of textures that the menus never show).
    bool deferred = false;
};

// What a loaded asset holds.
struct TextAsset {
    std::string name;
    std::string text;
};
struct Asset {
    std::string name;
    std::string type;
    std::shared_ptr<TextAsset> text;
    std::shared_ptr<TextureAtlas> atlas;
    const TemplateData* templateData = nullptr;  // owned by the template registry
    std::string path;                           // absolute file path (audio, images, skeletons)
};

class AssetCatalog {
public:
    static AssetCatalog& Instance();

    // Reads the catalogue; false with `error` = "file: cause" when it is malformed.
    [[nodiscard]] bool Load(const std::string& assetDir, std::string& error);
    const std::string& AssetDir() const { return assetDir_; }
    std::string PathOf(const CatalogEntry& e) const { return assetDir_ + "/" + e.file; }
    std::string PathOf(std::string_view relative) const { return assetDir_ + "/" + std::string(relative); }

    const CatalogEntry* Find(std::string_view address) const;
    std::vector<const CatalogEntry*> WithLabel(std::string_view label) const;
    bool HasLabel(std::string_view label) const { return !WithLabel(label).empty(); }

    // Loads one entry now (text, atlas, template...). None, logged once, when the file is bad.
    std::shared_ptr<Asset> LoadEntry(const CatalogEntry& entry);

    // Waits for the page decodes still running (shutdown, tests).
    void CancelPrefetch();

    // The page format this context loads fastest (PELLORIA_PAGE_FORMAT=png|rgba|bc3 forces one).
    static PageFormat ChosenPageFormat();
    // The texture of one atlas page: deferred, so that its pixels are decoded on a worker when it is
    // first drawn, when its size is written.
    static std::shared_ptr<Texture> LoadPage(const std::filesystem::path& folder, const TextureAtlas::PageEntry& page,
                                             PageFormat format);

private:
    std::string assetDir_;
    std::vector<CatalogEntry> entries_;
};

// A label being loaded a few assets per frame. Each asset is handed to `onAsset` as it arrives.
class LabelLoad {
public:
    // `skip` (optional) leaves out entries that are already loaded elsewhere.
    LabelLoad(std::string label, std::function<void(std::shared_ptr<Asset>)> onAsset,
              std::function<bool(const CatalogEntry&)> skip = nullptr);
    // Loads up to `budget` more assets; true once everything is loaded.
    bool Step(int budget);
    bool IsDone() const { return next_ >= entries_.size(); }
    float Progress() const { return entries_.empty() ? 1.0f : static_cast<float>(next_) / static_cast<float>(entries_.size()); }
    std::size_t Count() const { return entries_.size(); }
    const std::string& Label() const { return label_; }

private:
    std::string label_;
    std::vector<const CatalogEntry*> entries_;
    std::size_t next_ = 0;
    std::function<void(std::shared_ptr<Asset>)> onAsset_;
    std::function<bool(const CatalogEntry&)> skip_;
};

}  // namespace pelloria
