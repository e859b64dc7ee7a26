/*
 * Turns a snapshot of the save store's state into translated lines for the player. Take goes
 * through the causes in a fixed order: a store that did not open, a repair, damaged values,
 * failing commits. Each cause is mapped to a translation key, and told_ decides whether that key
 * is still news. The keys stay in told_ until Reset, so calling Take repeatedly with the same
 * state gives the texts once and then an empty list.
 */
#include "app/SaveNotices.h"

#include "platform/i18n/Localization.h"
#include "save/SaveData.h"

namespace pelloria {
namespace {

// Other leaves the switch and shares the last return with values outside the enum, so an area
// without its own case still gets a name.
std::string AreaText(SaveData::SaveArea area) {
    switch (area) {
        case SaveData::SaveArea::Balances: return Tr("Common/SaveAreaBalances");
        case SaveData::SaveArea::Characters: return Tr("Common/SaveAreaCharacters");
        case SaveData::SaveArea::Backgrounds: return Tr("Common/SaveAreaBackgrounds");
        case SaveData::SaveArea::Settings: return Tr("Common/SaveAreaSettings");
        case SaveData::SaveArea::PlayerName: return Tr("Common/SaveAreaPlayerName");
        case SaveData::SaveArea::Progress: return Tr("Common/SaveAreaProgress");
        case SaveData::SaveArea::Other: break;
    }
    return Tr("Common/SaveAreaOther");
}

std::string AreaList(const std::vector<SaveData::SaveArea>& areas) {
    std::string list;
    // The separator goes in only once the list has text: two areas give "A, B", one gives "A",
    // none an empty string.
    for (SaveData::SaveArea area : areas) list += (list.empty() ? "" : ", ") + AreaText(area);
    return list;
}

// A run that saves nothing, by why the store did not open.
std::string UnsavedKey(StoreFault fault) {
    switch (fault) {
        case StoreFault::OtherCopy: return "Common/SaveOtherCopy";
        case StoreFault::NoSpace: return "Common/SaveUnavailableNoSpace";
        case StoreFault::NotAllowed: return "Common/SaveUnavailableNotAllowed";
        case StoreFault::Busy: return "Common/SaveUnavailableInUse";
        case StoreFault::Damaged: return "Common/SaveUnavailableDamaged";
        default: return "Common/SaveUnavailable";
    }
}

// Commits that fail during play, by cause; the game keeps trying.
std::string CommitKey(StoreFault fault) {
    // Busy and OtherCopy share one key, so a change from one to the other during play tells
    // nothing new.
    switch (fault) {
        case StoreFault::NoSpace: return "Common/SaveNoSpace";
        case StoreFault::NotAllowed: return "Common/SaveNotAllowed";
        case StoreFault::Busy:
        case StoreFault::OtherCopy: return "Common/SaveInUse";
        case StoreFault::Damaged: return "Common/SaveFileDamaged";
        default: return "Common/SaveDeviceError";
    }
}

// The look-ups are spelled out so that every key can be checked for its translations.
std::string Text(const std::string& key) {
    // A key without a line here ends in the SaveDamagedNotKept text, so a key added to UnsavedKey
    // or CommitKey needs its own line too.
    if (key == "Common/SaveOtherCopy") return Tr("Common/SaveOtherCopy");
    if (key == "Common/SaveUnavailableNoSpace") return Tr("Common/SaveUnavailableNoSpace");
    if (key == "Common/SaveUnavailableNotAllowed") return Tr("Common/SaveUnavailableNotAllowed");
    if (key == "Common/SaveUnavailableInUse") return Tr("Common/SaveUnavailableInUse");
    if (key == "Common/SaveUnavailableDamaged") return Tr("Common/SaveUnavailableDamaged");
    if (key == "Common/SaveUnavailable") return Tr("Common/SaveUnavailable");
    if (key == "Common/SaveNoSpace") return Tr("Common/SaveNoSpace");
    if (key == "Common/SaveNotAllowed") return Tr("Common/SaveNotAllowed");
    if (key == "Common/SaveInUse") return Tr("Common/SaveInUse");
    if (key == "Common/SaveFileDamaged") return Tr("Common/SaveFileDamaged");
    if (key == "Common/SaveDeviceError") return Tr("Common/SaveDeviceError");
    if (key == "Common/SaveRepaired") return Tr("Common/SaveRepaired");
    if (key == "Common/SaveRepairedWhole") return Tr("Common/SaveRepairedWhole");
    if (key == "Common/SaveRepairedNothing") return Tr("Common/SaveRepairedNothing");
    if (key == "Common/SaveDamaged") return Tr("Common/SaveDamaged");
    return Tr("Common/SaveDamagedNotKept");
}

}  // namespace

std::vector<std::string> SaveNotices::Take(const State& state) {
    std::vector<std::string> texts;
    auto tell = [&](const std::string& key) {
        // The insert both tests and marks the key: its second is true only the first time.
        if (told_.insert(key).second) texts.push_back(Text(key));
    };
    if (state.unsaved) tell(UnsavedKey(state.openFault));
    if (state.save) {
        if (const auto& repair = state.save->LastRepair()) {
            // Nothing recovered is checked first, so it wins even when the lost list is empty as
            // well.
            if (repair->recovered.empty()) {
                tell("Common/SaveRepairedNothing");
            } else if (repair->lost.empty()) {
                tell("Common/SaveRepairedWhole");
            } else if (!told_.contains("Common/SaveRepaired")) {
                // The tokens must be set before tell, which translates the text at once. The check
                // above keeps them from being set again for a text already told.
                Localization::Instance().SetToken("Recovered", AreaList(repair->recovered));
                Localization::Instance().SetToken("Lost", AreaList(repair->lost));
                tell("Common/SaveRepaired");
            }
        }
        // The two damage keys count as one notice: after SaveDamagedNotKept has been told, a later
        // successful write does not bring SaveDamaged.
        const bool damageTold = told_.contains("Common/SaveDamaged") || told_.contains("Common/SaveDamagedNotKept");
        if (!state.save->DamagedValues().empty() && !damageTold) {
            // "Kept aside" only once the copies are on disk; until then they are where they were.
            const bool kept = !state.unsaved && state.commitFault == StoreFault::None && !state.pending;
            tell(kept ? "Common/SaveDamaged" : "Common/SaveDamagedNotKept");
        }
    }
    // In an unsaved run the opening cause has been told already, so commit faults add nothing.
    if (!state.unsaved && state.commitFault != StoreFault::None) tell(CommitKey(state.commitFault));
    return texts;
}

}  // namespace pelloria
