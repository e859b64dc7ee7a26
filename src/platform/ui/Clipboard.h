#pragma once
// The system clipboard for text the player copies out of the game or pastes into it. Where the
// system has none (headless runs), the text stays inside the game for the rest of the run.
#include <string>

namespace pelloria {

class Clipboard {
public:
    static void SetText(const std::string& text);
    // What was copied last; empty when nothing was.
    static std::string GetText();
};

}  // namespace pelloria
