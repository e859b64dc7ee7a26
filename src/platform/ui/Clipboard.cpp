/*
 * Sends text to SDL's clipboard while SDL video is up, and keeps a copy in the process for when
 * SDL has no text to give.
 */
#include "platform/ui/Clipboard.h"

#include <SDL.h>

namespace pelloria {

namespace {
std::string& Kept() {
    static std::string text;
    return text;
}
}  // namespace

void Clipboard::SetText(const std::string& text) {
    Kept() = text;
    if (SDL_WasInit(SDL_INIT_VIDEO)) (void)SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        if (char* t = SDL_GetClipboardText()) {
            std::string text(t);
            // SDL allocated this string, so SDL must free it.
            SDL_free(t);
            if (!text.empty()) return text;
        }
    }
    return Kept();
}

}  // namespace pelloria
