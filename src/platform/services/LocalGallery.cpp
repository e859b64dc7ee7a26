/*
 * Saves PNG pictures into album folders, lists and previews the pictures of a folder, and lets the
 * player pick one through an overlay. LocalGallery starts a GalleryPicker and keeps a handle to
 * its element, which is how it knows that a pick is in progress. The picker reads a folder with
 * ListPictureFolder and shows the entries on pooled GalleryTile cells. Its Update then fills in
 * thumbnails through MakeThumbnail. A click on a tile either browses into a folder or ends in
 * Finish, which destroys the overlay and hands the path, or none, to the callback.
 */
#include "platform/services/LocalGallery.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/render/GlContext.h"
#include "platform/render/Texture.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/services/ServiceFiles.h"
#include "platform/services/ServiceOverlay.h"
#include "platform/services/Services.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace pelloria {
namespace fs = std::filesystem;

namespace {

// Goes by the extension alone and ignores case, so "A.PNG" passes. The content is checked later in
// MakeThumbnail: a misnamed file is still listed, but gets no thumbnail.
bool IsPngName(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png";
}

// Box-filtered reduction, so a thumbnail of a big picture is smooth rather than speckled.
Image Shrink(const Image& src, int maxSize) {
    // Needs a non-empty source, because at least one pixel is read even for zero sizes;
    // MakeThumbnail refuses empty images first.
    const int w = src.Width(), h = src.Height();
    // The cap of 1 means a picture is never enlarged. With maxSize 192, a 768x384 picture gets
    // scale 0.25 and becomes 192x96.
    const float scale = std::min(1.0f, static_cast<float>(maxSize) / static_cast<float>(std::max(w, h)));
    // A very long, thin picture could round down to zero on its short side, so each side keeps at
    // least one pixel.
    const int tw = std::max(1, static_cast<int>(static_cast<float>(w) * scale));
    const int th = std::max(1, static_cast<int>(static_cast<float>(h) * scale));
    if (tw == w && th == h) return src;
    Image out(tw, th);
    for (int y = 0; y < th; ++y) {
        // Source rows covered by output row y. The end of one band is the start of the next, so no
        // row is skipped or counted twice: 5 rows reduced to 2 give rows 0-1 and 2-4.
        const int y0 = y * h / th, y1 = std::max(y0 + 1, (y + 1) * h / th);
        for (int x = 0; x < tw; ++x) {
            const int x0 = x * w / tw, x1 = std::max(x0 + 1, (x + 1) * w / tw);
            unsigned long long sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const Rgba8 c = src.At(sx, sy);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                    sum[3] += c.a;
                }
            const auto n = static_cast<unsigned long long>((y1 - y0) * (x1 - x0));
            out.Set(x, y, Rgba8{static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                                static_cast<std::uint8_t>(sum[2] / n), static_cast<std::uint8_t>(sum[3] / n)});
        }
    }
    return out;
}

}  // namespace

std::optional<std::vector<GalleryEntry>> ListPictureFolder(const std::string& folder, std::size_t maxPictures,
                                                           std::string* error) {
    std::error_code ec;
    // The error_code forms report failure through ec instead of throwing, so an unreadable folder
    // becomes an ordinary empty result with a cause.
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        if (error) *error = folder + ": " + ec.message();
        return std::nullopt;
    }
    std::vector<GalleryEntry> folders;
    std::vector<std::pair<fs::file_time_type, GalleryEntry>> pictures;
    // An error part-way through ends the loop but keeps what was gathered so far; only a failure
    // to open the folder gives none.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        if (name.empty() || name[0] == '.') continue;
        // A separate code for each entry: one that cannot be examined is left out without ending
        // the whole listing. Links are followed, so a link to a folder counts as a folder.
        std::error_code e2;
        if (it->is_directory(e2)) {
            folders.push_back({p.string(), name, true});
        } else if (IsPngName(p) && it->is_regular_file(e2)) {
            const auto t = it->last_write_time(e2);
            pictures.push_back({e2 ? fs::file_time_type{} : t, {p.string(), name, false}});
        }
    }
    std::sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    // The newest first, as a gallery shows them; equal times by name so the order is stable.
    std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second.name < b.second.name;
    });
    // Cut only after sorting, so that the oldest pictures are the ones dropped. Folders do not
    // count towards the limit.
    if (pictures.size() > maxPictures) pictures.resize(maxPictures);
    std::vector<GalleryEntry> out = std::move(folders);
    for (auto& [t, e] : pictures) out.push_back(std::move(e));
    return out;
}

