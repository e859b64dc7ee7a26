#pragma once
// One dot of a dyeing result: the colour class of a variation, a tick for one obtained now, a
// mark for one still locked and one for a variation with no colour class.
#include <set>
#include <vector>

#include "data/Color.h"
#include "data/Enums.h"
#include "platform/reactive/Subscription.h"
#include "platform/scene/Component.h"

namespace pelloria {

class ColorVariationData;
class Element;
class Text;
class UIImage;

class GetDyeingColorSlot : public Component {
public:
    Element* check = nullptr;
    Element* noneColor = nullptr;
    Element* notYet = nullptr;
    UIImage* image = nullptr;
    Text* classMark = nullptr;  // the class's letter, with the colour-blind option on

    // The dot colour of a colour class; none for `None` and for values that are no class.
    static std::optional<Color> GetColorCode(ColorPropertyType type);
    void Initialize(const ColorVariationData& colorData, bool isNew);

    void OnCreated() override;
    void OnDestroy() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "GetDyeingColorSlot"; }

private:
    void ShowClassMark();
    ColorPropertyType shownClass = ColorPropertyType::None;
    Subscription marks_;
};

// One dot per variation under `root` (reusing the dots of `slots`), the ids in `newIds` ticked.
// The item reward popup shows a dyeing's result with it.
void FillDyeingColorSlots(Element& root, std::vector<GetDyeingColorSlot*>& slots,
                          const std::vector<const ColorVariationData*>& variations, const std::set<int>& newIds);

}  // namespace pelloria
