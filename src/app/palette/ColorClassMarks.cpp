/*
 * Reads and stores the colour mark option in SaveData, publishes its changes, and supplies each
 * class's translated letter and a contrasting colour for it.
 */
#include "app/palette/ColorClassMarks.h"

#include "platform/i18n/Localization.h"
#include "save/SaveData.h"

namespace pelloria {

Signal<bool>& ColorClassMarks::ChangedSignal() {
    static Signal<bool> s;
    return s;
}

bool ColorClassMarks::Enabled() {
    const SaveData* save = SaveData::Instance();
    return save && save->option.colorClassMarks;
}

void ColorClassMarks::SetEnabled(bool on) {
    SaveData* save = SaveData::Instance();
    // An unchanged value neither saves nor publishes.
    if (!save || save->option.colorClassMarks == on) return;
    save->option.colorClassMarks = on;
    save->SaveOptions();
    ChangedSignal().Publish(on);
}

std::string ColorClassMarks::Letter(ColorPropertyType type) {
    if (type == ColorPropertyType::None) return {};
    const std::string_view name = EnumName(type);
    if (name.empty()) return {};
    return Tr("ColorClass/" + std::string(name));
}

Color ColorClassMarks::LetterColorOn(const Color& mark) {
    const float luminance = 0.299f * mark.r + 0.587f * mark.g + 0.114f * mark.b;
    // Pure green gives 0.587 and gets the white letter; yellow gives 0.886 and gets the dark one.
    return luminance > 0.6f ? Color{0.36f, 0.23f, 0.33f, 1.0f} : Color{1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace pelloria