std::optional<Image> MakeThumbnail(const std::string& path, int maxSize) {
    auto bytes = ReadWholeFile(path, LocalGallery::maxImageBytes, nullptr);
    // The signature is checked before decoding, so a file that merely has a PNG name is turned
    // away cheaply.
    if (!bytes || !HasPngSignature(*bytes)) return std::nullopt;
    auto image = Image::DecodePng(*bytes, path, Gallery::PictureLimit);
    if (!image || image->Empty()) return std::nullopt;
    return Shrink(*image, maxSize);
}

// ---------------------------------------------------------------- LocalGallery
LocalGallery::~LocalGallery() {
    // Takes an open picker down without an answer, since onPicked is called only from the picker's
    // Finish.
    if (Element* e = picker_.Get()) e->Destroy();
}

std::optional<std::string> LocalGallery::SaveImage(std::span<const std::uint8_t> png, const std::string& album,
                                                   const std::string& fileName) {
    const auto fail = [&](const std::string& cause) -> std::optional<std::string> {
        Log::Error("Gallery: cannot save \"" + fileName + "\" in \"" + album + "\": " + cause);
        return std::nullopt;
    };
    // Both names become parts of a path, so they are checked before anything on disk is touched.
    if (!IsPlainFileName(album)) return fail("the album is not a plain folder name");
    if (!IsPlainFileName(fileName)) return fail("the file name is not a plain name");
    if (!HasPngSignature(png)) return fail("the picture is not PNG data");
    const std::string pictures = Services::PicturesDirectory();
    if (pictures.empty()) return fail("there is no pictures folder (neither XDG_PICTURES_DIR nor HOME is set)");
    const fs::path dir = fs::path(pictures) / album;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Folders that already exist are no error to create_directories; the second test makes sure
    // that the result really is a folder.
    if (ec || !fs::is_directory(dir, ec)) return fail(dir.string() + ": cannot be made a folder");
    // Two pictures saved within the same second get the same name: keep both.
    const fs::path base(fileName);
    fs::path target = dir / base;
    // exists follows links and reports false for a dangling one, so is_symlink is asked too and
    // such a name counts as taken. If cat.png is there, cat_2.png is tried, then cat_3.png, up to
    // cat_9999.png.
    for (int n = 2; fs::exists(target, ec) || fs::is_symlink(target, ec); ++n) {
        if (n > 9999) return fail("too many pictures of that name");
        target = dir / (base.stem().string() + "_" + std::to_string(n) + base.extension().string());
    }
    std::string error;
    if (!WriteFileAtomic(target.string(), png, &error)) return fail(error);
    Log::Info("Gallery: saved " + target.string());
    return target.string();
}

void LocalGallery::PickImage(const std::string& title, const std::string& mimeType,
                             std::function<void(std::optional<std::string> path)> onPicked) {
    // An unsupported type only causes a warning; the picker still opens and offers PNG files.
    if (!mimeType.empty() && mimeType != "image/*" && mimeType != "image/png")
        Log::WarningOnce("Gallery: only PNG pictures can be picked (asked for " + mimeType + ")");
    // Moves onPicked into the posted call, so it may run only once and PickImage must return
    // straight afterwards.
    const auto answerNone = [&] {
        ServiceOverlay::Post([cb = std::move(onPicked)] {
            if (cb) cb(std::nullopt);
        });
    };
    if (IsPicking()) {
        Log::Warning("Gallery: a picture is already being picked");
        return answerNone();
    }
    Element* e = ServiceOverlay::Instantiate("GalleryPicker");
    GalleryPicker* picker = e ? e->Find<GalleryPicker>() : nullptr;
    if (!picker) {
        Log::Error("Gallery: the picker cannot be shown");
        if (e) e->Destroy();
        return answerNone();
    }
    // Nothing resets picker_ when the picker closes: IsPicking relies on the handle giving null
    // once the element is gone.
    picker_ = Handle<Element>(e);
    picker->onPicked = std::move(onPicked);
    const std::string home = Services::PicturesDirectory();
    picker->Open(title, home, home);
}

