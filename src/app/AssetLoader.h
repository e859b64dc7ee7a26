#pragma once
// Loads the game data tables and the six asset groups at start, with progress, and answers the
// game's look-ups of sprites, atlases and other assets by name.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "data/Enums.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/reactive/Subscription.h"

namespace pelloria {

class Sprite;
class TextureAtlas;

class AssetLoader : public Singleton<AssetLoader> {
public:
    static constexpr int kHighDefinitionMemoryMb = 2816;
    static constexpr const char* kTemplateLabel = "templates";
    static constexpr const char* kTableLabel = "tables";
    // Loading's share of each frame at start: a third of a frame at 60 Hz.
    static constexpr std::chrono::milliseconds kLoadTimePerFrame{5};

    void Initialize(std::function<void()> onLoadCompleted);
    bool IsInitialized() const { return isInitialized; }
    // 0..1 over every asset of the start-up loads.
    float Progress() const;

    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& assetName) const;

    // Sprite look-ups may read an atlas that was left for later (so they are not const).
    const Sprite* GetBackgroundIconSprite(const std::string& spriteName);
    const Sprite* GetBackgroundImageSprite(const std::string& spriteName);
    const Sprite* GetBackgroundObjectSprite(const std::string& spriteName);
    const Sprite* GetCharacterIconSprite(const std::string& spriteName);
    const Sprite* GetUISprite(const std::string& spriteName);
    // The large picture of a currency, as rewards and prizes show it.
    const Sprite* GetMoneySprite(MoneyType type);
    const Sprite* GetSprite(const std::string& atlasName, const std::string& spriteName);

    void RequestLateBindingAtlas(const std::string& atlasName, const std::function<void(std::shared_ptr<TextureAtlas>)>& callback);

    // The six group labels for a device with this much memory.
    static std::vector<std::string> GroupLabels(int systemRamMb);
    // The label of the character rig's atlas for such a device: the atlas is taken when the first
    // figure asks for it.
    static std::string CharacterLabel(int systemRamMb);
    // The memory size used for the choice (SDL_GetSystemRAM, or PELLORIA_SYSTEM_RAM_MB).
    static int SystemRamMb();
    static void SetSystemRamOverride(std::optional<int> mb) { ramOverride = mb; }

    // Data errors met while loading tables ("table line N column C: cause").
    const std::vector<std::string>& TableErrors() const { return tableErrors_; }
    // The start read and validated every table already (a broken one stopped it there), so
    // Initialize leaves the tables as they are.
    static void TablesReadAtStart() { tablesReadAtStart = true; }

    void Update(float dt) override;
    void OnDestroy() override;
    std::string TypeName() const override { return "AssetLoader"; }

private:
    void Store(std::shared_ptr<Asset> asset);
    void Complete();

    bool isInitialized = false;
    bool loading_ = false;
    std::function<void()> onLoadCompleted;
    std::map<std::string, std::shared_ptr<Asset>> loadedAssets;
    std::unique_ptr<LabelLoad> tables_;
    std::vector<std::unique_ptr<LabelLoad>> groups_;
    int completedLabels_ = 0;
    bool tablesDone_ = false;
    std::size_t tableCount_ = 0;
    std::vector<std::string> tableErrors_;
    std::set<std::string> lateBindingTried_;
    // The interface's sprites and the character rig's atlases come from this loader while it lives.
    Subscription sprites_, lateAtlases_, characterAtlases_;
    static inline std::optional<int> ramOverride;
    static inline bool tablesReadAtStart = false;
};

template <>
std::shared_ptr<TextureAtlas> AssetLoader::GetAsset<TextureAtlas>(const std::string& assetName) const;
template <>
std::shared_ptr<TextAsset> AssetLoader::GetAsset<TextAsset>(const std::string& assetName) const;
template <>
std::shared_ptr<Asset> AssetLoader::GetAsset<Asset>(const std::string& assetName) const;

}  // namespace pelloria
