#include "data/DataChecker.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "data/BackgroundData.h"
#include "data/BoutiqueSetData.h"
#include "data/ColorVariationData.h"
#include "data/ExpressionData.h"
#include "data/GameConst.h"
#include "data/MissionData.h"
#include "data/NpcBaseData.h"
#include "data/NpcCostumeData.h"
#include "data/NpcFacialData.h"
#include "data/PartsData.h"
#include "data/PoseData.h"
#include "data/StoryLinesData.h"
#include "data/StoryQuestData.h"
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

int DataCheckReport::WarningCount() const { return static_cast<int>(problems.size()) - ErrorCount(); }

fs::path TablesFolder(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir / "tables", ec)) return dir / "tables";
    return dir;
}

namespace {

// The base slot of every sub-type, as the character names its skeleton slots. The character module
// keeps the same table; the checker needs it without depending on the character.
constexpr std::array<std::string_view, kPartsSubTypeCount> kSlotBaseNames = {
    "skin",           "eye",          "brow",           "mouth",        "deco",         "mustache",
    "hair_front",     "hair_back",    "top",            "outer",        "onepiece",     "skirt",
    "pants",          "hat",          "animal_ears",    "horn",         "acce_hair_deco", "acce_glasses",
    "acce_mask",      "acce_head_ring", "neck",         "acce_earring", "glove",        "acce_ear_object",
    "sock",           "shoe",         "acce_bag",       "acce_etc",     "tail",         "wing",
    "cloak",          "hand_object",
};

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Str(std::string_view s) { return std::string(s); }

struct Piece {
    std::string slot;
    std::string attachment;
};

// The slots and attachments a part fills when it is put on (the character's naming scheme).
std::vector<Piece> PiecesOf(const PartsData& p) {
    const std::string& s = p.SlotName();
    const std::string& r = p.ResourcePath();
    switch (p.PartsSubType()) {
        case PartsSubType::Top:
        case PartsSubType::Outer:
            return {{"body_" + s, r}, {"arm_l_" + s, r + "_arm_l"}, {"arm_r_" + s, r + "_arm_r"}};
        case PartsSubType::Onepiece:
            return {{"body_" + s, r}, {s + "_skirt", r + "_skirt"}, {"arm_l_" + s, r + "_arm_l"}, {"arm_r_" + s, r + "_arm_r"}};
        case PartsSubType::Pants:
            return {{"body_" + s, r}, {"leg_l_" + s, r + "_leg_l"}, {"leg_r_" + s, r + "_leg_r"}};
        case PartsSubType::Glove: return {{"arm_l_" + s, r + "_l"}, {"arm_r_" + s, r + "_r"}};
        case PartsSubType::Sock:
        case PartsSubType::Shoe: return {{"leg_l_" + s, r + "_l"}, {"leg_r_" + s, r + "_r"}};
        default: return {{s, r}};
    }
}

class Checker {
public:
    explicit Checker(const fs::path& dir) : assets_(Normal(dir)), tables_(TablesFolder(assets_)) {
        if (tables_ != assets_) return;
        // Given a tables folder: the asset folder is its parent.
        assets_ = tables_.parent_path();
    }

    static fs::path Normal(const fs::path& dir) {
        fs::path p = dir.lexically_normal();
        if (!p.has_filename() && p.has_parent_path()) p = p.parent_path();
        return p;
    }

    DataCheckReport Run() {
        LoadTables();
        CheckParts();
        CheckColorVariations();
        CheckBoutiqueSets();
        CheckMissions();
        CheckQuests();
        CheckStoryLines();
        CheckNpcs();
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

    void LoadTables() {
        for (const TableInfo& t : AllTables()) {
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
                if (r.error) Error(t.name, r.error->line, LoadCause(*r.error) + " (the table stops here)");
                for (const auto& w : r.warnings) Error(t.name, w.line, LoadCause(w));
            }
            report_.tables.push_back(std::move(count));
        }
    }

    static std::string LoadCause(const TableError& e) {
        std::string out;
        if (e.column >= 0) {
            out = "column " + std::to_string(e.column);
            if (!e.field.empty()) out += " (" + e.field + ")";
            out += ": ";
        }
        return out + e.cause;
    }

