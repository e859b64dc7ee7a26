/*
 * Reads the JSON list of assets into memory, finds entries by address or label, and turns one
 * entry at a time into a loaded asset. A label load takes its entries when it is made, then walks
 * them within a budget per step and hands each loaded asset to its callback. Atlas entries fetch
 * their pages through a loader that prefers a packed copy and falls back to the PNG. Lookups
 * return pointers into the entry list, so the list has to be read first and must not be read again
 * while such pointers are in use.
 */
#include "platform/assets/AssetCatalog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/PackedPage.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"
#include "platform/scene/Template.h"

namespace pelloria {

namespace {

// What the pages are read from: the packed copy that loads fastest on this context, else the PNG.
PageFormat FormatFromEnvironment(PageFormat fallback) {
    // A forced format compares them on one machine (benchmarks) or pins the look (golden pictures).
    const char* forced = std::getenv("PELLORIA_PAGE_FORMAT");
    if (!forced) return fallback;
    const std::string f = forced;
    if (f == "png") return PageFormat::Png;
    if (f == "rgba") return PageFormat::Rgba;
    if (f == "bc3") return PageFormat::Bc3;
    // An unknown value is ignored, and case matters: "BC3" gives the fallback, "bc3" forces the
    // format.
    return fallback;
}

}  // namespace

PageFormat AssetCatalog::ChosenPageFormat() {
    // BC3 only where the driver keeps the blocks: a quarter of the memory and upload of RGBA8.
    // Drivers that unpack a format on upload (ETC2 and ASTC on desktop Mesa) are slower than RGBA8.
    const bool bc3 = Texture::HasExtension("GL_EXT_texture_compression_s3tc");
    PageFormat format = FormatFromEnvironment(bc3 ? PageFormat::Bc3 : PageFormat::Rgba);
    // Even a forced BC3 needs the extension; without it the page comes from the RGBA copy, not the
    // PNG.
    if (format == PageFormat::Bc3 && !bc3) format = PageFormat::Rgba;
    return format;
}

// Gives a deferred texture when the page's size is known, else one made at once, or null when no
// copy can be read. The three lambdas hold copies of the paths, because a deferred decode runs
// after this call and its arguments are gone.
std::shared_ptr<Texture> AssetCatalog::LoadPage(const std::filesystem::path& folder, const TextureAtlas::PageEntry& page,
                                                PageFormat format) {
    const std::string png = (folder / page.file).lexically_normal().string();
    std::string packed;
    // A page without a BC3 copy drops to its RGBA copy under the same format. The path stays empty
    // when PNG was chosen or no fitting copy is listed, and an empty path sends the decode to the
    // PNG.
    if (format == PageFormat::Bc3 && page.packed.count("bc3")) packed = (folder / page.packed.at("bc3")).lexically_normal().string();
    else if (format != PageFormat::Png && page.packed.count("rgba"))
        packed = (folder / page.packed.at("rgba")).lexically_normal().string();
    auto readPng = [png]() -> std::optional<TexturePixels> {
        auto image = Image::LoadPng(png);
        if (!image) return std::nullopt;
        TexturePixels pixels;
        pixels.width = image->Width();
        pixels.height = image->Height();
        pixels.rgba = std::move(*image);
        return pixels;
    };
    auto decode = [packed, readPng]() -> std::optional<TexturePixels> {
        if (!packed.empty())
            if (auto pixels = LoadPackedPage(packed)) return pixels;
        // The PNG is always there: the packed copies only make loading faster.
        return readPng();
    };
    // Read-backs of a compressed page (a thumbnail cut from it) take the RGBA copy when there is one.
    std::string rgba;
    if (page.packed.count("rgba")) rgba = (folder / page.packed.at("rgba")).lexically_normal().string();
    // Accepts the packed copy only if it holds plain pixels, since a reader of single pixels
    // cannot use compressed blocks.
    auto readBack = [rgba, readPng]() -> std::optional<TexturePixels> {
        if (!rgba.empty())
            if (auto pixels = LoadPackedPage(rgba); pixels && pixels->compressedFormat == 0) return pixels;
        return readPng();
    };
    // Without a written size the page has to be read now, to cut its regions.
    if (page.width <= 0 || page.height <= 0) {
        // Runs the same decode on the calling thread, so this page costs its full reading time
        // here.
        auto pixels = decode();
        return pixels ? Texture::Create(*pixels, page.file) : nullptr;
    }
    return Texture::CreateDeferred(page.width, page.height, page.file, std::move(decode), std::move(readBack));
}

void AssetCatalog::CancelPrefetch() { TextureDecoder::Instance().Shutdown(); }

AssetCatalog& AssetCatalog::Instance() {
    static AssetCatalog catalog;
    return catalog;
}

// The folder and the old entries are replaced before the file is read. After a failure the list is
// empty or holds the entries ahead of the bad one: if the third is malformed, two remain. Pointers
// from earlier lookups are invalid either way.
bool AssetCatalog::Load(const std::string& assetDir, std::string& error) {
    assetDir_ = assetDir;
    entries_.clear();
    const std::string file = assetDir + "/catalog.json";
    const auto text = ReadTextFile(file);
    if (!text) {
        error = file + ": cannot be read";
        return false;
    }
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value to
    // be tested.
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
        // Counted before the checks, so that the message numbers entries from one.
        ++index;
        if (!e.is_object() || !e.contains("address") || !e.contains("file") || !e.contains("type") ||
            !e["address"].is_string() || !e["file"].is_string() || !e["type"].is_string()) {
            error = file + ": entry " + std::to_string(index) + " needs string \"address\", \"type\" and \"file\"";
            return false;
        }
        CatalogEntry ce{e["address"].get<std::string>(), e["type"].get<std::string>(), e["file"].get<std::string>(), {}};
        ce.deferred = e.value("deferred", false);
        // Labels are optional, and those that are not strings are dropped. An entry without labels
        // can be found only by its address.
        if (auto l = e.find("labels"); l != e.end() && l->is_array())
            for (auto& x : *l)
                if (x.is_string()) ce.labels.push_back(x.get<std::string>());
        entries_.push_back(std::move(ce));
    }
    return true;
}

