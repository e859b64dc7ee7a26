#pragma once
// The colour variations of every part, in table order (the first is the part's default), and
// whether the player owns one.
#include <unordered_map>
#include <vector>

#include "data/ColorVariationData.h"

namespace pelloria {

class ColorVariationManager {
public:
    static ColorVariationManager& Instance();

    // Groups the colour variation table by part; called once after the tables are loaded (and
    // again whenever they are reloaded: the lists point into the table).
    void Initialize();
    // The variations of a part, or null when it has none.
    const std::vector<const ColorVariationData*>* GetData(int partsTypeId) const;
    // The first variation of a free part is everyone's; any other must be in the save data.
    bool HasColor(const ColorVariationData& colorData) const;

private:
    std::unordered_map<int, std::vector<const ColorVariationData*>> partsColorData;
};

}  // namespace pelloria
