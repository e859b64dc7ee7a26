/*
 * Shows dyeing results as a row of coloured dots. FillDyeingColorSlots hands each variation to a
 * dot, making new dots only when the row is too short, and Initialize sets the dot's colour and
 * marks from the variation's colour class. The class is remembered in shownClass, so the letter
 * can be redrawn when the colour-blind option changes, without the variation at hand.
 */
#include "app/palette/GetDyeingColorSlot.h"

#include <string>

#include "app/palette/ColorClassMarks.h"
#include "data/ColorVariationData.h"
#include "platform/core/Log.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "character/ColorVariationManager.h"

namespace pelloria {

// None is an expected answer and returns quietly; a number outside the enum falls past the switch
// and is logged. With no default case, compilers can warn when a new class has no colour here.
std::optional<Color> GetDyeingColorSlot::GetColorCode(ColorPropertyType type) {
    switch (type) {
    case ColorPropertyType::Red: return Color{1.0f, 0.0f, 0.24f, 1.0f};
    case ColorPropertyType::Orange: return Color{1.0f, 0.62f, 0.0f, 1.0f};
    case ColorPropertyType::Yellow: return Color{1.0f, 0.85f, 0.31f, 1.0f};
    case ColorPropertyType::Green: return Color{0.15f, 0.62f, 0.32f, 1.0f};
    case ColorPropertyType::Blue: return Color{0.19f, 0.66f, 1.0f, 1.0f};
    case ColorPropertyType::Purple: return Color{0.63f, 0.32f, 1.0f, 1.0f};
    case ColorPropertyType::Brown: return Color{0.58f, 0.38f, 0.23f, 1.0f};
    case ColorPropertyType::Indigo: return Color{0.27f, 0.30f, 0.47f, 1.0f};
    case ColorPropertyType::Black: return Color{0.25f, 0.25f, 0.25f, 1.0f};
    case ColorPropertyType::White: return Color{1.0f, 1.0f, 1.0f, 1.0f};
    case ColorPropertyType::Pink: return Color{0.93f, 0.55f, 0.90f, 1.0f};
    case ColorPropertyType::SkyBlue: return Color{0.55f, 0.87f, 1.0f, 1.0f};
    case ColorPropertyType::LightGreen: return Color{0.62f, 0.92f, 0.40f, 1.0f};
    case ColorPropertyType::Gray: return Color{0.65f, 0.65f, 0.65f, 1.0f};
    case ColorPropertyType::None: return std::nullopt;
    }
    Log::Warning("No dot colour for colour class " + std::to_string(static_cast<int>(type)));
    return std::nullopt;
}

void GetDyeingColorSlot::BindFields(TemplateBinder& b) {
    b.Optional("check", check);
    b.Optional("noneColor", noneColor);
    b.Optional("notYet", notYet);
    b.Optional("classMark", classMark);
}

void GetDyeingColorSlot::OnCreated() {
    image = GetElement().Find<UIImage>();
    // The handler captures this dot, so the subscription is kept in marks_ and dropped in
    // OnDestroy.
    marks_ = ColorClassMarks::Changed().Connect([this](bool) { ShowClassMark(); });
}

void GetDyeingColorSlot::OnDestroy() { marks_ = Subscription(); }

// Runs after Initialize and on each change of the option. With the option off or no class, the
// letter is empty and the mark is hidden; with no class its colour is also left as it was.
void GetDyeingColorSlot::ShowClassMark() {
    if (!classMark) return;
    const std::string letter = ColorClassMarks::Enabled() ? ColorClassMarks::Letter(shownClass) : std::string();
    classMark->GetElement().SetActive(!letter.empty());
    classMark->SetText(letter);
    if (const auto code = GetColorCode(shownClass)) {
        const Color c = ColorClassMarks::LetterColorOn(*code);
        classMark->color = {c.r, c.g, c.b, 1.0f};
    }
}

// Dots are reused, so each mark is switched on or off here and nothing stays from the variation
// shown before. Without a class colour the image keeps its old tint and noneColor is shown.
void GetDyeingColorSlot::Initialize(const ColorVariationData& colorData, bool isNew) {
    const std::optional<Color> code = GetColorCode(colorData.ColorProperty());
    if (code && image) image->color = {code->r, code->g, code->b, code->a};
    if (noneColor) noneColor->SetActive(!code);
    if (check) check->SetActive(isNew);
    // An unknown class is stored as None, so later redraws of the letter don't log the warning
    // again.
    shownClass = code ? colorData.ColorProperty() : ColorPropertyType::None;
    ShowClassMark();
    // The free base colour of a part counts as unlocked, as the colour bar shows it.
    if (notYet) notYet->SetActive(!ColorVariationManager::Instance().HasColor(colorData));
}

// The caller must pass the same slots again for the same root: the list is how existing dots are
// found, and an empty one would add a second row beside the first.
void FillDyeingColorSlots(Element& root, std::vector<GetDyeingColorSlot*>& slots,
                          const std::vector<const ColorVariationData*>& variations, const std::set<int>& newIds) {
    // Counts filled dots, not variations, so a null entry leaves no gap. With two dots and the
    // variations A, null, B, C, A and B take dots 0 and 1, and C gets a new one named colorSlot2.
    std::size_t n = 0;
    for (const ColorVariationData* v : variations) {
        if (!v) continue;
        if (n == slots.size()) {
            Element* e = Templates::Instance().Instantiate("GetDyeingColorSlot", &root);
            auto* slot = e ? e->Find<GetDyeingColorSlot>() : nullptr;
            if (!slot) break;
            e->SetName("colorSlot" + std::to_string(n));
            slots.push_back(slot);
        }
        slots[n]->GetElement().SetActive(true);
        slots[n]->Initialize(*v, newIds.count(v->ColorVariationId()) > 0);
        ++n;
    }
    // A shorter result hides the dots left over and keeps them for a longer one later.
    for (std::size_t j = n; j < slots.size(); ++j) slots[j]->GetElement().SetActive(false);
}

}  // namespace pelloria