std::optional<std::vector<std::uint8_t>> LocalGallery::LoadImageFile(const std::string& path) {
    std::string error;
    auto bytes = ReadWholeFile(path, maxImageBytes, &error);
    if (!bytes) Log::Warning("Gallery: " + error);
    return bytes;
}

// ---------------------------------------------------------------- GalleryTile
void GalleryTile::BindFields(TemplateBinder& b) {
    b.Field("thumbnail", thumbnail);
    b.Optional("folderMark", folderMark);
    b.Field("label", label);
    button = GetElement().Find<ServiceButton>();
}

void GalleryTile::Set(const GalleryEntry& entry) {
    path_ = entry.path;
    if (label) label->SetText(entry.name);
    if (folderMark) folderMark->SetActive(entry.folder);
    if (thumbnail) {
        Element& t = thumbnail->GetElement();
        // The size set in the template is remembered on the first use, because SetThumbnail
        // changes sizeDelta to fit each picture. Without it, a reused tile would fit the next
        // picture into the previous one's shape.
        if (thumbnailBox_ == glm::vec2(0, 0)) thumbnailBox_ = t.sizeDelta;
        t.sizeDelta = thumbnailBox_;
        // Dropped at once so that a reused tile does not show the last folder's picture while the
        // new one is waiting its turn.
        thumbnail->texture.reset();
        t.SetActive(!entry.folder);
    }
}

void GalleryTile::SetThumbnail(const Image& image) {
    // Set must have run before this, since it records the box that the picture is fitted into.
    if (!thumbnail || image.Empty() || !IsGlReady()) return;
    thumbnail->texture = Texture::Create(image, path_);
    // Fit the picture inside the box, keeping its shape.
    const float aspect = static_cast<float>(image.Width()) / static_cast<float>(image.Height());
    glm::vec2 size = thumbnailBox_;
    // In a 200x200 box, a 400x200 picture has aspect 2 and becomes 200x100, while a 100x200 one
    // has aspect 0.5 and becomes 100x200. The lower bound of 1 avoids dividing by a zero height.
    if (size.x / std::max(size.y, 1.0f) > aspect) size.x = size.y * aspect;
    else size.y = size.x / aspect;
    thumbnail->GetElement().sizeDelta = size;
}

// ---------------------------------------------------------------- GalleryPicker
void GalleryPicker::BindFields(TemplateBinder& b) {
    b.Field("title", title);
    b.Field("pathText", pathText);
    b.Field("emptyText", emptyText);
    b.Field("upButton", upButton);
    b.Field("homeButton", homeButton);
    b.Field("cancelButton", cancelButton);
    b.Field("scroll", scroll);
    b.Field("content", content);
}

void GalleryPicker::OnCreated() {
    if (cancelButton) cancelButton->onClick = [this] { Cancel(); };
    if (upButton)
        upButton->onClick = [this] {
            const fs::path p(folder_);
            // The root is its own parent, so going up from "/" does nothing.
            if (p.has_parent_path() && p.parent_path() != p) Browse(p.parent_path().string());
        };
    if (homeButton) homeButton->onClick = [this] { Browse(home_); };
}

void GalleryPicker::Open(const std::string& titleText, const std::string& folder, const std::string& home) {
    home_ = home;
    if (title) title->SetText(titleText.empty() ? Tr("Services/GalleryTitle") : titleText);
    // The pictures folder may not exist before the first saved picture: start at the nearest
    // folder above it that does.
    fs::path start = folder.empty() ? fs::path("/") : fs::path(folder);
    std::error_code ec;
    // If /home/a/Pictures is missing but /home/a exists, this stops at /home/a. The parent tests
    // end the walk at the root, or when a relative path runs out of parts.
    while (!fs::is_directory(start, ec) && start.has_parent_path() && start.parent_path() != start)
        start = start.parent_path();
    // The folder may exist and still be unreadable; the root is then the last resort, unless it
    // was the one that just failed.
    if (!Browse(start.string()) && start != "/") Browse("/");
}

