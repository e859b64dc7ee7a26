/*
 * Picks fonts by language, lays out strings and renders them into textures. Fonts::Load fills a
 * shared state with the faces found on disk; Fonts::Get then opens a face once per size and keeps
 * it there until Shutdown. A Text holds a string or a translation key, which it translates again
 * when the language changes. Draw and PreferredSize compare the present settings with those of the
 * last build, and on a difference Rebuild parses the markup, wraps the lines, renders them and
 * copies them into one texture. The open fonts are shared, so a style set for one run must be put
 * back.
 */
#include "platform/ui/Text.h"

#include <SDL_ttf.h>

#include <cmath>
#include <fstream>
#include <map>
#include <span>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/Template.h"

namespace pelloria {
namespace {
struct FontFace {
    std::string file;
    int index = 0;
    std::string name;
};
// The faces are filled by Load and the fonts by Get; `open` owns its fonts, and only Shutdown
// closes them.
struct FontState {
    std::map<std::string, FontFace> regular, boldFaces;  // script -> face
    std::map<std::tuple<std::string, int, int>, TTF_Font*> open;
    bool ttfReady = false;
};
FontState& Fs() {
    static FontState s;
    return s;
}

std::string ScriptFor(const std::string& language) { return language == "ko" ? "korean" : "latin"; }

bool Exists(const std::string& path) { return std::ifstream(path).good(); }
}  // namespace

bool Fonts::Load(const std::string& assetDir) {
    auto& s = Fs();
    if (!s.ttfReady) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Fonts: cannot start the font engine: ") + TTF_GetError());
            return false;
        }
        s.ttfReady = true;
    }
    const std::string file = assetDir + "/fonts/fonts.json";
    // Exceptions are off, and a missing file is parsed as an empty string, which is not valid
    // JSON, so both failures end in the check below.
    auto j = nlohmann::json::parse(ReadTextFile(file).value_or(""), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Fonts: " + file + ": missing or malformed");
        return false;
    }
    for (auto& [script, styles] : j.items()) {
        for (const char* style : {"regular", "bold"}) {
            if (!styles.contains(style)) continue;
            // Candidates are tried in order and the first file that can be opened wins, so the
            // list runs from preferred to fallback.
            for (auto& cand : styles[style]) {
                std::string path = cand.value("file", "");
                if (!path.empty() && path[0] != '/') path = assetDir + "/fonts/" + path;
                if (!Exists(path)) continue;
                FontFace f{path, cand.value("index", 0), cand.value("name", script)};
                (std::string(style) == "bold" ? s.boldFaces : s.regular)[script] = f;
                break;
            }
        }
        // A bold face may be missing, since Get can embolden the regular one, but each listed
        // script needs a regular face.
        if (!s.regular.count(script)) {
            Log::Error("Fonts: " + file + ": no font file of \"" + script + "\" is installed");
            return false;
        }
    }
    return s.regular.count("latin") > 0;
}

// Returns a font owned by the shared state, which callers must not close, or null when there is no
// face or the file cannot be opened.
TTF_Font* Fonts::Get(int pixelSize, bool bold) {
    auto& s = Fs();
    const std::string script = ScriptFor(Localization::Instance().CurrentLanguage());
    auto pick = [&](std::map<std::string, FontFace>& m) -> const FontFace* {
        auto it = m.find(script);
        if (it != m.end()) return &it->second;
        it = m.find("latin");
        return it != m.end() ? &it->second : nullptr;
    };
    const FontFace* face = bold ? pick(s.boldFaces) : nullptr;
    if (!face) face = pick(s.regular);
    if (!face) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 400);
    // Emboldening is a style set on the font object itself. The "#b" keeps a bold request apart
    // from a plain one for the same file, which would otherwise turn bold too.
    auto key = std::make_tuple(face->file + (bold ? "#b" : ""), face->index, pixelSize);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face->file.c_str(), pixelSize, face->index);
    if (!f) {
        Log::WarningOnce("Fonts: cannot open " + face->file + ": " + TTF_GetError());
        return nullptr;
    }
    // A bold face missing from the system is drawn emboldened.
    if (bold && !s.boldFaces.count(script)) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    s.open[key] = f;
    return f;
}

std::string Fonts::CurrentFontName() {
    auto& s = Fs();
    const std::string script = ScriptFor(Localization::Instance().CurrentLanguage());
    auto it = s.regular.find(script);
    if (it == s.regular.end()) it = s.regular.find("latin");
    return it == s.regular.end() ? std::string() : it->second.name;
}