    void CheckParts() {
        for (int i = 0; i < PartsData::Size(); ++i) {
            const PartsData& p = PartsData::At(i);
            const int line = PartsData::LineAt(i);
            const auto sub = p.PartsSubType();
            const std::string_view base = kSlotBaseNames[static_cast<std::size_t>(EnumValue(sub))];
            if (sub == PartsSubType::Deco) {
                if (p.FaceDecoType() == FaceDecoType::None)
                    Error("PartsData", line, "face decoration " + std::to_string(p.TypeId()) + " has FaceDecoType None");
                if (p.SlotName().empty())
                    Error("PartsData", line, "face decoration " + std::to_string(p.TypeId()) + " has no SlotName");
            } else {
                if (p.SlotName() != base)
                    Error("PartsData", line,
                          "part " + std::to_string(p.TypeId()) + " of sub-type " + Str(EnumName(sub)) + " has SlotName \"" +
                              p.SlotName() + "\"; the character takes it off through \"" + Str(base) + "\"");
                if (p.FaceDecoType() != FaceDecoType::None)
                    Warning("PartsData", line,
                            "part " + std::to_string(p.TypeId()) + " is no face decoration but has FaceDecoType " +
                                Str(EnumName(p.FaceDecoType())));
            }
            if (p.ResourcePath().empty()) Error("PartsData", line, "part " + std::to_string(p.TypeId()) + " has no ResourcePath");
            if (p.TypeId() <= 0 || p.TypeId() >= GameConst::ColorVariationIdOffset)
                Error("PartsData", line,
                      "part id " + std::to_string(p.TypeId()) + " must lie in 1 .. " +
                          std::to_string(GameConst::ColorVariationIdOffset - 1) + " (default colourings add " +
                          std::to_string(GameConst::ColorVariationIdOffset) + ")");
            if (p.RequireCookie() < 0) Error("PartsData", line, "part " + std::to_string(p.TypeId()) + " has a negative price");
            if (p.BoutiqueIndex() < 0) Error("PartsData", line, "part " + std::to_string(p.TypeId()) + " has a negative BoutiqueIndex");
            if (p.SetIndex() != 0 && !BoutiqueSetData::Find(p.SetIndex()))
                Error("PartsData", line,
                      "part " + std::to_string(p.TypeId()) + ": SetIndex " + std::to_string(p.SetIndex()) +
                          " has no BoutiqueSetData row");
        }
    }

    void CheckColorVariations() {
        std::map<int, int> perPart;
        for (int i = 0; i < ColorVariationData::Size(); ++i) {
            const ColorVariationData& v = ColorVariationData::At(i);
            const int line = ColorVariationData::LineAt(i);
            const std::string what = "colour variation " + std::to_string(v.ColorVariationId());
            if (v.ColorVariationId() == 0) Error("ColorVariationData", line, "id 0 stands for no variation and cannot be a row");
            if (!PartsData::Find(v.PartTypeId()))
                Error("ColorVariationData", line, what + ": PartTypeId " + std::to_string(v.PartTypeId()) + " is no part");
            if (++perPart[v.PartTypeId()] == GameConst::ColorVariationMaxCount + 1)
                Error("ColorVariationData", line,
                      "part " + std::to_string(v.PartTypeId()) + " has more than " +
                          std::to_string(GameConst::ColorVariationMaxCount) + " colour variations");
            for (int c = 1; c <= ColorVariationData::kChannelCount; ++c) {
                const std::string& text = v.ColorText(c);
                if (!text.empty() && !v.ColorValue(c))
                    Error("ColorVariationData", line,
                          what + ": Color" + std::to_string(c) + " \"" + text + "\" is no hexadecimal colour (RRGGBB or RRGGBBAA)");
            }
        }
    }

    void CheckColor(std::string_view table, int line, const std::string& what, std::string_view field, const std::string& text,
                    bool parses) {
        if (!parses)
            Error(table, line, what + ": " + Str(field) + " \"" + text + "\" is no hexadecimal colour (RRGGBB or RRGGBBAA)");
    }

    // A part id that must exist, and be of the given sub-type when one is given.
    void CheckPart(std::string_view table, int line, const std::string& what, std::string_view field, int id,
                   std::optional<PartsSubType> sub = std::nullopt) {
        const PartsData* p = PartsData::Find(id);
        if (!p) {
            Error(table, line, what + ": " + Str(field) + " " + std::to_string(id) + " is no part");
            return;
        }
        if (sub && p->PartsSubType() != *sub)
            Error(table, line,
                  what + ": " + Str(field) + " " + std::to_string(id) + " is a " + Str(EnumName(p->PartsSubType())) + " part, not " +
                      Str(EnumName(*sub)));
    }

