#include "app/AssetLoader.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <set>

#include "character/CharacterAssets.h"
#include "character/ColorVariationManager.h"
#include "data/Tables.h"
#include "platform/render/TextureAtlas.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"

namespace pelloria {

int AssetLoader::SystemRamMb() {
    if (ramOverride) return *ramOverride;
    if (const char* env = std::getenv("PELLORIA_SYSTEM_RAM_MB")) return std::atoi(env);
    return SDL_GetSystemRAM();
}

std::vector<std::string> AssetLoader::GroupLabels(int systemRamMb) {
    const bool hd = systemRamMb >= kHighDefinitionMemoryMb;
    return {hd ? "backgroundIcons" : "backgroundIcons.sd",
            hd ? "backgroundImages" : "backgroundImages.sd",
            "backgroundObjects",
            hd ? "characterIcons" : "characterIcons.sd",
            kTemplateLabel,
            "ui"};
}

std::string AssetLoader::CharacterLabel(int systemRamMb) {
    return systemRamMb >= kHighDefinitionMemoryMb ? "character" : "character.sd";
}

void AssetLoader::Initialize(std::function<void()> completed) {
    onLoadCompleted = std::move(completed);
    Log::Info("AssetLoader Initializing...");
    loading_ = true;
    completedLabels_ = 0;
    tablesDone_ = false;
    tableErrors_.clear();
    tables_ = std::make_unique<LabelLoad>(
        kTableLabel,
        [this](std::shared_ptr<Asset> a) {
            if (!a->text) return;
            // The table logs its own data errors (table, line, column, cause); keep them for the checker.
            auto result = LoadTable(a->name, a->text->text);
            if (!result) tableErrors_.push_back(a->name + ": not a known table");
            else if (const TableError* problem = result->FirstProblem()) tableErrors_.push_back(problem->Message());
        },
        [](const CatalogEntry&) { return tablesReadAtStart; });
    tableCount_ = tables_->Count();
    groups_.clear();
    // Atlases load as their regions and page sizes; a page's pixels are decoded on the workers when
    // it is first drawn, so what the title and the menu never show costs nothing.
    for (const std::string& label : GroupLabels(SystemRamMb()))
        groups_.push_back(std::make_unique<LabelLoad>(
            label, [this](std::shared_ptr<Asset> a) { Store(std::move(a)); },
            // An atlas the title screen already asked for is not read twice.
            [this](const CatalogEntry& e) {
                return (e.type == "atlas" && loadedAssets.count(e.address) > 0) ||
                       (e.type == "template" && Templates::Instance().Find(e.address) != nullptr);
            }));
    sprites_ = SpriteLibrary::Sprites().Install(
        [this](const std::string& atlas, const std::string& name) { return GetSprite(atlas, name); });
    lateAtlases_ = SpriteLibrary::LateAtlases().Install(
        [this](const std::string& atlas) { RequestLateBindingAtlas(atlas, [](auto) {}); });
    // The rig's atlas comes through here too, its pages decoded when the figure is first drawn.
    characterAtlases_ = CharacterAssets::Atlases().Install([this](const std::string& name) {
        std::shared_ptr<const TextureAtlas> found = GetAsset<TextureAtlas>(name);
        if (!found) RequestLateBindingAtlas(name, [&](std::shared_ptr<TextureAtlas> a) { found = a; });
        return found;
    });
}

void AssetLoader::OnDestroy() {
    // Sprites and atlases are no longer found through a loader that is gone.
    sprites_.Dispose();
    lateAtlases_.Dispose();
    characterAtlases_.Dispose();
    Singleton<AssetLoader>::OnDestroy();
}

void AssetLoader::Store(std::shared_ptr<Asset> asset) {
    std::string name = asset->name;
    loadedAssets[name] = std::move(asset);
}

float AssetLoader::Progress() const {
    if (isInitialized) return 1.0f;
    // The tables' text is released once parsed: count them by the number noted at the start.
    std::size_t total = tableCount_, done = tablesDone_ ? tableCount_ : 0;
    if (tables_ && !tablesDone_) done += static_cast<std::size_t>(tables_->Progress() * static_cast<float>(tableCount_) + 0.5f);
    for (auto& g : groups_) {
        total += g->Count();
        done += static_cast<std::size_t>(g->Progress() * static_cast<float>(g->Count()) + 0.5f);
    }
    return total == 0 ? 0.0f : static_cast<float>(done) / static_cast<float>(total);
}

void AssetLoader::Update(float) {
    if (!loading_) return;
    // Assets from every load in turn while this frame's share of time lasts, so the start screen
    // keeps moving on a slow device and a fast one is not held back by a fixed count. Atlases cost
    // little here (their pages are read when first drawn); tables and templates are parsed.
    const auto deadline = std::chrono::steady_clock::now() + kLoadTimePerFrame;
    bool stepped = true;
    while (stepped) {
        stepped = false;
        if (tables_ && !tablesDone_) {
            stepped = true;
            if (tables_->Step(1)) {
                tablesDone_ = true;
                tables_.reset();  // the texts go; the parsed rows stay
            }
        }
        for (auto& g : groups_) {
            if (!g || g->IsDone()) continue;
            stepped = true;
            if (g->Step(1)) ++completedLabels_;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    if (tablesDone_ && completedLabels_ == static_cast<int>(groups_.size())) {
        // Labels with nothing in them count as loaded at once.
        Complete();
    }
}

void AssetLoader::Complete() {
    loading_ = false;
    // The colour-variation index is built from the tables before anyone may ask it.
    ColorVariationManager::Instance().Initialize();
    isInitialized = true;
    if (onLoadCompleted) {
        auto action = onLoadCompleted;
        action();
    }
}

template <>
std::shared_ptr<TextureAtlas> AssetLoader::GetAsset<TextureAtlas>(const std::string& assetName) const {
    auto it = loadedAssets.find(assetName);
    return it == loadedAssets.end() ? nullptr : it->second->atlas;
}

template <>
std::shared_ptr<TextAsset> AssetLoader::GetAsset<TextAsset>(const std::string& assetName) const {
    auto it = loadedAssets.find(assetName);
    return it == loadedAssets.end() ? nullptr : it->second->text;
}

template <>
std::shared_ptr<Asset> AssetLoader::GetAsset<Asset>(const std::string& assetName) const {
    auto it = loadedAssets.find(assetName);
    return it == loadedAssets.end() ? nullptr : it->second;
}

const Sprite* AssetLoader::GetSprite(const std::string& atlasName, const std::string& spriteName) {
    auto atlas = GetAsset<TextureAtlas>(atlasName);
    // An atlas left for later (or not loaded yet) is read when a sprite of it is first wanted.
    if (!atlas && isInitialized && !lateBindingTried_.count(atlasName)) {
        RequestLateBindingAtlas(atlasName, [](auto) {});
        atlas = GetAsset<TextureAtlas>(atlasName);
    }
    if (!atlas) return nullptr;
    const Sprite* s = atlas->Find(spriteName);
    if (!s) Log::WarningOnce("AssetLoader: no sprite \"" + spriteName + "\" in " + atlasName);
    return s;
}

const Sprite* AssetLoader::GetBackgroundIconSprite(const std::string& n) { return GetSprite("BackgroundIcons", n); }
const Sprite* AssetLoader::GetBackgroundImageSprite(const std::string& n) { return GetSprite("BackgroundImages", n); }
const Sprite* AssetLoader::GetBackgroundObjectSprite(const std::string& n) { return GetSprite("BackgroundObjects", n); }
const Sprite* AssetLoader::GetCharacterIconSprite(const std::string& n) { return GetSprite("CharacterIcons", n); }
const Sprite* AssetLoader::GetUISprite(const std::string& n) { return GetSprite("UISprites", n); }

const Sprite* AssetLoader::GetMoneySprite(MoneyType type) {
    switch (type) {
        case MoneyType::DyeingPotion: return GetUISprite("dye");
        case MoneyType::Clover: return GetUISprite("coin_large_01");
        case MoneyType::Cookie: break;
    }
    return GetUISprite("coin_large_02");
}

void AssetLoader::RequestLateBindingAtlas(const std::string& atlasName,
                                          const std::function<void(std::shared_ptr<TextureAtlas>)>& callback) {
    if (auto a = GetAsset<TextureAtlas>(atlasName)) {
        callback(a);
        return;
    }
    // The entry of the label this device loads (a ".sd" variant on a small device).
    const CatalogEntry* entry = nullptr;
    std::vector<std::string> labels = GroupLabels(SystemRamMb());
    labels.push_back(CharacterLabel(SystemRamMb()));
    for (const std::string& label : labels)
        for (const CatalogEntry* e : AssetCatalog::Instance().WithLabel(label))
            if (e->address == atlasName && !entry) entry = e;
    if (!entry) entry = AssetCatalog::Instance().Find(atlasName);
    if (const CatalogEntry* e = entry; e && !lateBindingTried_.count(atlasName)) {
        lateBindingTried_.insert(atlasName);
        if (auto asset = AssetCatalog::Instance().LoadEntry(*e)) {
            Store(asset);
            if (asset->atlas) callback(asset->atlas);
        }
    }
}

}  // namespace pelloria
