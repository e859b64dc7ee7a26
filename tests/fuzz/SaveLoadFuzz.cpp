// libFuzzer target: SaveData::Load over damaged stored values. The input is cut at '\x1f' into
// values for the store's keys (the block both raw and enciphered under the game's key, so its JSON
// reader is reached too); after Load a few operations run on whatever state Load produced. Load must
// never crash, throw or leave a key it could not read un-copied. Built by scripts/fuzz-save.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "save/SaveData.h"
#include "save/SaveJson.h"

namespace {

using namespace pelloria;

const char* const kKeys[] = {
    "EncryptedData", "Option",        "PlayerName",         "LastAttendanceDate", "LastFreeGachaDate",
    "LastDailyMissionDate", "MissionProgress", "EpisodeClearGrades", "ItemExtraCount", "NewPartsItems",
    "BackgroundSlotIndices", "Background1", "Background2", "Character0", "Character1",
    "Character2", "Studio", "CharacterSlotNum", "MainCharacterSlotId", "LastEpisodeId",
};

struct World {
    std::string dir;
    std::unique_ptr<Preferences> prefs;
    SaveSettings settings;
};

World& TheWorld() {
    static World* world = [] {
        auto* w = new World;
        const std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        std::string pattern = (base / "pelloria-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        w->dir = pattern;
        w->prefs = Preferences::Open(w->dir);
        auto settings = SaveSettings::Load();
        if (!w->prefs || !settings) std::abort();
        w->settings = *settings;
        Log::SetMinimumLevel(LogLevel::Error);
        Log::StartCapture();  // keep the fuzzer's output readable
        PartsData::LoadData("1001,Top,None,B,B,B,B,B,None,None,None,None,None,None,0,0,0,0,None,0,0,0,top,t,i\n");
        ColorVariationData::LoadData("5001,1001,v,0,FF0000,FF0000,FF0000,FF0000,FF0000,FF0000,Red\n");
        return w;
    }();
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = TheWorld();
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The readers on their own, over the whole input.
    (void)SaveJson::ParseCharacter(input);
    (void)SaveJson::ParseBackground(input);
    (void)SaveJson::ParseGradeMap(input);
    (void)SaveJson::ParseDateMap(input);
    (void)SaveCipher(w.settings.encryptionKey).Decrypt(input);

    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= input.size() && pieces.size() < 2 * std::size(kKeys); ++i) {
        if (i == input.size() || input[i] == '\x1f') {
            pieces.push_back(input.substr(start, i - start));
            start = i + 1;
        }
    }
    w.prefs->DeleteAll();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string key = kKeys[i % std::size(kKeys)];
        std::string_view piece = pieces[i];
        // A piece starting with '#' is stored as an integer; '!' before the block enciphers the rest.
        if (!piece.empty() && piece[0] == '#') {
            w.prefs->SetInt(key, std::atoi(std::string(piece.substr(1)).c_str()));
        } else if (key == "EncryptedData" && !piece.empty() && piece[0] == '!') {
            w.prefs->SetString(key, SaveCipher(w.settings.encryptionKey).Encrypt(piece.substr(1)));
        } else {
            w.prefs->SetString(key, piece);
        }
    }
    if (!w.prefs->Save()) std::abort();

    {
        SaveData save(*w.prefs, w.dir, w.settings);
        save.Load();
        for (const auto& damaged : save.DamagedValues()) {
            if (!w.prefs->HasKey(damaged.key + ".damaged")) std::abort();  // damage must be kept aside
        }
        save.Credit(MoneyType::Clover, 1);
        save.PurchaseItem(1001, true);
        save.SaveBackgroundSlot(SaveData::Background{});
        (void)save.GetMainCharacter();
        (void)save.StudioBackgroundSlotId();
        (void)save.IsMissionCompleted(1);
    }
    (void)Log::StopCapture();
    Log::StartCapture();
    return 0;
}