// Pointers handed out by Get are dead after this. The face lists stay, so a later Get opens its
// font again.
void Fonts::Shutdown() {
    auto& s = Fs();
    for (auto& [k, f] : s.open) TTF_CloseFont(f);
    s.open.clear();
}

void Text::SetText(std::string text) {
    // Cleared before the comparison, so even an equal text stops following its translation key. No
    // rebuild is asked for: Draw notices the new text.
    key_.clear();
    if (text == text_) return;
    text_ = std::move(text);
}

void Text::SetKey(std::string key) {
    key_ = std::move(key);
    if (!key_.empty()) text_ = Tr(key_);
}

void Text::OnEnable() {
    // The callback captures `this`, so the subscription must not outlive the component; OnDisable
    // replaces it with an empty one.
    languageSub_ = Localization::Instance().LanguageChanged().Subscribe([this] {
        if (!key_.empty()) text_ = Tr(key_);
        built_.valid = false;
    });
    // Catches up with a language change missed while disabled, and translates a key that Configure
    // only stored.
    if (!key_.empty()) text_ = Tr(key_);
}

void Text::OnDisable() { languageSub_ = Subscription(); }

void Text::Configure(const nlohmann::json& props) {
    Graphic::Configure(props);
    raycastTarget = props.value("raycastTarget", false);
    if (auto k = props.find("key"); k != props.end() && k->is_string()) key_ = k->get<std::string>();
    if (auto t = props.find("text"); t != props.end() && t->is_string()) text_ = t->get<std::string>();
    fontSize = props.value("size", fontSize);
    bold = props.value("bold", bold);
    richText = props.value("richText", richText);
    lineSpacing = props.value("lineSpacing", lineSpacing);
    wrap = props.value("wrap", wrap);
    bestFit = props.value("bestFit", bestFit);
    minFontSize = props.value("minSize", minFontSize);
    shadow = props.value("shadow", shadow);
    // Found as parts of the word: "top-left" sets both directions, and "center" leaves both as
    // they are.
    const std::string align = props.value("align", "center");
    if (align.find("left") != std::string::npos) hAlign = HAlign::Left;
    else if (align.find("right") != std::string::npos) hAlign = HAlign::Right;
    if (align.find("top") != std::string::npos) vAlign = VAlign::Top;
    else if (align.find("bottom") != std::string::npos) vAlign = VAlign::Bottom;
}

namespace {
struct RunStyle {
    bool bold = false, italic = false;
    Rgba8 color{255, 255, 255, 255};
    bool operator==(const RunStyle& o) const {
        return bold == o.bold && italic == o.italic && color.r == o.color.r && color.g == o.color.g &&
               color.b == o.color.b && color.a == o.color.a;
    }
};

// Rich text of the story lines: <b>, <i> and <color=#RRGGBB[AA]> with their closing tags, and the
// escaped characters &lt; &gt; &amp; &#124;. The tags
// are taken out of the text and each byte left gets its style; anything else stays as written.
struct Marked {
    std::string plain;
    std::vector<RunStyle> styles;  // one per byte of `plain`
    // Set once a tag has been taken out; while false, a line is rendered in one piece, without
    // looking at `styles`.
    bool any = false;
};

Marked PlainMarked(const std::string& text) {
    Marked m;
    m.plain = text;
    m.styles.assign(text.size(), RunStyle{});
    return m;
}

// Walks the bytes with a stack of styles whose top applies to each byte written out. For an "a"
// followed by a "c" in bold tags, plain is "ac" with one plain and one bold style.
Marked ParseMarkup(const std::string& text) {
    Marked m;
    std::vector<RunStyle> stack{RunStyle{}};
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const auto close = text.find('>', i);
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                RunStyle next = stack.back();
                bool known = true;
                if (tag == "b") next.bold = true;
                else if (tag == "i") next.italic = true;
                else if (tag.rfind("color=", 0) == 0) {
                    auto c = ParseColor(nlohmann::json(tag.substr(6)));
                    if (c) next.color = Rgba8{static_cast<std::uint8_t>((*c).r * 255.0f + 0.5f), static_cast<std::uint8_t>((*c).g * 255.0f + 0.5f),
                                              static_cast<std::uint8_t>((*c).b * 255.0f + 0.5f), static_cast<std::uint8_t>((*c).a * 255.0f + 0.5f)};
                    else known = false;
                } else if (tag == "/b" || tag == "/i" || tag == "/color") {
                    // Any of the three closing tags undoes the latest opening one, so tags are
                    // expected to nest. The bottom entry stays, which keeps back() valid after a
                    // surplus closing tag.
                    if (stack.size() > 1) stack.pop_back();
                    m.any = true;
                    i = close + 1;
                    continue;
                } else {
                    known = false;
                }
                if (known) {
                    stack.push_back(next);
                    m.any = true;
                    i = close + 1;
                    continue;
                }
            }
        }
        // Escaped characters, so a typed name shows "<", ">", "&" and "|" as written.
        if (text[i] == '&') {
            // Decoded characters are not scanned again, so an escaped bracket never opens a tag.
            static const std::pair<std::string_view, char> kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&#124;", '|'}};
            bool decoded = false;
            for (const auto& [entity, ch] : kEntities) {
                if (text.compare(i, entity.size(), entity) != 0) continue;
                m.plain.push_back(ch);
                m.styles.push_back(stack.back());
                i += entity.size();
                decoded = true;
                break;
            }
            if (decoded) continue;
        }
        // Working by bytes is enough for UTF-8: the bytes of a longer character never equal the
        // bracket or the ampersand, and they share one style.
        m.plain.push_back(text[i]);
        m.styles.push_back(stack.back());
        ++i;
    }
    return m;
}

