/*
 * Loads the CSV tables of an asset folder and checks them against each other and against the
 * atlases, skeletons, episodes and translations kept beside them. Checker::Run calls the steps in
 * order, and LoadTables has to be first because later steps read the rows through the tables'
 * static accessors. Findings collect in one report as errors, warnings or notes, where a note says
 * that a group of checks was skipped because its assets are not there yet. Running it replaces
 * whatever rows the tables held before.
 */
#include "data/DataChecker.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "data/BackgroundData.h"
#include "data/ExpressionData.h"
#include "data/MissionData.h"
#include "data/PartsData.h"
#include "data/PoseData.h"
#include "data/StoryLinesData.h"
#include "data/StoryQuestData.h"
#include "data/TableReferences.h"
#include "data/Tables.h"
#include "data/TextBoxData.h"

namespace fs = std::filesystem;

namespace pelloria {

std::string DataProblem::Message() const {
    std::string out = table;
    if (line > 0) out += " line " + std::to_string(line);
    return out + ": " + cause;
}

int DataCheckReport::ErrorCount() const {
    return static_cast<int>(std::count_if(problems.begin(), problems.end(),
                                          [](const DataProblem& p) { return p.severity == DataProblem::Severity::Error; }));
}

// Counts whatever is not an error, so a new severity would be counted here too.
int DataCheckReport::WarningCount() const { return static_cast<int>(problems.size()) - ErrorCount(); }

// Accepts either the asset folder or the tables folder itself. The error_code overload makes a
// path that cannot be examined count as no folder instead of throwing.
fs::path TablesFolder(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir / "tables", ec)) return dir / "tables";
    return dir;
}

namespace {

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string, so
// callers can tell missing from empty. Binary mode leaves the line ends as they are stored.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Str(std::string_view s) { return std::string(s); }

// One skeleton slot and the attachment name expected in it.
struct Piece {
    std::string slot;
    std::string attachment;
};

// The slots and attachments a part fills when it is put on (the character's naming scheme).
std::vector<Piece> PiecesOf(const PartsData& p) {
    // Example: a Glove with slot name "glove" and resource path "g1" gives arm_l_glove: g1_l and
    // arm_r_glove: g1_r.
    const std::string& s = p.SlotName();
    const std::string& r = p.ResourcePath();
    switch (p.PartsSubType()) {
        case PartsSubType::Top:
        case PartsSubType::Outer:
            return {{"body_" + s, r}, {"arm_l_" + s, r + "_arm_l"}, {"arm_r_" + s, r + "_arm_r"}};
        case PartsSubType::Onepiece:
            // The skirt slot has its word behind the slot name, unlike the body and arm slots,
            // which have theirs in front.
            return {{"body_" + s, r}, {s + "_skirt", r + "_skirt"}, {"arm_l_" + s, r + "_arm_l"}, {"arm_r_" + s, r + "_arm_r"}};
        case PartsSubType::Pants:
            return {{"body_" + s, r}, {"leg_l_" + s, r + "_leg_l"}, {"leg_r_" + s, r + "_leg_r"}};
        case PartsSubType::Glove: return {{"arm_l_" + s, r + "_l"}, {"arm_r_" + s, r + "_r"}};
        case PartsSubType::Sock:
        case PartsSubType::Shoe: return {{"leg_l_" + s, r + "_l"}, {"leg_r_" + s, r + "_r"}};
        // Other subtypes fill a single slot, with both names taken from the table unchanged.
        default: return {{s, r}};
    }
}

class Checker {
public:
    // TablesFolder returns its argument when there is no "tables" folder inside, so equal paths
    // mean that dir is taken as the tables folder. "game/assets" with tables inside stays the
    // asset folder; "game/assets/tables" makes "game/assets" the asset folder.
    explicit Checker(const fs::path& dir) : assets_(Normal(dir)), tables_(TablesFolder(assets_)) {
        if (tables_ != assets_) return;
        // Given a tables folder: the asset folder is its parent.
        assets_ = tables_.parent_path();
    }

    // Drops a trailing separator. Without this, parent_path in the constructor would turn
    // "assets/tables/" into "assets/tables" instead of "assets".
    static fs::path Normal(const fs::path& dir) {
        fs::path p = dir.lexically_normal();
        if (!p.has_filename() && p.has_parent_path()) p = p.parent_path();
        return p;
    }