    // A colour variation id that must be 0 or a variation of that part.
    void CheckVariationOf(std::string_view table, int line, const std::string& what, std::string_view field, int variationId,
                          int partId) {
        if (variationId == 0) return;
        const ColorVariationData* v = ColorVariationData::Find(variationId);
        if (!v)
            Error(table, line, what + ": " + Str(field) + " " + std::to_string(variationId) + " is no colour variation");
        else if (v->PartTypeId() != partId)
            Error(table, line,
                  what + ": " + Str(field) + " " + std::to_string(variationId) + " colours part " + std::to_string(v->PartTypeId()) +
                      ", not " + std::to_string(partId));
    }

    void CheckBoutiqueSets() {
        for (int i = 0; i < BoutiqueSetData::Size(); ++i) {
            const BoutiqueSetData& s = BoutiqueSetData::At(i);
            const int line = BoutiqueSetData::LineAt(i);
            const std::string what = "set " + std::to_string(s.SetIndex());
            CheckColor("BoutiqueSetData", line, what, "BrowColor", s.BrowColor(), s.BrowColorValue().has_value());
            CheckColor("BoutiqueSetData", line, what, "SkinColor", s.SkinColor(), s.SkinColorValue().has_value());
            CheckColor("BoutiqueSetData", line, what, "HairColor1", s.HairColor1(), s.HairColor1Value().has_value());
            CheckColor("BoutiqueSetData", line, what, "HairColor2", s.HairColor2(), s.HairColor2Value().has_value());
            CheckPart("BoutiqueSetData", line, what, "EyeItemId", s.EyeItemId(), PartsSubType::Eye);
            CheckVariationOf("BoutiqueSetData", line, what, "EyeColorVariationId", s.EyeColorVariationId(), s.EyeItemId());
            CheckPart("BoutiqueSetData", line, what, "BrowItemId", s.BrowItemId(), PartsSubType::Brow);
            CheckPart("BoutiqueSetData", line, what, "MouthItemId", s.MouthItemId(), PartsSubType::Mouth);
        }
    }

    void CheckMissions() {
        for (int i = 0; i < MissionData::Size(); ++i) {
            const MissionData& m = MissionData::At(i);
            const int line = MissionData::LineAt(i);
            const std::string what = "mission " + std::to_string(m.TypeId());
            if (m.RequireCount() < 1) Error("MissionData", line, what + ": RequireCount must be at least 1");
            if (m.Reward() < 0) Error("MissionData", line, what + ": negative Reward");
            if (m.TextLocaleKey().empty()) Error("MissionData", line, what + ": no TextLocaleKey");
        }
    }

    void CheckQuests() {
        for (int i = 0; i < StoryQuestData::Size(); ++i) {
            const StoryQuestData& q = StoryQuestData::At(i);
            const int line = StoryQuestData::LineAt(i);
            const std::string what = "episode " + std::to_string(q.TypeId());
            if (q.TypeId() != q.Chapter() * 100 + q.Episode())
                Error("StoryQuestData", line,
                      what + ": id is not chapter x 100 + episode (" + std::to_string(q.Chapter()) + ", " +
                          std::to_string(q.Episode()) + ")");
            if (!StoryQuestData::Find(q.NextId()))
                Error("StoryQuestData", line, what + ": NextId " + std::to_string(q.NextId()) + " is no episode");
            for (auto [field, id] : {std::pair<std::string_view, int>{"RewardTypeId1", q.RewardTypeId1()},
                                     std::pair<std::string_view, int>{"RewardTypeId2", q.RewardTypeId2()}})
                CheckPart("StoryQuestData", line, what, field, id);
            if (q.ScoreLevel1() <= 0 || q.ScoreLevel2() <= q.ScoreLevel1())
                Error("StoryQuestData", line,
                      what + ": score levels must satisfy 0 < ScoreLevel1 < ScoreLevel2 (" + std::to_string(q.ScoreLevel1()) +
                          ", " + std::to_string(q.ScoreLevel2()) + ")");
            if (q.RequireStyle1() == StyleType::None && q.RequireStyle2() == StyleType::None &&
                q.RequireStyle3() == StyleType::None && q.RequireColor() == ColorPropertyType::None)
                Warning("StoryQuestData", line, what + ": the quest asks for no style and no colour, so no outfit can score");
            if (q.ResourceName().empty()) Error("StoryQuestData", line, what + ": no ResourceName");
        }
    }