bool GalleryPicker::Browse(const std::string& folder) {
    std::string error;
    // Listed before any state changes, so a failure leaves folder_, entries_ and the tiles as they
    // were.
    auto listed = ListPictureFolder(folder, maxPictures, &error);
    if (!listed) {
        Log::Warning("Gallery: " + error);
        if (emptyText) {
            emptyText->SetText(Tr("Services/GalleryCannotOpen"));
            emptyText->GetElement().SetActive(true);
        }
        return false;
    }
    // The trailing slash has to go, because the parent of "/home/a/" is "/home/a" and the up
    // button would seem stuck. The size test keeps "/" itself. `folder` may be the string held by
    // a tile's click handler, which the loop below replaces, so do not read it after this line.
    folder_ = fs::path(folder).lexically_normal().string();
    if (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    entries_ = std::move(*listed);
    // Makes Update start over with the new entries; thumbnails still due for the previous folder
    // are abandoned.
    nextThumbnail_ = 0;
    if (pathText) pathText->SetText(folder_);
    if (upButton) upButton->GetElement().SetActive(folder_ != "/");
    if (emptyText) {
        emptyText->SetText(Tr("Services/GalleryEmpty"));
        emptyText->GetElement().SetActive(entries_.empty());
    }
    if (!content) return true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // The pool only grows, and tile i always shows entry i. If a tile cannot be made, the
        // remaining entries go without one, which is why Update and Tile check the index.
        if (i >= tiles_.size()) {
            Element* e = ServiceOverlay::LoadTemplate("GalleryTile")
                             ? Templates::Instance().Instantiate("GalleryTile", content)
                             : nullptr;
            GalleryTile* tile = e ? e->Find<GalleryTile>() : nullptr;
            if (!tile) break;
            tiles_.push_back(tile);
        }
        GalleryTile* tile = tiles_[i];
        tile->GetElement().SetActive(true);
        tile->Set(entries_[i]);
        if (tile->button) {
            // A copy, because entries_ is replaced by the next Browse while the handler can still
            // hold on to this entry.
            const GalleryEntry entry = entries_[i];
            tile->button->onClick = [this, entry] {
                if (entry.folder) Browse(entry.path);
                else Pick(entry.path);
            };
        }
    }
    // After a folder of 25 entries, one with 10 hides tiles 10 to 24.
    for (std::size_t i = entries_.size(); i < tiles_.size(); ++i) tiles_[i]->GetElement().SetActive(false);
    if (auto* layout = content->Find<LayoutGroup>()) layout->Arrange();
    if (scroll) scroll->SetNormalizedPosition(0.0f);
    return true;
}

void GalleryPicker::Update(float) {
    // Thumbnails arrive a few per frame, so a big folder opens at once and fills in.
    for (int n = 0; n < thumbnailsPerFrame && nextThumbnail_ < entries_.size(); ++nextThumbnail_) {
        const GalleryEntry& entry = entries_[nextThumbnail_];
        if (entry.folder || nextThumbnail_ >= tiles_.size()) continue;
        // Only pictures use up the frame's allowance, whether or not they decode. With 3 folders
        // first, one frame passes all three and tries two pictures, leaving nextThumbnail_ at 5.
        ++n;
        // Checked before the costly decoding. The index still moves on, so a picture passed here
        // is not tried again until the next Browse.
        if (!IsGlReady()) continue;
        if (auto thumb = MakeThumbnail(entry.path, thumbnailSize)) tiles_[nextThumbnail_]->SetThumbnail(*thumb);
    }
}

void GalleryPicker::Pick(const std::string& path) { Finish(path); }
void GalleryPicker::Cancel() { Finish(std::nullopt); }

// The path is taken by value, so it does not depend on the tile handler it came from. The flag is
// set before the callback runs, so a second click or a nested call cannot report twice.
void GalleryPicker::Finish(std::optional<std::string> path) {
    if (finished_) return;
    finished_ = true;
    GetElement().Destroy();
    if (auto cb = onPicked) cb(std::move(path));
}

}  // namespace pelloria