    // Moves the report out at the end, so a Checker is good for one run.
    DataCheckReport Run() {
        LoadTables();
        CheckReferences();
        Advise();
        CheckSprites();
        CheckSkeleton();
        CheckEpisodes();
        CheckTranslations();
        return std::move(report_);
    }

private:
    void Error(std::string_view table, int line, std::string cause) {
        report_.problems.push_back({DataProblem::Severity::Error, Str(table), line, std::move(cause)});
    }
    void Warning(std::string_view table, int line, std::string cause) {
        report_.problems.push_back({DataProblem::Severity::Warning, Str(table), line, std::move(cause)});
    }
    void Note(std::string text) { report_.notes.push_back(std::move(text)); }

    // The load is the validation of each table alone, the very one the game starts with: a row
    // that stops the table, every fault of its rules, and rows with extra cells (kept by the
    // game, but a text cut short by an unquoted comma is an error here).
    void LoadTables() {
        for (const TableInfo& t : AllTables()) {
            // Starts as absent with no rows, and is added to the report in that state when the
            // file is missing.
            DataCheckReport::TableCount count{Str(t.name), 0, false};
            const fs::path file = tables_ / (Str(t.name) + ".csv");
            auto text = ReadFile(file);
            if (!text) {
                t.load("");  // a missing table is an empty one, so the cross-checks see no stale rows
                Error(t.name, 0, "the table file " + Str(t.name) + ".csv is missing");
            } else {
                count.present = true;
                LoadResult r = t.load(*text);
                count.rows = r.rows;
                // The stopping error, the faults and the warnings are reported independently, so
                // one run shows all that the load returned for a table.
                if (r.error) Error(t.name, r.error->line, LoadCause(*r.error) + " (the table stops here)");
                for (const auto& f : r.faults) Error(t.name, f.line, LoadCause(f));
                for (const auto& w : r.warnings) Error(t.name, w.line, LoadCause(w));
            }
            report_.tables.push_back(std::move(count));
        }
    }

    // Puts the place within the row before the cause: column 3, field "HairColor1" and cause "bad"
    // give "column 3 (HairColor1): bad". A negative column means there is no such place and leaves
    // the cause alone; an empty field name drops just the part in parentheses.
    static std::string LoadCause(const TableError& e) {
        std::string out;
        if (e.column >= 0) {
            out = "column " + std::to_string(e.column);
            if (!e.field.empty()) out += " (" + e.field + ")";
            out += ": ";
        }
        return out + e.cause;
    }

    void CheckReferences() {
        for (const TableError& e : CheckTableReferences()) Error(e.table, e.line, LoadCause(e));
    }

    // Data that is valid but probably not meant: the game plays it, the author may want to know.
    void Advise() {
        for (int i = 0; i < PartsData::Size(); ++i) {
            const PartsData& p = PartsData::At(i);
            if (p.PartsSubType() != PartsSubType::Deco && p.FaceDecoType() != FaceDecoType::None)
                Warning("PartsData", PartsData::LineAt(i),
                        "part " + std::to_string(p.TypeId()) + " is no face decoration but has FaceDecoType " +
                            Str(EnumName(p.FaceDecoType())));
        }
        for (int i = 0; i < StoryQuestData::Size(); ++i) {
            const StoryQuestData& q = StoryQuestData::At(i);
            // One style or the colour is enough to avoid the warning; it needs all four to be
            // None.
            if (q.RequireStyle1() == StyleType::None && q.RequireStyle2() == StyleType::None &&
                q.RequireStyle3() == StyleType::None && q.RequireColor() == ColorPropertyType::None)
                Warning("StoryQuestData", StoryQuestData::LineAt(i),
                        "episode " + std::to_string(q.TypeId()) + ": the quest asks for no style and no colour, so no outfit can score");
        }
    }

    // Sprite names of one baked atlas; null when it is not baked (the check is then skipped).
    const std::set<std::string>* Atlas(const std::string& name) {
        // Looks in the cache first. An entry without a set marks an atlas that was tried and gave
        // nothing, so its note or error appears once and not for every row that asks.
        auto it = atlases_.find(name);
        if (it != atlases_.end()) return it->second ? &*it->second : nullptr;
        // Indexing inserts the entry without a set before the file is read, so the early returns
        // below leave that mark behind. The reference and the returned pointer stay valid as
        // further atlases are added, since std::map does not move its elements.
        std::optional<std::set<std::string>>& entry = atlases_[name];
        const fs::path file = assets_ / "atlases" / (name + ".json");
        auto text = ReadFile(file);
        if (!text) {
            Note("sprites of the atlas " + name + " not checked: atlases/" + name + ".json is not baked yet");
            return nullptr;
        }
        // The last argument turns exceptions off, so broken JSON comes back as a discarded value
        // that the next line tests.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded() || !json.is_object() || !json.contains("regions") || !json["regions"].is_array()) {
            Error("atlases/" + name + ".json", 0, "not an atlas (a JSON object with a list \"regions\")");
            return nullptr;
        }
        // Regions without a text as name are passed over rather than reported.
        std::set<std::string> names;
        for (const auto& r : json["regions"])
            if (r.is_object() && r.contains("name") && r["name"].is_string()) names.insert(r["name"].get<std::string>());
        entry = std::move(names);
        return &*entry;
    }