// Breaks `text` into lines no wider than `maxWidth` pixels (0: no limit), at spaces where it can
// and between characters where a word alone is too wide (Korean runs have few spaces).
std::vector<std::string> WrapLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    auto width = [&](const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return w;
    };
    std::size_t start = 0;
    // Includes start == size, so a trailing newline gives an empty last line and an empty text one
    // empty line. The result is thus never empty, which Rebuild's height needs.
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        std::string para = text.substr(start, nl - start);
        if (maxWidth <= 0 || width(para) <= maxWidth) {
            lines.push_back(para);
        } else {
            std::string line;
            std::size_t i = 0;
            while (i < para.size()) {
                // Next word with its following space.
                std::size_t j = para.find(' ', i);
                // At 10 pixels a character and a limit of 50, "aa bb cc" breaks into "aa" and "bb
                // cc": the space after "bb" counts, so "aa bb " measures 60. Such spaces are
                // trimmed at the end of a line.
                std::string word = para.substr(i, j == std::string::npos ? std::string::npos : j - i + 1);
                i = j == std::string::npos ? para.size() : j + 1;
                if (width(line + word) <= maxWidth || line.empty()) {
                    if (line.empty() && width(word) > maxWidth) {
                        // Split the word between characters.
                        std::string piece;
                        for (std::size_t k = 0; k < word.size();) {
                            std::size_t len = 1;
                            // The first byte of a UTF-8 character tells its length, so it is never
                            // cut in half; a Korean syllable takes 3 bytes.
                            const unsigned char ch = static_cast<unsigned char>(word[k]);
                            if (ch >= 0xF0) len = 4;
                            else if (ch >= 0xE0) len = 3;
                            else if (ch >= 0xC0) len = 2;
                            std::string next = piece + word.substr(k, len);
                            if (!piece.empty() && width(next) > maxWidth) {
                                lines.push_back(piece);
                                piece = word.substr(k, len);
                            } else {
                                piece = next;
                            }
                            k += len;
                        }
                        line = piece;
                    } else {
                        line += word;
                    }
                } else {
                    while (!line.empty() && line.back() == ' ') line.pop_back();
                    lines.push_back(line);
                    line = word;
                }
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(line);
        }
        if (nl >= text.size()) break;
        start = nl + 1;
    }
    return lines;
}