    void CheckStoryLines() {
        // Lines of one episode share the base 10000 x chapter + 100 x episode and count from 1.
        std::map<int, std::vector<std::pair<int, int>>> byEpisode;  // base -> (line number, table line)
        for (int i = 0; i < StoryLinesData::Size(); ++i) {
            const StoryLinesData& l = StoryLinesData::At(i);
            const int line = StoryLinesData::LineAt(i);
            const int base = l.TypeId() / 100 * 100;
            const int number = l.TypeId() % 100;
            byEpisode[base].push_back({number, line});
            const std::string what = "line " + std::to_string(l.TypeId());
            if (number == 0) Error("StoryLinesData", line, what + ": line numbers count from 1");
            if (l.Chapter() * 10000 + l.Episode() * 100 + l.Index() != l.TypeId())
                Error("StoryLinesData", line,
                      what + ": Chapter, Episode and Index (" + std::to_string(l.Chapter()) + ", " + std::to_string(l.Episode()) +
                          ", " + std::to_string(l.Index()) + ") do not make the id");
            if (l.LineLocaleKey().empty()) Error("StoryLinesData", line, what + ": no LineLocaleKey");
        }
        for (auto& [base, numbers] : byEpisode) {
            std::sort(numbers.begin(), numbers.end());
            int expected = 1;
            for (auto [number, line] : numbers) {
                if (number == 0) continue;
                if (number != expected) {
                    Error("StoryLinesData", line,
                          "episode base " + std::to_string(base) + ": line " + std::to_string(number) + " follows line " +
                              std::to_string(expected - 1) + "; line numbers must be consecutive from 1");
                    break;
                }
                ++expected;
            }
        }
        for (int i = 0; i < StoryQuestData::Size(); ++i) {
            const StoryQuestData& q = StoryQuestData::At(i);
            const int base = q.Chapter() * 10000 + q.Episode() * 100;
            if (!byEpisode.count(base))
                Error("StoryQuestData", StoryQuestData::LineAt(i),
                      "episode " + std::to_string(q.TypeId()) + " has no story lines (keys from " + std::to_string(base + 1) + ")");
        }
    }

    void CheckNpcs() {
        for (int i = 0; i < NpcBaseData::Size(); ++i) {
            const NpcBaseData& n = NpcBaseData::At(i);
            const int line = NpcBaseData::LineAt(i);
            const std::string what = "character " + std::to_string(n.TypeId());
            if (n.TypeId() != EnumValue(n.NpcType()))
                Error("NpcBaseData", line, what + ": id differs from the NpcType number of " + Str(EnumName(n.NpcType())));
            CheckColor("NpcBaseData", line, what, "SkinColor", n.SkinColor(), n.SkinColorValue().has_value());
            CheckColor("NpcBaseData", line, what, "HairColorA", n.HairColorA(), n.HairColorAValue().has_value());
            CheckColor("NpcBaseData", line, what, "HairColorB", n.HairColorB(), n.HairColorBValue().has_value());
            if (n.SizeLevel() < GameConst::CharacterMinSizeLevel || n.SizeLevel() > GameConst::CharacterMaxSizeLevel)
                Error("NpcBaseData", line, what + ": SizeLevel " + std::to_string(n.SizeLevel()) + " is outside 1 .. 5");
        }
        if (NpcBaseData::Size() > 0 && !NpcBaseData::Find(EnumValue(NpcType::Player)))
            Error("NpcBaseData", 0, "no row 1: the heroine's first look comes from it");
        for (int i = 0; i < NpcCostumeData::Size(); ++i) {
            const NpcCostumeData& c = NpcCostumeData::At(i);
            CheckPart("NpcCostumeData", NpcCostumeData::LineAt(i), "costume " + std::to_string(c.TypeId()), "PartsId", c.PartsId());
        }
        for (int i = 0; i < NpcFacialData::Size(); ++i) {
            const NpcFacialData& f = NpcFacialData::At(i);
            const int line = NpcFacialData::LineAt(i);
            const std::string what = "facial " + std::to_string(f.TypeId());
            if (f.TypeId() != 100 * EnumValue(f.NpcType()) + f.FacialIndex())
                Error("NpcFacialData", line, what + ": id is not 100 x NpcType number + FacialIndex");
            CheckPart("NpcFacialData", line, what, "BrowTypeId", f.BrowTypeId(), PartsSubType::Brow);
            CheckPart("NpcFacialData", line, what, "EyeTypeId", f.EyeTypeId(), PartsSubType::Eye);
            CheckVariationOf("NpcFacialData", line, what, "EyeColorVariationId", f.EyeColorVariationId(), f.EyeTypeId());
            CheckPart("NpcFacialData", line, what, "MouthTypeId", f.MouthTypeId(), PartsSubType::Mouth);
            if (f.AddPartsTypeId1() != 0) CheckPart("NpcFacialData", line, what, "AddPartsTypeId1", f.AddPartsTypeId1(), PartsSubType::Deco);
            if (f.AddPartsTypeId2() != 0) CheckPart("NpcFacialData", line, what, "AddPartsTypeId2", f.AddPartsTypeId2(), PartsSubType::Deco);
        }
        if (NpcFacialData::Size() > 0 && !NpcFacialData::Find(101))
            Error("NpcFacialData", 0, "no row 101: the heroine's first face comes from it");
    }

