#include "story/DialogText.h"

#include <algorithm>

namespace pelloria {

namespace {

// Length of the escaped character at `pos` ("&lt;", "&gt;", "&amp;", "&#124;"), or 0.
std::size_t EntityLength(const std::string& text, std::size_t pos) {
    static const char* const kEntities[] = {"&lt;", "&gt;", "&amp;", "&#124;"};
    for (const char* e : kEntities) {
        const std::string entity(e);
        if (text.compare(pos, entity.size(), entity) == 0) return entity.size();
    }
    return 0;
}

std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

TypedPage TypePage(const std::string& text, int perStep) {
    TypedPage page;
    if (text.empty()) return page;
    perStep = std::max(1, perStep);
    std::vector<std::string> closing;  // closing tags, oldest first
    std::size_t pos = 0;
    while (pos < text.size()) {
        for (int n = 0; n < perStep && pos < text.size(); ++n) {
            std::size_t last = pos;  // the last byte this character takes
            const char c = text[pos];
            if (c == '<' && text.find('>', pos) != std::string::npos) {
                const std::size_t close = text.find('>', pos);
                if (pos + 1 < text.size() && text[pos + 1] == '/') {
                    if (!closing.empty()) closing.pop_back();
                } else {
                    const std::size_t nameEnd = std::min({text.find('=', pos), text.find(' ', pos), close});
                    closing.push_back("</" + text.substr(pos + 1, nameEnd - pos - 1) + ">");
                }
                last = close;
            } else if (c == '|') {
                page.remainText = text.substr(pos + 1);
                page.hasRemain = true;
                return page;
            } else if (c == '&' && EntityLength(text, pos) > 0) {
                last = pos + EntityLength(text, pos) - 1;
            } else {
                last = std::min(text.size(), pos + Utf8Length(static_cast<unsigned char>(c))) - 1;
            }
            std::string shown = text.substr(0, last + 1);
            for (auto it = closing.rbegin(); it != closing.rend(); ++it) shown += *it;
            if (n + 1 == perStep || last + 1 >= text.size()) page.steps.push_back(shown);
            else if (text[last + 1] == '|') page.steps.push_back(shown);
            pos = last + 1;
        }
    }
    return page;
}

std::string EscapeLineText(const std::string& plain) {
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '|': out += "&#124;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

float AutoAdvanceSeconds(int typingSteps) { return std::clamp(typingSteps * 0.075f, 1.0f, 3.5f); }

}  // namespace pelloria
