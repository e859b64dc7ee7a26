#pragma once
// What pelloria-save dump prints: every key of a store as one JSON object, the enciphered block
// deciphered, thumbnails as byte lengths, and each value the game would find damaged marked with
// its cause (the same reading and the same ranges as the game's own load).
#include <nlohmann/json.hpp>
#include <string>

#include "platform/prefs/Preferences.h"
#include "save/SaveCipher.h"

namespace pelloria::savetool {

using Json = nlohmann::ordered_json;

class Dumper {
public:
    // `tablesLoaded`: the story quest and mission tables are loaded, so ids can be checked.
    Dumper(const Preferences& prefs, const SaveCipher& cipher, bool tablesLoaded)
        : prefs_(prefs), cipher_(cipher), tablesLoaded_(tablesLoaded) {}

    // Stored texts need not be UTF-8: every string and member name is printable UTF-8 here (see
    // Printable), so the result always prints.
    Json Dump(const std::string& dataDir);
    int DamagedCount() const { return damaged_; }

private:
    static bool IsPossibleSlotCount(std::int64_t n);
    int CharacterSlotCount() const;
    Json Damaged(const Preferences::Value& raw, const std::string& cause);
    template <class Parse>
    Json Checked(const Preferences::Value& raw, Parse parse);
    template <class Parse, class Check>
    Json CheckedMap(const Preferences::Value& raw, Parse parse, Check check);
    Json Describe(const std::string& key, const Preferences::Value& raw, int slotCount);
    std::optional<std::string> IntRange(const std::string& key, int value, int slotCount) const;

    const Preferences& prefs_;
    const SaveCipher& cipher_;
    bool tablesLoaded_;
    int damaged_ = 0;
};

// A string of bytes that are not all UTF-8 becomes {"notUtf8": Utf8::Escape(bytes)} (each such
// byte as \xNN, backslashes doubled); a member name likewise becomes its escaped text. Everything
// else is left as it is.
void MakePrintable(Json& value);

}  // namespace pelloria::savetool
