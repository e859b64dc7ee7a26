#pragma once
// The back key (Escape on the desktop) acts on the frontmost open popup as a tap on its close,
// back or no button would, so it never skips a popup's own leaving steps.
namespace pelloria {

class BackKey {
public:
    // True when an overlay or a popup took the key.
    static bool Press();
};

}  // namespace pelloria
