/*
 * Turns atlas JSON text into pages, sprites and an index by name. Load reads the file and supplies
 * a loader that makes each page's texture from its PNG; both Parse overloads end in the one taking
 * a PageEntryLoader. Pages come first, because each region is checked against the size of the
 * texture it lies on. A fault in the root, a page or the shape of the two arrays gives null, while
 * a faulty region is logged and left out. Line numbers in messages come from scanning the raw text
 * again, since the parsed JSON keeps no positions.
 */
#include "platform/render/TextureAtlas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace pelloria {
namespace {

using nlohmann::json;

int LineAt(std::string_view text, std::size_t byte) {
    byte = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

// The line where the index-th entry of the array under `key` ("pages", "regions") starts; the
// line of the key when the entry cannot be found, 0 without the key.
int EntryLine(std::string_view text, std::string_view key, std::size_t index) {
    std::string quoted(1, '"');
    quoted.append(key);
    quoted.push_back('"');
    const std::size_t at = text.find(quoted);
    if (at == std::string_view::npos) return 0;
    const std::size_t open = text.find('[', at);
    if (open == std::string_view::npos) return 0;
    int depth = 0;
    bool inString = false;
    std::size_t seen = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Brackets inside strings must not change the depth; stepping over the character after
            // a backslash keeps an escaped quote from ending the string early.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            if (depth == 1 && seen++ == index) return LineAt(text, i);
            inString = true;
        } else if (c == '[' || c == '{') {
            if (depth == 1 && seen++ == index) return LineAt(text, i);
            ++depth;
        } else if (c == ']' || c == '}') {
            if (--depth == 0) break;
        } else if (depth == 1 && c != ',' && c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            if (seen++ == index) return LineAt(text, i);
            // A scalar entry: skip to its end.
            while (i + 1 < text.size() && text[i + 1] != ',' && text[i + 1] != ']') ++i;
        }
    }
    return LineAt(text, at);
}

std::string Where(std::string_view source, int line) {
    std::string s(source);
    if (line > 0) {
        s.push_back(':');
        s.append(std::to_string(line));
    }
    return s;
}

// Reads an integer field; `fallback` when absent (nullopt fallback: required).
bool ReadInt(const json& object, const char* key, std::optional<int> fallback, int& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (!fallback) {
            error = std::string("field \"") + key + "\" missing";
            return false;
        }
        out = *fallback;
        return true;
    }
    // A number written as 64.0 passes as 64; 64.5 and a quoted "64" are refused.
    if (!it->is_number_integer() && !(it->is_number_float() && it->get<double>() == static_cast<int>(it->get<double>()))) {
        error = std::string("field \"") + key + "\" must be a whole number";
        return false;
    }
    const double value = it->get<double>();
    // The limit keeps later sums of two fields inside an int: 1,000,000,000 twice is
    // 2,000,000,000, below the maximum of 2,147,483,647.
    if (value < -1e9 || value > 1e9) {
        error = std::string("field \"") + key + "\" out of range";
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// Fills `out` from an array of exactly N numbers. An absent field counts as success and leaves the
// defaults the caller put there; a failure partway may leave some entries overwritten, so the
// caller must drop them.
template <std::size_t N>
bool ReadFloats(const json& object, const char* key, float (&out)[N], std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_array() || it->size() != N) {
        error = std::string("field \"") + key + "\" must be an array of " + std::to_string(N) + " numbers";
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (!(*it)[i].is_number()) {
            error = std::string("field \"") + key + "\" must be an array of " + std::to_string(N) + " numbers";
            return false;
        }
        out[i] = (*it)[i].get<float>();
    }
    return true;
}

// Refuses an empty name, an absolute path and a ".." part anywhere, so "a/../b.png" fails although
// it stays in the folder; "pages/b.png" passes.
bool SafeRelativeFile(const std::string& file) {
    if (file.empty()) return false;
    const std::filesystem::path p(file);
    if (p.is_absolute()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

// The page loader runs inside Parse, once per page in order, and a page without a texture ends the
// parse. So when an atlas comes back, images[i] belongs to page i, which PageImage relies on.
std::unique_ptr<TextureAtlas> TextureAtlas::Load(const std::string& path, bool keepPageImages) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": cannot open atlas file");
        return nullptr;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::vector<Image> images;
    auto atlas = Parse(buffer.str(), path, [&](const std::string& file) -> std::shared_ptr<Texture> {
        auto image = Image::LoadPng((folder / file).string());
        if (!image) return nullptr;
        auto texture = Texture::Create(*image, file);
        if (keepPageImages) images.push_back(std::move(*image));
        return texture;
    });
    if (atlas) atlas->pageImages_ = std::move(images);
    return atlas;
}

