/*
 * Groups the colour variation table by part and decides ownership from that grouping, the part
 * table and the save. Until Initialize has run no part has a list, and HasColor rests on the save
 * alone.
 */
#include "character/ColorVariationManager.h"

#include "data/PartsData.h"
#include "save/SaveData.h"

namespace pelloria {

ColorVariationManager& ColorVariationManager::Instance() {
    static ColorVariationManager instance;
    return instance;
}

void ColorVariationManager::Initialize() {
    partsColorData.clear();
    for (const ColorVariationData& row : ColorVariationData::All()) partsColorData[row.PartTypeId()].push_back(&row);
}

const std::vector<const ColorVariationData*>* ColorVariationManager::GetData(int partsTypeId) const {
    const auto it = partsColorData.find(partsTypeId);
    return it == partsColorData.end() ? nullptr : &it->second;
}

bool ColorVariationManager::HasColor(const ColorVariationData& colorData) const {
    const PartsData* part = PartsData::Find(colorData.PartTypeId());
    // Both values must be 0 for the default to be free. With variations 11 and 12 on such a part,
    // 11 is everyone's while 12 falls through to the save.
    if (part && part->BoutiqueIndex() == 0 && part->RequireCookie() == 0) {
        const auto* variations = GetData(colorData.PartTypeId());
        if (variations && !variations->empty() && variations->front()->ColorVariationId() == colorData.ColorVariationId()) {
            return true;
        }
    }
    const SaveData* save = SaveData::Instance();
    return save && save->VariationColors().count(colorData.ColorVariationId()) > 0;
}

}  // namespace pelloria
