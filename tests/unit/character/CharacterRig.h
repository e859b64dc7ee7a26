#pragma once
// The small test rig of the character tests: a skeleton with every slot the part naming uses, an
// atlas whose page is painted here (plain greys for images, red masks), and small tables.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GlTestContext.h"
#include "character/Character.h"
#include "character/CharacterAssets.h"
#include "character/CharacterMaterial.h"
#include "character/ColorVariationManager.h"
#include "character/SkeletonAnimation.h"
#include "data/BoutiqueSetData.h"
#include "data/ColorVariationData.h"
#include "data/ExpressionData.h"
#include "data/NpcBaseData.h"
#include "data/NpcCostumeData.h"
#include "data/NpcFacialData.h"
#include "data/PartsData.h"
#include "data/PoseData.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/Element.h"
#include "platform/skeleton/Skeleton.h"

namespace pelloria::test {

inline std::string FixturePath(const std::string& name) {
    return std::string(PELLORIA_TEST_DIR) + "/unit/character/fixtures/" + name;
}

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tables are process-wide: tests on the test rig use the fixture tables, tests on the game's
// rig the game's own; each switch reloads them.
inline void LoadTables(const std::string& folder, int set) {
    static int loaded = 0;
    if (loaded == set) return;
    loaded = set;
    Log::StartCapture();
    PartsData::LoadData(ReadFile(folder + "/PartsData.csv"));
    ColorVariationData::LoadData(ReadFile(folder + "/ColorVariationData.csv"));
    BoutiqueSetData::LoadData(ReadFile(folder + "/BoutiqueSetData.csv"));
    PoseData::LoadData(ReadFile(folder + "/PoseData.csv"));
    ExpressionData::LoadData(ReadFile(folder + "/ExpressionData.csv"));
    NpcBaseData::LoadData(ReadFile(folder + "/NpcBaseData.csv"));
    NpcCostumeData::LoadData(ReadFile(folder + "/NpcCostumeData.csv"));
    NpcFacialData::LoadData(ReadFile(folder + "/NpcFacialData.csv"));
    const std::string log = Log::StopCapture();
    EXPECT_GT(PartsData::Size(), 0) << log;
    ColorVariationManager::Instance().Initialize();
}

inline void LoadCharacterTables() { LoadTables(FixturePath(""), 1); }
inline void LoadGameTables() { LoadTables(std::string(PELLORIA_ASSET_DIR) + "/tables", 2); }

// The page: images in greys with a darker rim so shapes show, "_base" masks fully red (channel 1
// everywhere), "_sub" masks red in their lower half (channel 2 there).
inline Image PaintTestPage(const nlohmann::json& atlas) {
    Image page(256, 256);
    for (const auto& r : atlas["regions"]) {
        const std::string name = r["name"];
        const int x0 = r["x"], y0 = r["y"], w = r["width"], h = r["height"];
        const bool base = name.ends_with("_base"), sub = name.ends_with("_sub");
        const bool body = name.starts_with("body_");
        const std::uint8_t grey = body ? 235 : static_cast<std::uint8_t>(150 + std::hash<std::string>{}(name) % 90);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Rgba8 c{grey, grey, grey, 255};
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1) c = {90, 90, 90, 255};
                if (base) c = {255, 0, 0, 255};
                if (sub) c = y >= h / 2 ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 0, 0};
                page.Set(x0 + x, y0 + y, c);
            }
        }
    }
    return page;
}

inline std::shared_ptr<const CharacterAssets> TestAssets() {
    static std::shared_ptr<const CharacterAssets> assets = [] {
        EXPECT_TRUE(Gl().Ok()) << Gl().Error();
        auto a = std::make_shared<CharacterAssets>();
        a->skeleton = SkeletonData::Load(FixturePath("rig.json"));
        EXPECT_TRUE(a->skeleton);
        const std::string json = ReadFixture("TestCharacter.json");
        const auto page = Texture::Create(PaintTestPage(nlohmann::json::parse(json)), "TestCharacter_0");
        std::shared_ptr<const TextureAtlas> atlas =
            TextureAtlas::Parse(json, "TestCharacter.json", [&](const std::string&) { return page; });
        EXPECT_TRUE(atlas);
        if (atlas) a->atlases.push_back(atlas);
        return std::shared_ptr<const CharacterAssets>(a);
    }();
    return assets;
}

// A figure with a character on one element, reset as on creation.
struct TestCharacter {
    std::unique_ptr<Element> element;
    SkeletonAnimation* figure = nullptr;
    Character* character = nullptr;

    explicit TestCharacter(std::shared_ptr<const CharacterAssets> assets = TestAssets()) {
        if (assets == TestAssets()) LoadCharacterTables();
        else LoadGameTables();
        element = std::make_unique<Element>("Character");
        figure = &element->AddComponent<SkeletonAnimation>(std::move(assets));
        character = &element->AddComponent<Character>();
    }

    Character& operator*() const { return *character; }
    Character* operator->() const { return character; }
    Skeleton& skeleton() const { return figure->GetSkeleton(); }

    // Name of the attachment the slot shows, "" for none.
    std::string Shown(const std::string& slot) const {
        const Slot* s = skeleton().FindSlot(slot);
        EXPECT_TRUE(s) << slot;
        return s && s->Attachment() ? s->Attachment()->name : "";
    }
    const CharacterMaterial* MaterialOf(const std::string& slot) const {
        return figure->Renderer().OverrideMaterial(skeleton().Data().FindSlotIndex(slot));
    }
    // Every slot that shows something, "slot=attachment" in draw order.
    std::vector<std::string> Showing() const {
        std::vector<std::string> out;
        for (const Slot& s : skeleton().Slots()) {
            if (s.Attachment()) out.push_back(s.Name() + "=" + s.Attachment()->name);
        }
        return out;
    }
};

}  // namespace pelloria::test