// Searches in file order, so the first of two entries with the same address wins.
const CatalogEntry* AssetCatalog::Find(std::string_view address) const {
    for (auto& e : entries_)
        if (e.address == address) return &e;
    return nullptr;
}

// Keeps the file's order, which is also the order a label load follows. An entry that repeats a
// label is still returned once.
std::vector<const CatalogEntry*> AssetCatalog::WithLabel(std::string_view label) const {
    std::vector<const CatalogEntry*> out;
    for (auto& e : entries_)
        if (std::find(e.labels.begin(), e.labels.end(), label) != e.labels.end()) out.push_back(&e);
    return out;
}

// Only text, atlas, template and scene entries are read here. Any other type, such as "audio",
// succeeds with just its name, type and path, without a check that the file exists.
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
        // Chosen once per atlas, so its pages all ask for the same format.
        const PageFormat format = ChosenPageFormat();
        asset->atlas = TextureAtlas::Parse(*text, asset->path, TextureAtlas::PageEntryLoader([&](const TextureAtlas::PageEntry& page) {
            return LoadPage(folder, page, format);
        }));
        if (!asset->atlas) return nullptr;
    } else if (entry.type == "template" || entry.type == "scene") {
        std::string error;
        auto data = ParseTemplate(entry.address, asset->path, error);
        if (!data) {
            Log::Error("AssetCatalog: " + error);
            return nullptr;
        }
        // The registry takes the data over, so the asset's pointer has to be looked up there; the
        // local copy has been moved from.
        Templates::Instance().Add(std::move(*data));
        asset->templateData = Templates::Instance().Find(entry.address);
    }
    return asset;
}

// The entries are looked up with the member label_, because the parameter has been moved from by
// then. This relies on label_ being declared before entries_.
LabelLoad::LabelLoad(std::string label, std::function<void(std::shared_ptr<Asset>)> onAsset,
                     std::function<bool(const CatalogEntry&)> skip)
    : label_(std::move(label)),
      entries_(AssetCatalog::Instance().WithLabel(label_)),
      onAsset_(std::move(onAsset)),
      skip_(std::move(skip)) {}

// Deferred and skipped entries use up budget and count as progress, and a failed load is passed
// over without a callback. With five entries and a budget of 2, next_ goes to 2, 4 and 5, and the
// third call returns true. An empty label is done at the first call.
bool LabelLoad::Step(int budget) {
    while (budget-- > 0 && next_ < entries_.size()) {
        const CatalogEntry* e = entries_[next_++];
        if (e->deferred || (skip_ && skip_(*e))) continue;
        if (auto a = AssetCatalog::Instance().LoadEntry(*e); a && onAsset_) onAsset_(std::move(a));
    }
    return IsDone();
}

}  // namespace pelloria