std::unique_ptr<TextureAtlas> TextureAtlas::Parse(std::string_view text, std::string_view source,
                                                  const PageLoader& loadPage) {
    return Parse(text, source, PageEntryLoader([&](const PageEntry& page) { return loadPage(page.file); }));
}

std::unique_ptr<TextureAtlas> TextureAtlas::Parse(std::string_view text, std::string_view source,
                                                  const PageEntryLoader& loadPage) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // The parser counts bytes from 1 and LineAt from 0, hence the minus one; 0 stays 0 rather
        // than wrapping round.
        Log::Error(Where(source, LineAt(text, e.byte > 0 ? e.byte - 1 : 0)) + ": atlas is not valid JSON (" + e.what() + ")");
        return nullptr;
    }
    auto fail = [&](int line, const std::string& cause) {
        Log::Error(Where(source, line) + ": " + cause);
        return nullptr;
    };
    if (!root.is_object()) return fail(1, "atlas must be a JSON object");
    auto atlas = std::unique_ptr<TextureAtlas>(new TextureAtlas());
    if (auto it = root.find("name"); it != root.end() && it->is_string()) atlas->name_ = it->get<std::string>();

    auto pages = root.find("pages");
    if (pages == root.end() || !pages->is_array() || pages->empty()) {
        return fail(EntryLine(text, "pages", 0), "atlas needs a non-empty \"pages\" array");
    }
    for (std::size_t i = 0; i < pages->size(); ++i) {
        const json& page = (*pages)[i];
        const int line = EntryLine(text, "pages", i);
        if (!page.is_object() || !page.contains("file") || !page["file"].is_string()) {
            return fail(line, "page " + std::to_string(i) + " needs a \"file\" name");
        }
        const std::string file = page["file"].get<std::string>();
        if (!SafeRelativeFile(file)) return fail(line, "page file \"" + file + "\" must be a plain relative name");
        PageEntry entry;
        entry.file = file;
        // A bad or negative size is not an error here: both sides become 0, which PageEntry reads
        // as not written, and sizeError is dropped.
        std::string sizeError;
        if (!ReadInt(page, "width", 0, entry.width, sizeError) || !ReadInt(page, "height", 0, entry.height, sizeError) ||
            entry.width < 0 || entry.height < 0)
            entry.width = entry.height = 0;  // the picture's own size counts (checked below)
        if (auto packed = page.find("packed"); packed != page.end() && packed->is_object()) {
            for (auto it = packed->begin(); it != packed->end(); ++it) {
                if (!it->is_string() || !SafeRelativeFile(it->get<std::string>()))
                    return fail(line, "packed page \"" + it.key() + "\" must name a plain relative file");
                entry.packed[it.key()] = it->get<std::string>();
            }
        }
        auto texture = loadPage(entry);
        if (!texture) return fail(line, "page \"" + file + "\" could not be loaded");
        int declaredWidth = 0, declaredHeight = 0;
        std::string error;
        // The texture's own size is the fallback, so a size that is not written cannot differ. A
        // written 512 for a texture 1024 wide brings only a warning; the region checks below use
        // the real size.
        if (ReadInt(page, "width", texture->Width(), declaredWidth, error) &&
            ReadInt(page, "height", texture->Height(), declaredHeight, error) &&
            (declaredWidth != texture->Width() || declaredHeight != texture->Height())) {
            Log::Warning(Where(source, line) + ": page \"" + file + "\" is " +
                         std::to_string(texture->Width()) + "x" + std::to_string(texture->Height()) + ", not " +
                         std::to_string(declaredWidth) + "x" + std::to_string(declaredHeight) + " as written");
        }
        atlas->pages_.push_back(std::move(texture));
    }

    auto regions = root.find("regions");
    if (regions == root.end() || !regions->is_array()) {
        return fail(EntryLine(text, "regions", 0), "atlas needs a \"regions\" array");
    }
    atlas->sprites_.reserve(regions->size());
    for (std::size_t i = 0; i < regions->size(); ++i) {
        const json& r = (*regions)[i];
        Sprite sprite;
        std::string error;
        // Looks the line up only when a region is dropped, as EntryLine scans the text from the
        // start each time.
        auto skip = [&](const std::string& cause) {
            Log::Error(Where(source, EntryLine(text, "regions", i)) + ": region " + std::to_string(i) +
                       (sprite.name.empty() ? "" : " \"" + sprite.name + "\"") + " skipped: " + cause);
        };
        if (!r.is_object()) {
            skip("not an object");
            continue;
        }
        if (auto it = r.find("name"); it != r.end() && it->is_string()) sprite.name = it->get<std::string>();
        if (sprite.name.empty()) {
            skip("field \"name\" missing or empty");
            continue;
        }
        float border[4] = {0, 0, 0, 0};
        float pivot[2] = {0.5f, 0.5f};
        // The chain must keep its order: it stops at the first bad field, whose cause is then in
        // `error`, and originalWidth and originalHeight fall back to the width and height read
        // before them.
        if (!ReadInt(r, "page", 0, sprite.page, error) || !ReadInt(r, "x", std::nullopt, sprite.x, error) ||
            !ReadInt(r, "y", std::nullopt, sprite.y, error) || !ReadInt(r, "width", std::nullopt, sprite.width, error) ||
            !ReadInt(r, "height", std::nullopt, sprite.height, error) || !ReadInt(r, "offsetX", 0, sprite.offsetX, error) ||
            !ReadInt(r, "offsetY", 0, sprite.offsetY, error) ||
            !ReadInt(r, "originalWidth", sprite.width, sprite.originalWidth, error) ||
            !ReadInt(r, "originalHeight", sprite.height, sprite.originalHeight, error) ||
            !ReadFloats(r, "border", border, error) || !ReadFloats(r, "pivot", pivot, error)) {
            skip(error);
            continue;
        }
        if (sprite.page < 0 || static_cast<std::size_t>(sprite.page) >= atlas->pages_.size()) {
            skip("page " + std::to_string(sprite.page) + " does not exist");
            continue;
        }
        const auto& texture = atlas->pages_[static_cast<std::size_t>(sprite.page)];
        // Edges may touch: on a page 1024 wide, x 960 with width 64 ends at 1024 and passes, x 961
        // does not. An empty rectangle passes as well.
        if (sprite.x < 0 || sprite.y < 0 || sprite.width < 0 || sprite.height < 0 ||
            sprite.x + sprite.width > texture->Width() || sprite.y + sprite.height > texture->Height()) {
            skip("rectangle " + std::to_string(sprite.x) + "," + std::to_string(sprite.y) + " " +
                 std::to_string(sprite.width) + "x" + std::to_string(sprite.height) + " lies outside its page");
            continue;
        }
        // The offset places the trimmed pixels in the original picture: offset 10 and width 50 fit
        // an original width of 60, not 59.
        if (sprite.offsetX < 0 || sprite.offsetY < 0 || sprite.offsetX + sprite.width > sprite.originalWidth ||
            sprite.offsetY + sprite.height > sprite.originalHeight) {
            skip("trimmed pixels lie outside the original size");
            continue;
        }
        if (std::any_of(std::begin(border), std::end(border), [](float b) { return b < 0; })) {
            skip("negative border");
            continue;
        }
        // Checked last, so a region dropped for a fault does not take the name from a later good
        // one.
        if (atlas->index_.contains(sprite.name)) {
            Log::Warning(Where(source, EntryLine(text, "regions", i)) + ": region \"" + sprite.name +
                         "\" appears twice; the first is kept");
            continue;
        }
        sprite.texture = texture;
        sprite.border = {border[0], border[1], border[2], border[3]};
        sprite.pivot = {pivot[0], pivot[1]};
        sprite.UpdateUv();
        // The index is taken before the push, when size() is the slot the sprite will get, and the
        // name is copied before the sprite is moved.
        atlas->index_.emplace(sprite.name, atlas->sprites_.size());
        atlas->sprites_.push_back(std::move(sprite));
    }
    return atlas;
}

// The pointer leads into sprites_, which no method changes after Parse, so it holds for as long as
// the atlas lives.
const Sprite* TextureAtlas::Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &sprites_[it->second];
}

}  // namespace pelloria