    // Sprite names of one baked atlas; null when it is not baked (the check is then skipped).
    const std::set<std::string>* Atlas(const std::string& name) {
        auto it = atlases_.find(name);
        if (it != atlases_.end()) return it->second ? &*it->second : nullptr;
        std::optional<std::set<std::string>>& entry = atlases_[name];
        const fs::path file = assets_ / "atlases" / (name + ".json");
        auto text = ReadFile(file);
        if (!text) {
            Note("sprites of the atlas " + name + " not checked: atlases/" + name + ".json is not baked yet");
            return nullptr;
        }
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded() || !json.is_object() || !json.contains("regions") || !json["regions"].is_array()) {
            Error("atlases/" + name + ".json", 0, "not an atlas (a JSON object with a list \"regions\")");
            return nullptr;
        }
        std::set<std::string> names;
        for (const auto& r : json["regions"])
            if (r.is_object() && r.contains("name") && r["name"].is_string()) names.insert(r["name"].get<std::string>());
        entry = std::move(names);
        return &*entry;
    }

    void CheckSprite(std::string_view table, int line, const std::string& what, std::string_view field, const std::string& sprite,
                     const std::string& atlas) {
        const std::set<std::string>* names = Atlas(atlas);
        if (!names) return;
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
            CheckSprite("TextBoxData", TextBoxData::LineAt(i), what, "ResourcePath", t.ResourcePath(), "BackgroundObjects");
            CheckSprite("TextBoxData", TextBoxData::LineAt(i), what, "IconPath", t.IconPath(), "CharacterIcons");
        }
        for (int i = 0; i < BackgroundData::Size(); ++i) {
            const BackgroundData& b = BackgroundData::At(i);
            const std::string what = "background item " + std::to_string(b.TypeId());
            const bool picture = b.BackgroundType() == BackgroundType::BackgroundImage;
            CheckSprite("BackgroundData", BackgroundData::LineAt(i), what, "ResourcePath", b.ResourcePath(),
                        picture ? "BackgroundImages" : "BackgroundObjects");
            CheckSprite("BackgroundData", BackgroundData::LineAt(i), what, "IconPath", b.IconPath(), "BackgroundIcons");
        }
    }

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
        std::sort(files.begin(), files.end());
        std::set<std::string> slots;
        std::map<std::string, std::set<std::string>> attachments;  // slot -> names, over all skins
        std::set<std::string> animations;
        for (const auto& file : files) {
            const std::string name = "skeleton/" + file.filename().string();
            auto text = ReadFile(file);
            auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
            if (!json.is_object()) {
                Error(name, 0, "not a skeleton (a JSON object)");
                continue;
            }
            if (json.contains("slots") && json["slots"].is_array())
                for (const auto& s : json["slots"])
                    if (s.is_object() && s.contains("name") && s["name"].is_string()) slots.insert(s["name"].get<std::string>());
            if (json.contains("skins") && json["skins"].is_object())
                for (const auto& [skin, bySlot] : json["skins"].items())
                    if (bySlot.is_object())
                        for (const auto& [slot, byName] : bySlot.items())
                            if (byName.is_object())
                                for (const auto& [attachment, value] : byName.items()) attachments[slot].insert(attachment);
            if (json.contains("animations") && json["animations"].is_object())
                for (const auto& [animation, value] : json["animations"].items()) animations.insert(animation);
        }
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
                if (!slots.count(piece.slot)) Error("PartsData", line, what + ": the skeleton has no slot \"" + piece.slot + "\"");
                any = any || has(piece.slot, piece.attachment);
            }
            // A piece may be missing (a sleeveless top has no arms), but a part must show something.
            if (!any) {
                std::string list;
                for (const Piece& piece : PiecesOf(p)) list += (list.empty() ? "" : ", ") + piece.slot + ": " + piece.attachment;
                Error("PartsData", line, what + ": the skeleton has none of its attachments (" + list + ")");
            }
        }
        for (int i = 0; i < ExpressionData::Size(); ++i) {
            const ExpressionData& e = ExpressionData::At(i);
            if (!has("expression", e.ResourcePath()))
                Error("ExpressionData", ExpressionData::LineAt(i),
                      "expression " + std::to_string(e.TypeId()) + ": the skeleton slot \"expression\" has no attachment \"" +
                          e.ResourcePath() + "\"");
        }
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
            if (StoryQuestData::Size() > 0) Note("episode resource names not checked: there is no episodes/ folder yet");
            return;
        }
        std::set<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir, ec))
            if (e.is_regular_file()) names.insert("Episodes/" + e.path().stem().string());
        if (auto text = ReadFile(assets_ / "catalog.json")) {
            auto json = nlohmann::json::parse(*text, nullptr, false);
            if (json.is_object() && json.contains("entries") && json["entries"].is_array())
                for (const auto& entry : json["entries"])
                    if (entry.is_object() && entry.contains("address") && entry["address"].is_string())
                        names.insert(entry["address"].get<std::string>());
        }
        for (int i = 0; i < StoryQuestData::Size(); ++i) {
            const StoryQuestData& q = StoryQuestData::At(i);
            if (!q.ResourceName().empty() && !names.count(q.ResourceName()))
                Error("StoryQuestData", StoryQuestData::LineAt(i),
                      "episode " + std::to_string(q.TypeId()) + ": ResourceName \"" + q.ResourceName() +
                          "\" names no episode asset (episodes/ or the catalogue)");
        }
    }

    void CheckTranslations() {
        std::error_code ec;
        const fs::path root = assets_ / "locale";
        std::map<std::string, std::set<std::string>> keysByLanguage;
        if (fs::is_directory(root, ec)) {
            for (const auto& lang : fs::directory_iterator(root, ec)) {
                if (!lang.is_directory()) continue;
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
                    for (const auto& [key, value] : json.items()) keys.insert(key);
                }
            }
        }
        if (keysByLanguage.empty() || !keysByLanguage.count("en") || keysByLanguage["en"].empty()) {
            Note("translation keys not checked: no translations in locale/en/*.json yet");
            return;
        }
        struct Use {
            std::string table;
            int line;
            std::string key;
        };
        std::vector<Use> uses;
        for (int i = 0; i < StoryLinesData::Size(); ++i) {
            const StoryLinesData& l = StoryLinesData::At(i);
            if (!l.NpcNameLocaleKey().empty()) uses.push_back({"StoryLinesData", StoryLinesData::LineAt(i), l.NpcNameLocaleKey()});
            if (!l.LineLocaleKey().empty()) uses.push_back({"StoryLinesData", StoryLinesData::LineAt(i), l.LineLocaleKey()});
        }
        for (int i = 0; i < MissionData::Size(); ++i) {
            const MissionData& m = MissionData::At(i);
            if (!m.TextLocaleKey().empty()) uses.push_back({"MissionData", MissionData::LineAt(i), m.TextLocaleKey()});
        }
        for (const Use& u : uses)
            if (!keysByLanguage["en"].count(u.key))
                Error(u.table, u.line, "translation key \"" + u.key + "\" is missing from locale/en");
        // Other languages may lag behind English: one warning per language and table, not per key.
        for (const auto& [lang, keys] : keysByLanguage) {
            if (lang == "en") continue;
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

    fs::path assets_;
    fs::path tables_;
    DataCheckReport report_;
    std::map<std::string, std::optional<std::set<std::string>>> atlases_;
};

}  // namespace

DataCheckReport CheckData(const fs::path& assetDir) { return Checker(assetDir).Run(); }

}  // namespace pelloria