    void CheckSprite(std::string_view table, int line, const std::string& what, std::string_view field, const std::string& sprite,
                     const std::string& atlas) {
        const std::set<std::string>* names = Atlas(atlas);
        // No set means the atlas was already noted or reported, so the row itself gets no error.
        if (!names) return;
        // An empty name is reported as a missing field, apart from a name the atlas does not have.
        if (sprite.empty())
            Error(table, line, what + ": no " + Str(field));
        else if (!names->count(sprite))
            Error(table, line, what + ": " + Str(field) + " \"" + sprite + "\" is no sprite of the atlas " + atlas);
    }

    void CheckSprites() {
        for (int i = 0; i < PartsData::Size(); ++i) {
            const PartsData& p = PartsData::At(i);
            CheckSprite("PartsData", PartsData::LineAt(i), "part " + std::to_string(p.TypeId()), "IconPath", p.IconPath(), "CharacterIcons");
        }
        for (int i = 0; i < PoseData::Size(); ++i) {
            const PoseData& p = PoseData::At(i);
            CheckSprite("PoseData", PoseData::LineAt(i), "pose " + std::to_string(p.TypeId()), "IconPath", p.IconPath(), "CharacterIcons");
        }
        for (int i = 0; i < ExpressionData::Size(); ++i) {
            const ExpressionData& e = ExpressionData::At(i);
            CheckSprite("ExpressionData", ExpressionData::LineAt(i), "expression " + std::to_string(e.TypeId()), "IconPath", e.IconPath(),
                        "CharacterIcons");
        }
        for (int i = 0; i < TextBoxData::Size(); ++i) {
            const TextBoxData& t = TextBoxData::At(i);
            const std::string what = "text box " + std::to_string(t.TypeId());
            // A text box is split over two atlases: its picture is looked up among the background
            // objects, its icon among the character icons.
            CheckSprite("TextBoxData", TextBoxData::LineAt(i), what, "ResourcePath", t.ResourcePath(), "BackgroundObjects");
            CheckSprite("TextBoxData", TextBoxData::LineAt(i), what, "IconPath", t.IconPath(), "CharacterIcons");
        }
        for (int i = 0; i < BackgroundData::Size(); ++i) {
            const BackgroundData& b = BackgroundData::At(i);
            const std::string what = "background item " + std::to_string(b.TypeId());
            // The type of the row decides which atlas must hold ResourcePath; the icon's atlas is
            // the same for both cases.
            const bool picture = b.BackgroundType() == BackgroundType::BackgroundImage;
            CheckSprite("BackgroundData", BackgroundData::LineAt(i), what, "ResourcePath", b.ResourcePath(),
                        picture ? "BackgroundImages" : "BackgroundObjects");
            CheckSprite("BackgroundData", BackgroundData::LineAt(i), what, "IconPath", b.IconPath(), "BackgroundIcons");
        }
    }

