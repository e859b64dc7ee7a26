#pragma once
// How a dialog line is typed: letter by letter, with <b>, <i> and <color> kept closed at every
// step, "|" splitting the line into pages, and the heroine's name put in as plain text so that
// what a player types can never add markup or page breaks to a line.
#include <string>
#include <vector>

namespace pelloria {

struct TypedPage {
    // What the text shows after each typing step (well-formed markup every time).
    std::vector<std::string> steps;
    // The rest of the line after a page break; empty when this page ends the line.
    std::string remainText;
    bool hasRemain = false;
};

// Types one page `perStep` characters at a time. A tag counts as one character and is never shown
// half typed; so does an escaped character ("&lt;"); a UTF-8 letter is never cut.
TypedPage TypePage(const std::string& text, int perStep);

// The player's name as line text: "<", ">", "&" and "|" are escaped so the text renderer shows
// them as typed and the typing never reads them as tags or page breaks.
std::string EscapeLineText(const std::string& plain);

// The automatic mode's pause after a page of this many typing steps: 0.075 s a step, 1 to 3.5 s.
float AutoAdvanceSeconds(int typingSteps);

}  // namespace pelloria