// One line of runs, each in its face and colour, side by side on one surface.
SDL_Surface* RenderStyledLine(int px, const std::string& line, std::span<const RunStyle> styles) {
    struct Piece {
        SDL_Surface* surface;
    };
    std::vector<Piece> pieces;
    int width = 0, height = 0;
    for (std::size_t i = 0; i < line.size();) {
        const RunStyle style = i < styles.size() ? styles[i] : RunStyle{};
        std::size_t j = i + 1;
        while (j < line.size() && j < styles.size() && styles[j] == style) ++j;
        TTF_Font* f = Fonts::Get(px, style.bold);
        if (!f) break;
        // The font is shared through Get, so italic is added for this run only; `before` keeps any
        // emboldening.
        const int before = TTF_GetFontStyle(f);
        if (style.italic) TTF_SetFontStyle(f, before | TTF_STYLE_ITALIC);
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.substr(i, j - i).c_str(),
                                                SDL_Color{style.color.r, style.color.g, style.color.b, style.color.a});
        if (style.italic) TTF_SetFontStyle(f, before);
        if (s) {
            pieces.push_back({s});
            width += s->w;
            height = std::max(height, s->h);
        }
        i = j;
    }
    if (pieces.empty()) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ABGR8888);
    if (out) SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    int x = 0;
    for (auto& p : pieces) {
        if (out) {
            // Without blending, the blit copies the glyph's own alpha instead of mixing it into
            // the transparent background.
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, 0, p.surface->w, p.surface->h};
            SDL_BlitSurface(p.surface, nullptr, out, &dst);
        }
        x += p.surface->w;
        // Runs even when `out` could not be made, so each piece is freed. The caller frees `out`.
        SDL_FreeSurface(p.surface);
    }
    return out;
}
}  // namespace

// `scale` is texture pixels per local unit. Rendering happens in pixels, and textureSize_ is
// converted back to local units at the end.
void Text::Rebuild(float scale, float width, float height) {
    fontName_ = Fonts::CurrentFontName();
    texture_.reset();
    textureSize_ = {0, 0};
    if (text_.empty()) return;
    float size = fontSize;
    // With bestFit, each try that does not fit multiplies the size by 0.88, down to minFontSize:
    // 40, 35.2, about 31. A text at the minimum is accepted even when it is too large.
    for (int attempt = 0; attempt < 12; ++attempt) {
        const int px = std::max(4, static_cast<int>(std::lround(size * scale)));
        TTF_Font* font = Fonts::Get(px, bold);
        if (!font) return;
        const int maxW = wrap ? static_cast<int>(width * scale) : 0;
        const Marked marked = richText ? ParseMarkup(text_) : PlainMarked(text_);
        auto lines = WrapLines(font, marked.plain, maxW);
        const int lineH = static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing));
        int texW = 1;
        std::vector<SDL_Surface*> rendered;
        std::size_t cursor = 0;
        for (auto& l : lines) {
            SDL_Surface* s = nullptr;
            if (!l.empty() && !marked.any) {
                s = TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{255, 255, 255, 255});
            } else if (!l.empty()) {
                // Lines are pieces of the plain text in order: find this one to know its styles.
                const std::size_t at = marked.plain.find(l, cursor);
                // Wrapping drops spaces and newlines, so the search goes forward from the last
                // line's end: of two equal lines "ab", the second is found at byte 3, not at 0.
                const std::size_t from = at == std::string::npos ? cursor : at;
                cursor = from + l.size();
                s = RenderStyledLine(px, l, std::span(marked.styles).subspan(std::min(from, marked.styles.size()),
                                                                               std::min(l.size(), marked.styles.size() - std::min(from, marked.styles.size()))));
            }
            if (s) texW = std::max(texW, s->w);
            // Empty lines keep a null entry, so the index stays the line number used for the
            // height below.
            rendered.push_back(s);
        }
        // The last line counts with its full font height: three lines set 30 apart with a height
        // of 28 make 88.
        const int texH = std::max(1, lineH * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font));
        const bool fits = !bestFit || (static_cast<float>(texH) <= height * scale + 0.5f &&
                                       (wrap || static_cast<float>(texW) <= width * scale + 0.5f));
        if (!fits && size > minFontSize) {
            for (auto* s : rendered) SDL_FreeSurface(s);
            size = std::max(minFontSize, size * 0.88f);
            continue;
        }
        // Transparent white, so filtering at glyph edges never pulls in black.
        Image img(texW, texH, Rgba8{255, 255, 255, 0});
        for (std::size_t i = 0; i < rendered.size(); ++i) {
            SDL_Surface* s = rendered[i];
            if (!s) continue;
            // A fixed layout puts alpha in the fourth byte of a pixel on little-endian machines,
            // as the loop below reads it.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(s);
            if (!rgba) continue;
            int x0 = 0;
            // Lines are aligned inside a texture as wide as the widest: in 100, a line of 60
            // starts at 20 when centred and at 40 on the right.
            if (hAlign == HAlign::Center) x0 = (texW - rgba->w) / 2;
            else if (hAlign == HAlign::Right) x0 = texW - rgba->w;
            const int y0 = lineH * static_cast<int>(i);
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h && y0 + y < texH; ++y) {
                const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
                for (int x = 0; x < rgba->w && x0 + x < texW; ++x) {
                    const std::uint8_t a = row[x * 4 + 3];
                    // Plain text is white (tinted by the colour); a coloured run keeps its own.
                    if (a) img.Set(x0 + x, y0 + y, Rgba8{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], a});
                }
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        }
        texture_ = Texture::Create(img, "text");
        textureSize_ = {static_cast<float>(texW) / scale, static_cast<float>(texH) / scale};
        return;
    }
}

