#pragma once
// A sprite atlas: pages (RGBA PNG textures) and named regions, loaded from the atlas JSON format
// (assets/atlases/<Name>.json with the page PNGs beside it).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/StringHash.h"
#include "platform/render/Texture.h"

namespace pelloria {

class TextureAtlas {
public:
    // Makes the texture of one page from its file name as written in the JSON.
    using PageLoader = std::function<std::shared_ptr<Texture>(const std::string& file)>;
    // One page as the JSON describes it: the PNG, its size when written, and packed copies of the
    // same pixels by format ("rgba": LZ4-packed RGBA8, "bc3": LZ4-packed BC3 blocks), which load
    // faster than the PNG.
    struct PageEntry {
        std::string file;
        int width = 0;  // 0: not written
        int height = 0;
        std::map<std::string, std::string, std::less<>> packed;
    };
    using PageEntryLoader = std::function<std::shared_ptr<Texture>(const PageEntry& page)>;

    // Loads the JSON file and its pages from the same folder. Null (logged, naming the file, the
    // line and the cause) when the file is missing, is not valid JSON, or a page fails to load.
    // `keepPageImages` keeps the decoded pages in memory too, for pixel look-ups on the CPU (touches
    // that pass through transparent parts of an image).
    static std::unique_ptr<TextureAtlas> Load(const std::string& path, bool keepPageImages = false);
    // Parses atlas JSON text; `source` names it in messages. A region with bad fields is skipped
    // with an error; the rest of the atlas still loads.
    static std::unique_ptr<TextureAtlas> Parse(std::string_view json, std::string_view source,
                                               const PageLoader& loadPage);
    static std::unique_ptr<TextureAtlas> Parse(std::string_view json, std::string_view source,
                                               const PageEntryLoader& loadPage);

    // The region of that name, or null.
    const Sprite* Find(std::string_view name) const;

    const std::string& Name() const { return name_; }
    const std::vector<std::shared_ptr<Texture>>& Pages() const { return pages_; }
    const std::vector<Sprite>& Sprites() const { return sprites_; }
    // The decoded page, when the atlas was loaded with keepPageImages; else null.
    const Image* PageImage(std::size_t page) const {
        return page < pageImages_.size() && !pageImages_[page].Empty() ? &pageImages_[page] : nullptr;
    }

private:
    std::string name_;
    std::vector<std::shared_ptr<Texture>> pages_;
    std::vector<Image> pageImages_;
    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> index_;
};

}  // namespace pelloria
