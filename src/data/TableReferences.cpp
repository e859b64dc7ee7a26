/*
 * Follows the ids that rows of one loaded table hold for rows of another, and gathers what does
 * not match in one list instead of stopping at the first problem. Run goes through the referring
 * tables in turn; each pass gives its ids to Part or VariationOf, or does the lookup itself, and
 * what fails goes through Problem into problems_. Nothing is loaded here, so the tables must be
 * filled before: a part id looked up in an empty parts table is reported as missing. The order of
 * the passes decides only the order of the result.
 */
#include "data/TableReferences.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "data/BoutiqueSetData.h"
#include "data/ColorVariationData.h"
#include "data/NpcCostumeData.h"
#include "data/NpcFacialData.h"
#include "data/PartsData.h"
#include "data/StoryLinesData.h"
#include "data/StoryQuestData.h"

namespace pelloria {
namespace {

class References {
public:
    std::vector<TableError> Run() {
        Parts();
        Variations();
        BoutiqueSets();
        Quests();
        Costumes();
        Facials();
        // A member is not moved implicitly on return, so the explicit move saves copying the list.
        // It empties problems_, which does no harm because CheckTableReferences makes a new object
        // for each call.
        return std::move(problems_);
    }

private:
    // Turns the row position into its line of text and the field name into its 0-based column. A
    // name that matches no column, such as "", leaves the column at -1, which stands for the whole
    // line, so callers must spell the field as Row::Columns() does.
    template <class Row>
    void Problem(int index, std::string_view field, std::string cause) {
        int column = -1;
        const auto columns = Row::Columns();
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (columns[c].name == field) column = static_cast<int>(c);
        problems_.push_back({std::string(Row::kTableName), Row::LineAt(index), column, std::string(field), std::move(cause)});
    }

    // A part id that must exist, and be of the given sub-type when one is given.
    template <class Row>
    void Part(int index, std::string_view field, int id, std::optional<PartsSubType> sub = std::nullopt) {
        // A missing part gives one problem, not two: the sub-type can be read only from a row that
        // was found.
        const PartsData* p = PartsData::Find(id);
        if (!p)
            Problem<Row>(index, field, std::string(field) + " " + std::to_string(id) + " is no part");
        else if (sub && p->PartsSubType() != *sub)
            Problem<Row>(index, field,
                         std::string(field) + " " + std::to_string(id) + " is a " + std::string(EnumName(p->PartsSubType())) +
                             " part, not " + std::string(EnumName(*sub)));
    }

    // A colour variation id that must be 0 (none) or a variation of that part.
    template <class Row>
    void VariationOf(int index, std::string_view field, int variationId, int partId) {
        if (variationId == 0) return;
        // The owner is compared by id alone, whether or not partId exists itself. Variation 7 of
        // part 12, in a row that names part 15, gives "7 colours part 12, not 15".
        const ColorVariationData* v = ColorVariationData::Find(variationId);
        if (!v)
            Problem<Row>(index, field, std::string(field) + " " + std::to_string(variationId) + " is no colour variation");
        else if (v->PartTypeId() != partId)
            Problem<Row>(index, field,
                         std::string(field) + " " + std::to_string(variationId) + " colours part " +
                             std::to_string(v->PartTypeId()) + ", not " + std::to_string(partId));
    }

    void Parts() {
        for (int i = 0; i < PartsData::Size(); ++i) {
            const PartsData& p = PartsData::At(i);
            if (p.SetIndex() != 0 && !BoutiqueSetData::Find(p.SetIndex()))
                Problem<PartsData>(i, "SetIndex", "SetIndex " + std::to_string(p.SetIndex()) + " has no BoutiqueSetData row");
        }
    }

    void Variations() {
        for (int i = 0; i < ColorVariationData::Size(); ++i) {
            const ColorVariationData& v = ColorVariationData::At(i);
            if (!PartsData::Find(v.PartTypeId()))
                Problem<ColorVariationData>(i, "PartTypeId", "PartTypeId " + std::to_string(v.PartTypeId()) + " is no part");
        }
    }

    void BoutiqueSets() {
        for (int i = 0; i < BoutiqueSetData::Size(); ++i) {
            const BoutiqueSetData& s = BoutiqueSetData::At(i);
            Part<BoutiqueSetData>(i, "EyeItemId", s.EyeItemId(), PartsSubType::Eye);
            VariationOf<BoutiqueSetData>(i, "EyeColorVariationId", s.EyeColorVariationId(), s.EyeItemId());
            Part<BoutiqueSetData>(i, "BrowItemId", s.BrowItemId(), PartsSubType::Brow);
            Part<BoutiqueSetData>(i, "MouthItemId", s.MouthItemId(), PartsSubType::Mouth);
        }
    }

    void Quests() {
        std::set<long long> episodesWithLines;
        // The integer division drops the last two digits of a line's key, so 10203 and 10217 both
        // enter the set as 10200. That is the base computed below for chapter 1, episode 2 (10000
        // + 200). Collecting the bases first makes each quest a single lookup.
        for (int i = 0; i < StoryLinesData::Size(); ++i) episodesWithLines.insert(StoryLinesData::At(i).TypeId() / 100 * 100);
        for (int i = 0; i < StoryQuestData::Size(); ++i) {
            const StoryQuestData& q = StoryQuestData::At(i);
            // Rewards may be parts of any sub-type, and 0 is not exempt here as it is for the
            // added parts in Facials.
            Part<StoryQuestData>(i, "RewardTypeId1", q.RewardTypeId1());
            Part<StoryQuestData>(i, "RewardTypeId2", q.RewardTypeId2());
            // An episode shows the lines keyed from its base: without them it has nothing to say.
            // In 64 bits: the checker also looks at quests whose ids are broken.
            const long long base = 10000LL * q.Chapter() + 100LL * q.Episode();
            // The base comes from two fields, Chapter and Episode, so the problem names no column
            // and counts for the whole line.
            if (!episodesWithLines.count(base))
                Problem<StoryQuestData>(i, "",
                                        "episode " + std::to_string(q.TypeId()) + " has no story lines (keys from " +
                                            std::to_string(base + 1) + ")");
        }
    }

    void Costumes() {
        for (int i = 0; i < NpcCostumeData::Size(); ++i) Part<NpcCostumeData>(i, "PartsId", NpcCostumeData::At(i).PartsId());
    }

    void Facials() {
        for (int i = 0; i < NpcFacialData::Size(); ++i) {
            const NpcFacialData& f = NpcFacialData::At(i);
            Part<NpcFacialData>(i, "BrowTypeId", f.BrowTypeId(), PartsSubType::Brow);
            Part<NpcFacialData>(i, "EyeTypeId", f.EyeTypeId(), PartsSubType::Eye);
            VariationOf<NpcFacialData>(i, "EyeColorVariationId", f.EyeColorVariationId(), f.EyeTypeId());
            Part<NpcFacialData>(i, "MouthTypeId", f.MouthTypeId(), PartsSubType::Mouth);
            // 0 stands for no added part; without this test Part would look it up as an id.
            if (f.AddPartsTypeId1() != 0) Part<NpcFacialData>(i, "AddPartsTypeId1", f.AddPartsTypeId1(), PartsSubType::Deco);
            if (f.AddPartsTypeId2() != 0) Part<NpcFacialData>(i, "AddPartsTypeId2", f.AddPartsTypeId2(), PartsSubType::Deco);
        }
    }

    std::vector<TableError> problems_;
};

}  // namespace

std::vector<TableError> CheckTableReferences() { return References().Run(); }

}  // namespace pelloria