    // Pools the slots, attachments and animations of all skeleton files before looking at any row,
    // so a name counts as present when any one of the files has it.
    void CheckSkeleton() {
        std::error_code ec;
        const fs::path dir = assets_ / "skeleton";
        std::vector<fs::path> files;
        if (fs::is_directory(dir, ec))
            for (const auto& e : fs::directory_iterator(dir, ec))
                if (e.path().extension() == ".json") files.push_back(e.path());
        if (files.empty()) {
            Note("part attachments, expressions and pose animations not checked: no skeleton in skeleton/*.json yet");
            return;
        }
        // Directory iteration has no fixed order; sorting keeps the order of the reported problems
        // the same between runs.
        std::sort(files.begin(), files.end());
        std::set<std::string> slots;
        std::map<std::string, std::set<std::string>> attachments;  // slot -> names, over all skins
        std::set<std::string> animations;
        for (const auto& file : files) {
            const std::string name = "skeleton/" + file.filename().string();
            auto text = ReadFile(file);
            // A file that cannot be read becomes a null value and broken JSON a discarded one.
            // Neither is an object, so the single test below catches both.
            auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
            if (!json.is_object()) {
                Error(name, 0, "not a skeleton (a JSON object)");
                continue;
            }
            if (json.contains("slots") && json["slots"].is_array())
                for (const auto& s : json["slots"])
                    if (s.is_object() && s.contains("name") && s["name"].is_string()) slots.insert(s["name"].get<std::string>());
            // Skins nest by skin, slot and attachment name. The skin's name is dropped: an
            // attachment "g1_l" for slot "arm_l_glove" counts whichever skin holds it.
            if (json.contains("skins") && json["skins"].is_object())
                for (const auto& [skin, bySlot] : json["skins"].items())
                    if (bySlot.is_object())
                        for (const auto& [slot, byName] : bySlot.items())
                            if (byName.is_object())
                                for (const auto& [attachment, value] : byName.items()) attachments[slot].insert(attachment);
            if (json.contains("animations") && json["animations"].is_object())
                for (const auto& [animation, value] : json["animations"].items()) animations.insert(animation);
        }
        // Uses find rather than indexing, so asking for an unknown slot does not add it to the
        // map.
        auto has = [&](const std::string& slot, const std::string& attachment) {
            auto it = attachments.find(slot);
            return it != attachments.end() && it->second.count(attachment) > 0;
        };
        for (int i = 0; i < PartsData::Size(); ++i) {
            const PartsData& p = PartsData::At(i);
            const int line = PartsData::LineAt(i);
            const std::string what = "part " + std::to_string(p.TypeId());
            bool any = false;
            for (const Piece& piece : PiecesOf(p)) {
                // Every missing slot is an error of its own, even when another piece of the part
                // has its attachment.
                if (!slots.count(piece.slot)) Error("PartsData", line, what + ": the skeleton has no slot \"" + piece.slot + "\"");
                any = any || has(piece.slot, piece.attachment);
            }
            // A piece may be missing (a sleeveless top has no arms), but a part must show something.
            if (!any) {
                // Lists what was looked for, such as "arm_l_glove: g1_l, arm_r_glove: g1_r", so
                // the author sees the expected names.
                std::string list;
                for (const Piece& piece : PiecesOf(p)) list += (list.empty() ? "" : ", ") + piece.slot + ": " + piece.attachment;
                Error("PartsData", line, what + ": the skeleton has none of its attachments (" + list + ")");
            }
        }
        // Expressions share the one slot "expression", so only the attachment name differs from
        // row to row.
        for (int i = 0; i < ExpressionData::Size(); ++i) {
            const ExpressionData& e = ExpressionData::At(i);
            if (!has("expression", e.ResourcePath()))
                Error("ExpressionData", ExpressionData::LineAt(i),
                      "expression " + std::to_string(e.TypeId()) + ": the skeleton slot \"expression\" has no attachment \"" +
                          e.ResourcePath() + "\"");
        }
        // Poses are matched with animation names, not with attachments.
        for (int i = 0; i < PoseData::Size(); ++i) {
            const PoseData& p = PoseData::At(i);
            if (!animations.count(p.AnimationName()))
                Error("PoseData", PoseData::LineAt(i),
                      "pose " + std::to_string(p.TypeId()) + ": the skeleton has no animation \"" + p.AnimationName() + "\"");
        }
    }

    void CheckEpisodes() {
        std::error_code ec;
        const fs::path dir = assets_ / "episodes";
        if (!fs::is_directory(dir, ec)) {
            // Without episodes in the table there is nothing to skip, so no note is needed.
            if (StoryQuestData::Size() > 0) Note("episode resource names not checked: there is no episodes/ folder yet");
            return;
        }
        // Holds the names from the episodes folder together with the catalogue's addresses; being
        // in either is enough.
        std::set<std::string> names;
        // Subfolders and the last extension are dropped: "episodes/ch1/ep_01.json" becomes
        // "Episodes/ep_01", the form ResourceName is compared in.
        for (const auto& e : fs::recursive_directory_iterator(dir, ec))
            if (e.is_regular_file()) names.insert("Episodes/" + e.path().stem().string());
        // The catalogue is optional: if it is absent or does not have the expected shape, the
        // folder's names alone decide.
        if (auto text = ReadFile(assets_ / "catalog.json")) {
            auto json = nlohmann::json::parse(*text, nullptr, false);
            if (json.is_object() && json.contains("entries") && json["entries"].is_array())
                for (const auto& entry : json["entries"])
                    if (entry.is_object() && entry.contains("address") && entry["address"].is_string())
                        names.insert(entry["address"].get<std::string>());
        }
        for (int i = 0; i < StoryQuestData::Size(); ++i) {
            const StoryQuestData& q = StoryQuestData::At(i);
            // An empty ResourceName is passed over here.
            if (!q.ResourceName().empty() && !names.count(q.ResourceName()))
                Error("StoryQuestData", StoryQuestData::LineAt(i),
                      "episode " + std::to_string(q.TypeId()) + ": ResourceName \"" + q.ResourceName() +
                          "\" names no episode asset (episodes/ or the catalogue)");
        }
    }

