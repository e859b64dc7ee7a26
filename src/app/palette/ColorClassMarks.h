#pragma once
// The colour-blind readout: with the option on, every colour class mark (the result dots of a
// dyeing, a style quest's required colour) also carries a short letter, so it can be read without
// telling hues apart. The option is stored with the other options.
#include <string>

#include "data/Color.h"
#include "data/Enums.h"
#include "platform/reactive/Signal.h"

namespace pelloria {

class ColorClassMarks {
public:
    static bool Enabled();
    // Stores the option and tells every mark on screen.
    static void SetEnabled(bool on);
    static Sink<bool> Changed() { return Sink<bool>(ChangedSignal()); }
    // The class's letter in the language shown now ("R", "빨"); empty for `None`.
    static std::string Letter(ColorPropertyType type);
    // A letter colour that reads on a mark of this colour.
    static Color LetterColorOn(const Color& mark);

private:
    static Signal<bool>& ChangedSignal();
};

}  // namespace pelloria
