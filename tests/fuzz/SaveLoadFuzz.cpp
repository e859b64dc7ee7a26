// libFuzzer target: SaveData::Load over damaged stored values, and over a store whose file layer
// fails. The input's first three bytes pick a fault (none, failing reads, a full disk, failing
// syncs, another program's lock), after how many calls it starts and how many calls it lasts; the
// rest is cut at '\x1f' into values for the store's keys (the block both raw and enciphered under
// the game's key, so its JSON reader is reached too). After Load a few operations run on whatever
// state Load produced. Load must never crash or throw, never leave a key it could not parse
// un-copied, never commit to a store it could not read, keep every change whose commit failed, and
// commit it once the fault is gone. Built by scripts/fuzz-save.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FaultingVfs.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "save/SaveData.h"
#include "save/SaveJson.h"

namespace {

using namespace pelloria;
using pelloria::test::FaultingVfs;

const char* const kKeys[] = {
    "EncryptedData", "Option",        "PlayerName",         "LastAttendanceDate", "LastFreeGachaDate",
    "LastDailyMissionDate", "MissionProgress", "EpisodeClearGrades", "ItemExtraCount", "NewPartsItems",
    "BackgroundSlotIndices", "Background1", "Background2", "Character0", "Character1",
    "Character2", "Studio", "CharacterSlotNum", "MainCharacterSlotId", "LastEpisodeId",
};

struct World {
    std::string dir;
    // Registered before the store opens, so that every file of it goes through the faults.
    pelloria::test::FaultingVfs vfs;
    std::unique_ptr<Preferences> prefs;
    SaveSettings settings;
};

// What a repair leaves beside the store (the damaged copies) is removed between inputs.
void RemoveRepairLeftovers(const std::string& dir) {
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = f.path().filename().string();
        if (name.find(".damaged-") != std::string::npos || name.find(".recovering") != std::string::npos) {
            std::filesystem::remove(f.path(), ec);
        }
    }
}

World& TheWorld() {
    static World* world = [] {
        auto* w = new World;
        const std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        std::string pattern = (base / "pelloria-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        w->dir = pattern;
        w->vfs.faults.only = "prefs.db";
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
    if (size < 3) return 0;
    const int faultKind = data[0] % 5;
    const int faultAfter = data[1];
    const int faultTimes = data[2] == 0 ? -1 : data[2] % 8;
    const std::string_view input(reinterpret_cast<const char*>(data + 3), size - 3);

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

    FaultingVfs::Rule rule{.after = faultAfter, .times = faultTimes};
    switch (faultKind) {
        case 1: w.vfs.faults.read = {rule.after, rule.times, SQLITE_IOERR_READ}; break;
        case 2: w.vfs.faults.write = {rule.after, rule.times, SQLITE_FULL}; break;
        case 3: w.vfs.faults.sync = {rule.after, rule.times, SQLITE_IOERR_FSYNC}; break;
        case 4: w.vfs.faults.lock = {rule.after, rule.times, SQLITE_BUSY}; break;
        default: break;
    }
    {
        SaveData save(*w.prefs, w.dir, w.settings);
        save.Load();
        save.Credit(MoneyType::Clover, 1);
        save.PurchaseItem(1001, true);
        save.SaveBackgroundSlot(SaveData::Background{});
        (void)save.GetMainCharacter();
        (void)save.StudioBackgroundSlotId();
        (void)save.IsMissionCompleted(1);
        // A store that could not be read takes no commit: its values may be defaults by now.
        const std::uint64_t commits = w.prefs->CommitCount();
        if (!w.prefs->ReadError().empty() && (w.prefs->Save() || w.prefs->CommitCount() != commits)) std::abort();
        // A change whose commit failed is kept.
        if (w.prefs->Fault() != StoreFault::None && !w.prefs->HasPending()) std::abort();

        w.vfs.Clear();
        if (w.prefs->ReadError().empty()) {
            for (const auto& damaged : save.DamagedValues()) {
                if (!w.prefs->HasKey(damaged.key + ".damaged")) std::abort();  // damage must be kept aside
            }
            // With the fault gone the next attempt lands.
            if (!w.prefs->Save() || w.prefs->HasPending() || w.prefs->Fault() != StoreFault::None) std::abort();
        }
    }
    if (!w.prefs->ReadError().empty()) {
        // A store left unread and unwritten: opened again it reads whole (nothing was torn).
        w.prefs.reset();
        w.prefs = Preferences::Open(w.dir);
        if (!w.prefs || !w.prefs->CheckReadable()) std::abort();
    }
    RemoveRepairLeftovers(w.dir);
    (void)Log::StopCapture();
    Log::StartCapture();
    return 0;
}