    // Collects the keys of every language, then the keys the tables use, and compares the two.
    // English is the reference: a key missing there is an error, while gaps elsewhere are
    // warnings.
    void CheckTranslations() {
        std::error_code ec;
        const fs::path root = assets_ / "locale";
        std::map<std::string, std::set<std::string>> keysByLanguage;
        if (fs::is_directory(root, ec)) {
            for (const auto& lang : fs::directory_iterator(root, ec)) {
                if (!lang.is_directory()) continue;
                // Indexing creates the language even when its folder has no JSON files, so such a
                // language is later warned about for every key in use.
                auto& keys = keysByLanguage[lang.path().filename().string()];
                std::vector<fs::path> files;
                for (const auto& f : fs::directory_iterator(lang.path(), ec))
                    if (f.path().extension() == ".json") files.push_back(f.path());
                std::sort(files.begin(), files.end());
                for (const auto& f : files) {
                    const std::string name = "locale/" + lang.path().filename().string() + "/" + f.filename().string();
                    auto text = ReadFile(f);
                    auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
                    if (!json.is_object()) {
                        Error(name, 0, "not a translation file (a flat JSON object of texts)");
                        continue;
                    }
                    // Only the keys matter here; the texts are not looked at. The files of a
                    // language are pooled, so a key may be in any of them.
                    for (const auto& [key, value] : json.items()) keys.insert(key);
                }
            }
        }
        // The count test comes before the indexing, which would otherwise add an empty "en".
        if (keysByLanguage.empty() || !keysByLanguage.count("en") || keysByLanguage["en"].empty()) {
            Note("translation keys not checked: no translations in locale/en/*.json yet");
            return;
        }
        // One use of a key by one row. A key used by several rows appears several times, each with
        // its own line.
        struct Use {
            std::string table;
            int line;
            std::string key;
        };
        std::vector<Use> uses;
        for (int i = 0; i < StoryLinesData::Size(); ++i) {
            const StoryLinesData& l = StoryLinesData::At(i);
            // An empty key means the row has no such text and is not a use.
            if (!l.NpcNameLocaleKey().empty()) uses.push_back({"StoryLinesData", StoryLinesData::LineAt(i), l.NpcNameLocaleKey()});
            if (!l.LineLocaleKey().empty()) uses.push_back({"StoryLinesData", StoryLinesData::LineAt(i), l.LineLocaleKey()});
        }
        for (int i = 0; i < MissionData::Size(); ++i) {
            const MissionData& m = MissionData::At(i);
            if (!m.TextLocaleKey().empty()) uses.push_back({"MissionData", MissionData::LineAt(i), m.TextLocaleKey()});
        }
        // Reported for each use, so every row with the missing key gets its own line.
        for (const Use& u : uses)
            if (!keysByLanguage["en"].count(u.key))
                Error(u.table, u.line, "translation key \"" + u.key + "\" is missing from locale/en");
        // Other languages may lag behind English: one warning per language and table, not per key.
        for (const auto& [lang, keys] : keysByLanguage) {
            if (lang == "en") continue;
            // The pointers refer to elements of uses, which must not grow from here on.
            std::map<std::string, std::vector<const Use*>> missing;
            for (const Use& u : uses)
                if (!keys.count(u.key)) missing[u.table].push_back(&u);
            for (const auto& [table, list] : missing) {
                std::set<std::string> distinct;
                for (const Use* u : list) distinct.insert(u->key);
                Warning(table, list.front()->line,
                        std::to_string(distinct.size()) + " translation key(s) missing from locale/" + lang + ", the first \"" +
                            list.front()->key + "\"");
            }
        }
    }

    // Must stay declared before tables_, because members are initialised in this order and the
    // constructor derives tables_ from assets_.
    fs::path assets_;
    fs::path tables_;
    DataCheckReport report_;
    // A name that is not in the map has not been looked up yet.
    std::map<std::string, std::optional<std::set<std::string>>> atlases_;
};

}  // namespace

// Each call uses a fresh Checker, so atlas names are read again and no earlier problems carry
// over.
DataCheckReport CheckData(const fs::path& assetDir) { return Checker(assetDir).Run(); }

}  // namespace pelloria