// Measures one unwrapped line with the tags taken out, at `size` pixels and a scale of 1; 0 when
// no font is available or measuring fails.
float Text::LineWidth(const std::string& text, float size) const {
    TTF_Font* font = Fonts::Get(std::max(4, static_cast<int>(std::lround(size))), bold);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, (richText ? ParseMarkup(text).plain : text).c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

// pxScale is left out, as PreferredSize can use a build of any scale; Draw checks it itself.
// vAlign and the colours are applied when drawing and need no rebuild.
bool Text::IsBuiltFor(float width, float height) const {
    const auto& language = Localization::Instance().CurrentLanguage();
    return built_.valid && built_.text == text_ && built_.language == language && built_.width == width &&
           built_.height == height && built_.fontSize == fontSize && built_.lineSpacing == lineSpacing &&
           built_.bold == bold && built_.wrap == wrap && built_.bestFit == bestFit && built_.hAlign == hAlign;
}

glm::vec2 Text::PreferredSize() {
    // The size of the text as it is now, whatever was drawn before it changed.
    const Rect r = GetElement().LocalRect();
    if (!IsBuiltFor(r.width, r.height)) {
        Rebuild(1.0f, r.width, r.height);
        built_ = Built{text_, Localization::Instance().CurrentLanguage(), 1.0f, r.width, r.height, fontSize,
                       lineSpacing, bold, wrap, bestFit, hAlign, true};
    }
    return textureSize_;
}

void Text::Draw(DrawContext& ctx) {
    if (text_.empty()) return;
    const Rect r = GetElement().LocalRect();
    const glm::mat3& m = ctx.Matrix();
    // The root of the determinant is the mean scale: a uniform 2x gives a determinant of 4 and a
    // scale of 2, whatever the rotation. The lower limit keeps Rebuild from dividing by zero.
    const float scale = std::max(0.05f, std::sqrt(std::fabs(m[0].x * m[1].y - m[0].y * m[1].x)));
    // A world-space text is drawn at its on-screen size, not at one pixel per unit.
    float pxScale = scale;
    if (ctx.camera) pxScale = std::max(1.0f, scale * 100.0f);
    // Compared field by field, so an unchanged text costs no allocation per frame.
    if (!IsBuiltFor(r.width, r.height) || built_.pxScale != pxScale) {
        Rebuild(pxScale, r.width, r.height);
        built_ = Built{text_, Localization::Instance().CurrentLanguage(), pxScale, r.width, r.height, fontSize,
                       lineSpacing, bold, wrap, bestFit, hAlign, true};
    }
    if (!texture_) return;
    const glm::vec2 sz = textureSize_;
    float x = r.x;
    if (hAlign == HAlign::Center) x = r.x + (r.width - sz.x) * 0.5f;
    else if (hAlign == HAlign::Right) x = r.x + r.width - sz.x;
    // y grows upwards: the top alignment puts the text's lower edge at the rect's upper edge minus
    // the text's height.
    float y = r.y + (r.height - sz.y) * 0.5f;
    if (vAlign == VAlign::Top) y = r.y + r.height - sz.y;
    else if (vAlign == VAlign::Bottom) y = r.y;
    x = std::round(x);
    y = std::round(y);
    // Drawn first so that it lies beneath the text; its alpha is multiplied by the text's, so both
    // fade together.
    if (shadow) {
        ctx.DrawTexture(*texture_, Rect{x + 2, y - 3, sz.x, sz.y}, {0, 0}, {1, 1}, shadowColor * glm::vec4(1, 1, 1, color.a));
    }
    ctx.DrawTexture(*texture_, Rect{x, y, sz.x, sz.y}, {0, 0}, {1, 1}, color);
}

}  // namespace pelloria
