#pragma once
// The desktop's gallery is a folder of pictures: the XDG pictures folder ($XDG_PICTURES_DIR, else
// ~/Pictures), one sub-folder per album. Picking shows an overlay with the PNG pictures of a folder
// as thumbnails in a scrolling grid, with its sub-folders to browse into and a way up.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Image.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/services/Gallery.h"

namespace pelloria {

class Element;
class RawImage;
class ScrollRect;
class ServiceButton;
class Text;

struct GalleryEntry {
    std::string path;
    std::string name;
    bool folder = false;
};

// The sub-folders of `folder` (by name) and then its PNG pictures (newest first, at most
// `maxPictures`); hidden entries are left out. None, with `error`, when the folder cannot be read.
std::optional<std::vector<GalleryEntry>> ListPictureFolder(const std::string& folder, std::size_t maxPictures,
                                                           std::string* error);

// A small copy of a PNG file, at most `maxSize` pixels on its longer side; none for files that
// are not PNG, damaged, or larger than Gallery::PictureLimit (refused by their header, logged).
std::optional<Image> MakeThumbnail(const std::string& path, int maxSize);

class LocalGallery : public Gallery {
public:
    static constexpr std::size_t maxImageBytes = 64u << 20;

    ~LocalGallery() override;
    std::optional<std::string> SaveImage(std::span<const std::uint8_t> png, const std::string& album,
                                         const std::string& fileName) override;
    void PickImage(const std::string& title, const std::string& mimeType,
                   std::function<void(std::optional<std::string> path)> onPicked) override;
    std::optional<std::vector<std::uint8_t>> LoadImageFile(const std::string& path) override;

    bool IsPicking() const { return picker_.Get() != nullptr; }

private:
    Handle<Element> picker_;
};

// One cell of the picker's grid (template "GalleryTile"): a thumbnail or a folder, and its name.
class GalleryTile : public Component {
public:
    RawImage* thumbnail = nullptr;
    Element* folderMark = nullptr;
    Text* label = nullptr;
    ServiceButton* button = nullptr;

    void Set(const GalleryEntry& entry);
    void SetThumbnail(const Image& image);
    const std::string& Path() const { return path_; }

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "GalleryTile"; }

private:
    std::string path_;
    glm::vec2 thumbnailBox_{0, 0};
};

// The picker overlay (template "GalleryPicker").
class GalleryPicker : public Component {
public:
    static constexpr std::size_t maxPictures = 300;
    static constexpr int thumbnailsPerFrame = 2;
    static constexpr int thumbnailSize = 192;

    Text* title = nullptr;
    Text* pathText = nullptr;
    Text* emptyText = nullptr;
    ServiceButton* upButton = nullptr;
    ServiceButton* homeButton = nullptr;
    ServiceButton* cancelButton = nullptr;
    ScrollRect* scroll = nullptr;
    Element* content = nullptr;
    std::function<void(std::optional<std::string> path)> onPicked;

    // Shows `folder` (or the nearest folder above it that exists); `home` is where "Pictures" leads.
    void Open(const std::string& titleText, const std::string& folder, const std::string& home);
    // Lists `folder`; when it cannot be read, stays where it is and says so.
    bool Browse(const std::string& folder);
    const std::string& Folder() const { return folder_; }
    const std::vector<GalleryEntry>& Entries() const { return entries_; }
    // The tile of the n-th entry.
    GalleryTile* Tile(std::size_t index) const { return index < tiles_.size() ? tiles_[index] : nullptr; }
    // Reports once and takes the overlay down.
    void Pick(const std::string& path);
    void Cancel();

    void Update(float dt) override;
    void BindFields(TemplateBinder& b) override;
    void OnCreated() override;
    std::string TypeName() const override { return "GalleryPicker"; }

private:
    void Finish(std::optional<std::string> path);
    std::string folder_;
    std::string home_;
    std::vector<GalleryEntry> entries_;
    std::vector<GalleryTile*> tiles_;  // pool: reused across folders, surplus hidden
    std::size_t nextThumbnail_ = 0;
    bool finished_ = false;
};

}  // namespace pelloria
