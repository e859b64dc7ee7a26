#include "Cast.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "character/Character.h"
#include "character/CharacterAssets.h"
#include "character/ColorVariationManager.h"
#include "character/SkeletonAnimation.h"
#include "data/Enums.h"
#include "data/NpcBaseData.h"
#include "data/NpcCostumeData.h"
#include "data/NpcFacialData.h"
#include "data/PartsData.h"
#include "data/Tables.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/Program.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Element.h"
#include "platform/skeleton/Skeleton.h"
#include "character/Actor.h"

namespace fs = std::filesystem;

namespace pelloria::cast {
namespace {

// What the episodes pass: the actors blend poses over this long (no pose is set here).
constexpr float kPoseMixDuration = 0.2f;
constexpr int kFirstRole = 1, kLastRole = 12;

// A part of the rig to draw, in skeleton units (rig pixels, y up, origin at the feet).
struct View {
    float left, right, bottom, top;
};
// Every full figure in the same frame, so the sizes compare: room above for a size-4 grown-up in a hat.
constexpr View kFigureView{-400, 400, -40, 1400};
constexpr float kFigureZoom = 0.25f, kCostumeZoom = 0.17f;
// The face around the eyes' bone, scaled with the head; wide enough for hair, brows and tears.
constexpr float kFaceHalfWidth = 190, kFaceBelow = 140, kFaceAbove = 230, kFaceZoom = 0.8f;

// The meaning of the facial indexes, the same for every role (the episode scripts pick by meaning).
constexpr const char* kFacialMeaning[] = {
    "",
    "neutral", "happy", "cheerful", "surprised", "thinking",
    "shy", "laughing", "worried", "sad", "crying",
    "angry", "pouting", "startled", "calm", "determined",
    "embarrassed", "moved to tears", "sleepy", "scared", "delighted",
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// The thirteen tables, each handed to its row class as the game's loader does.
bool LoadTables(const fs::path& folder, CastResult& result) {
    if (!fs::is_directory(folder)) {
        result.errors.push_back("there is no tables folder " + folder.string());
        return false;
    }
    for (const TableInfo& table : AllTables()) {
        const fs::path file = folder / (std::string(table.name) + ".csv");
        const auto text = ReadTextFile(file.string());
        if (!text) {
            result.errors.push_back("cannot read the table " + file.string());
            continue;
        }
        const LoadResult r = table.load(*text);
        if (!r.Ok()) result.errors.push_back(file.string() + ": " + r.error->Message());
        for (const TableError& w : r.warnings) result.problems.push_back(file.string() + ": " + w.Message());
    }
    if (!result.errors.empty()) return false;
    ColorVariationManager::Instance().Initialize();
    return true;
}

struct Figure {
    std::unique_ptr<Element> element;
    SkeletonAnimation* animation = nullptr;
    Character* character = nullptr;
    Actor* actor = nullptr;
};

// An actor as an episode asset holds it: a figure, its character and the actor on one element.
Figure MakeActor(const std::shared_ptr<const CharacterAssets>& assets, NpcType type) {
    Figure f;
    f.element = std::make_unique<Element>(std::string(EnumName(type)));
    f.animation = &f.element->AddComponent<SkeletonAnimation>(assets);
    f.character = &f.element->AddComponent<Character>();
    f.actor = &f.element->AddComponent<Actor>();
    f.actor->actorType = type;
    return f;
}

// Dressed for the episode's start: the role's colours, size and default costumes, then facial 1.
Figure DressedActor(const std::shared_ptr<const CharacterAssets>& assets, NpcType type) {
    Figure f = MakeActor(assets, type);
    f.actor->Initialize(kPoseMixDuration, false);
    f.actor->SetFacial(1);
    return f;
}

// Draws figures through the game's renderer into render targets and reads them back.
class Painter {
public:
    Painter(std::unique_ptr<Renderer> renderer, int screenWidth, int screenHeight)
        : renderer_(std::move(renderer)), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

    // On a transparent ground: drawn on black and on white, the difference gives each pixel's
    // coverage and the black picture its colour.
    std::optional<Image> DrawCutOut(Figure& f, const View& v, float zoom) {
        const std::optional<Image> black = Draw(f, v, zoom, glm::vec4(0, 0, 0, 1));
        const std::optional<Image> white = Draw(f, v, zoom, glm::vec4(1, 1, 1, 1));
        if (!black || !white) return std::nullopt;
        Image out(black->Width(), black->Height());
        for (int y = 0; y < out.Height(); ++y) {
            for (int x = 0; x < out.Width(); ++x) {
                const Rgba8 b = black->At(x, y), w = white->At(x, y);
                const int spread = (w.r - b.r + w.g - b.g + w.b - b.b) / 3;
                const int a = std::clamp(255 - spread, 0, 255);
                auto colour = [&](int c) { return static_cast<std::uint8_t>(a == 0 ? 0 : std::clamp(c * 255 / a, 0, 255)); };
                out.Set(x, y, {colour(b.r), colour(b.g), colour(b.b), static_cast<std::uint8_t>(a)});
            }
        }
        return out;
    }

    std::optional<Image> Draw(Figure& f, const View& v, float zoom, glm::vec4 clear = glm::vec4(0.86f, 0.89f, 0.93f, 1)) {
        f.animation->Advance(0);
        const int w = std::max(1, static_cast<int>(std::lround((v.right - v.left) * zoom)));
        const int h = std::max(1, static_cast<int>(std::lround((v.top - v.bottom) * zoom)));
        RenderTarget* target = Target(w, h);
        if (!target) return std::nullopt;
        renderer_->BeginFrame(screenWidth_, screenHeight_);
        PassDesc pass;
        pass.target = target;
        pass.projection = OrthoProjection(v.left, v.right, v.bottom, v.top);
        pass.clearColor = clear;
        renderer_->BeginPass(pass);
        f.animation->Renderer().Draw(*renderer_, f.animation->GetSkeleton(), glm::mat3(1.0f));
        renderer_->EndPass();
        std::optional<Image> image = target->ReadPixels();
        if (image) image->ForceOpaque();
        return image;
    }

private:
    RenderTarget* Target(int w, int h) {
        auto& slot = targets_[{w, h}];
        if (!slot) slot = RenderTarget::Create(w, h);
        return slot.get();
    }

    std::unique_ptr<Renderer> renderer_;
    int screenWidth_, screenHeight_;
    std::map<std::pair<int, int>, std::unique_ptr<RenderTarget>> targets_;
};

// The face, wherever the role's size puts it: centred on the eyes' bone, scaled with the head.
View FaceView(Figure& f) {
    f.animation->Advance(0);
    Skeleton& s = f.animation->GetSkeleton();
    const Bone* eye = s.FindBone("eye");
    const Bone* head = s.FindBone("head");
    if (!eye || !head) return {-kFaceHalfWidth, kFaceHalfWidth, 800 - kFaceBelow, 800 + kFaceAbove};
    const float scale = std::sqrt(std::abs(head->A() * head->D() - head->B() * head->C()));
    const float x = eye->WorldX(), y = eye->WorldY();
    return {x - kFaceHalfWidth * scale, x + kFaceHalfWidth * scale, y - kFaceBelow * scale, y + kFaceAbove * scale};
}

struct Cell {
    Image picture;
    std::vector<std::string> label;  // lines under the picture
    bool marked = false;             // drawn with a coloured label (a scripted costume)
};

// The labels' font lookups stay cached in cairo and fontconfig until the process ends; let them go.
void ReleaseFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

// Cells on a grid, `columns` wide, each labelled under its picture, a title on top.
bool WriteSheet(const std::string& title, const std::vector<Cell>& cells, int columns, const fs::path& out,
                std::string& error) {
    if (cells.empty()) {
        error = out.string() + ": nothing to draw";
        return false;
    }
    constexpr int kMargin = 8, kTitle = 30, kLine = 15;
    int labelLines = 1, cellW = 1, cellH = 1;
    for (const Cell& c : cells) {
        labelLines = std::max(labelLines, static_cast<int>(c.label.size()));
        cellW = std::max(cellW, c.picture.Width());
        cellH = std::max(cellH, c.picture.Height());
    }
    const int count = static_cast<int>(cells.size());
    columns = std::clamp(columns, 1, count);
    const int rows = (count + columns - 1) / columns;
    const int boxW = cellW + kMargin, boxH = cellH + labelLines * kLine + 6 + kMargin;
    const int width = kMargin + columns * boxW, height = kTitle + kMargin + rows * boxH;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        error = out.string() + ": cannot make a " + std::to_string(width) + " x " + std::to_string(height) + " picture";
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.25);
    cairo_move_to(cr, kMargin, 21);
    cairo_show_text(cr, title.c_str());
    cairo_surface_flush(surface);

    // The pictures are opaque, so cairo's premultiplied pixels are the plain colours.
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int i = 0; i < count; ++i) {
        const Image& p = cells[static_cast<std::size_t>(i)].picture;
        const int x0 = kMargin + (i % columns) * boxW, y0 = kTitle + kMargin + (i / columns) * boxH;
        for (int y = 0; y < p.Height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y0 + y) * stride) + x0;
            for (int x = 0; x < p.Width(); ++x) {
                const Rgba8 c = p.At(x, y);
                row[x] = 0xff000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
            }
        }
    }
    cairo_surface_mark_dirty(surface);

    for (int i = 0; i < count; ++i) {
        const Cell& c = cells[static_cast<std::size_t>(i)];
        const double x0 = kMargin + (i % columns) * boxW, y0 = kTitle + kMargin + (i / columns) * boxH + cellH;
        for (std::size_t l = 0; l < c.label.size(); ++l) {
            const bool first = l == 0;
            cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                   first ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, first ? 13 : 11);
            if (c.marked && first) cairo_set_source_rgb(cr, 0.75, 0.1, 0.2);
            else cairo_set_source_rgb(cr, 0.2, 0.2, 0.3);
            cairo_move_to(cr, x0 + 2, y0 + 13 + static_cast<double>(l) * kLine);
            cairo_show_text(cr, c.label[l].c_str());
        }
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) error = out.string() + ": cannot write the sheet";
    return ok;
}

std::string RoleName(NpcType type) { return std::string(EnumName(type)); }

// Whatever the game logged while `work` ran becomes a problem of `what`: dressing a role from its
// tables should go without a word.
template <class F>
auto Quietly(const std::string& what, CastResult& result, F&& work) {
    Log::StartCapture();
    auto value = work();
    for (const std::string& line : Lines(Log::StopCapture())) result.problems.push_back(what + ": " + line);
    return value;
}

// The character's drawing programs compile now, or the sheets would show nothing (why is logged).
bool CheckPrograms(CastResult& result) {
    for (const char* name : {"Pelloria/GrayScalable", "Pelloria/ColorVariation", "Pelloria/MultiplyDeco"}) {
        if (!Program::Find(name)) result.errors.push_back("the drawing program \"" + std::string(name) + "\" did not load");
    }
    return result.errors.empty();
}

}  // namespace

struct FigureLine {
    std::string name;
    NpcType role{};
    int pose = 0, facial = 1;
    std::vector<int> costumes;
};

// The figure list; a line that cannot be read is an error naming the file and the line.
std::vector<FigureLine> ReadFigureList(const std::string& listFile, CastResult& result) {
    std::vector<FigureLine> out;
    const auto text = ReadTextFile(listFile);
    if (!text) {
        result.errors.push_back("cannot read the figure list " + listFile);
        return out;
    }
    std::istringstream in(*text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        FigureLine f;
        std::string role;
        if (!(words >> f.name)) continue;
        const std::string where = listFile + ":" + std::to_string(number) + ": ";
        if (!(words >> role >> f.pose >> f.facial)) {
            result.errors.push_back(where + "needs NAME ROLE POSE FACIAL [COSTUME ...]");
            continue;
        }
        const auto type = EnumFromName<NpcType>(role);
        if (!type || *type == NpcType::None) {
            result.errors.push_back(where + "\"" + role + "\" is no role of the story (NpcType)");
            continue;
        }
        if (f.name.find_first_of("/\\.") != std::string::npos) {
            result.errors.push_back(where + "a figure's name is a plain file stem, not \"" + f.name + "\"");
            continue;
        }
        f.role = *type;
        for (int id; words >> id;) f.costumes.push_back(id);
        if (!words.eof()) {
            result.errors.push_back(where + "a costume is an NpcCostumeData id");
            continue;
        }
        out.push_back(std::move(f));
    }
    return out;
}

namespace {

// What both cast commands need before drawing: the tables, the rig and its atlases, the
// character's programs, a renderer and the output folder. Empty, with the cause in `result`, when
// one of them is missing. `beforeRig` runs after the tables load (the figure list is read there).
struct CastSetUp {
    std::shared_ptr<const CharacterAssets> assets;
    std::optional<Painter> painter;
};

template <typename F>
std::optional<CastSetUp> SetUpCast(const CastOptions& options, CastResult& result, F&& beforeRig) {
    const fs::path assetDir = options.assetDir, outDir = options.outDir;
    Program::SetShaderDirectory((assetDir / "shaders").string());
    if (!LoadTables(assetDir / "tables", result)) return std::nullopt;
    if (!beforeRig()) return std::nullopt;
    // What failed is logged by the loader itself (at error level, so it is shown).
    CastSetUp setUp;
    setUp.assets = CharacterAssets::Load((assetDir / "skeleton" / "character.json").string(), (assetDir / "atlases").string());
    if (!setUp.assets || setUp.assets->atlases.size() != setUp.assets->skeleton->Atlases().size()) {
        result.errors.push_back("the character rig (skeleton/character.json and its atlases in " + assetDir.string() +
                                ") did not load");
        return std::nullopt;
    }
    if (!CheckPrograms(result)) return std::nullopt;
    std::unique_ptr<Renderer> renderer = Renderer::Create();
    if (!renderer) {
        result.errors.push_back("the renderer could not be made (its interface program is missing)");
        return std::nullopt;
    }
    setUp.painter.emplace(std::move(renderer), options.screenWidth, options.screenHeight);
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec || !fs::is_directory(outDir)) {
        result.errors.push_back("cannot make the output folder " + outDir.string());
        return std::nullopt;
    }
    return setUp;
}

}  // namespace

CastResult DrawFigures(const CastOptions& options, const std::string& listFile) {
    CastResult result;
    const fs::path outDir = options.outDir;
    std::vector<FigureLine> lines;
    std::optional<CastSetUp> setUp = SetUpCast(options, result, [&] {
        lines = ReadFigureList(listFile, result);
        return result.errors.empty();
    });
    if (!setUp) return result;
    const std::shared_ptr<const CharacterAssets>& assets = setUp->assets;
    Painter& painter = *setUp->painter;
    constexpr float kZoom = static_cast<float>(kFigureWidth) / (kFigureView.right - kFigureView.left);
    for (const FigureLine& line : lines) {
        std::optional<Image> picture = Quietly(line.name, result, [&] {
            Figure f = DressedActor(assets, line.role);
            for (int costume : line.costumes) f.actor->EquipCostume(costume);
            f.actor->SetFacial(line.facial);
            if (line.pose != 0) f.actor->SetPose(line.pose, 0);
            f.animation->Advance(0.3f);  // well into the held pose
            return painter.DrawCutOut(f, kFigureView, kZoom);
        });
        if (!picture) {
            result.errors.push_back(line.name + ": drawing or reading back failed");
            continue;
        }
        const std::string file = line.name + ".png";
        if (picture->SavePng((outDir / file).string())) result.files.push_back(file);
        else result.errors.push_back("cannot write " + (outDir / file).string());
    }
    result.ok = result.errors.empty();
    return result;
}

CastResult DrawCast(const CastOptions& options) {
    CastResult result;
    const fs::path outDir = options.outDir;
    std::optional<CastSetUp> setUp = SetUpCast(options, result, [] { return true; });
    if (!setUp) return result;
    const std::shared_ptr<const CharacterAssets>& assets = setUp->assets;
    Painter& painter = *setUp->painter;

    auto write = [&](const std::string& title, const std::vector<Cell>& cells, int columns, const std::string& file) {
        std::string error;
        if (WriteSheet(title, cells, columns, outDir / file, error)) result.files.push_back(file);
        else result.errors.push_back(error);
    };
    auto drawFailed = [&](const std::string& what) { result.errors.push_back(what + ": drawing or reading back failed"); };

    // The twelve roles as every episode first shows them.
    std::vector<Cell> cast;
    std::vector<NpcType> castTypes;
    for (int t = kFirstRole; t <= kLastRole; ++t) {
        const auto type = EnumFromValue<NpcType>(t);
        if (!type) continue;
        const std::string name = RoleName(*type);
        std::optional<Image> picture = Quietly(name, result, [&] {
            Figure f = DressedActor(assets, *type);
            return painter.Draw(f, kFigureView, kFigureZoom);
        });
        if (!picture) {
            drawFailed(name);
            continue;
        }
        const NpcBaseData* base = NpcBaseData::Find(t);
        cast.push_back({std::move(*picture), {name, "size " + std::to_string(base ? base->SizeLevel() : 0)}, false});
        castTypes.push_back(*type);
    }
    for (std::size_t a = 0; a < cast.size(); ++a) {
        for (std::size_t b = a + 1; b < cast.size(); ++b) {
            if (cast[a].picture == cast[b].picture)
                result.problems.push_back(RoleName(castTypes[a]) + " and " + RoleName(castTypes[b]) + " look exactly alike");
        }
    }
    write("The cast: default looks (facial 1)", cast, 6, "cast.png");

    // Each role's expressions, one after the other on the same actor, as a script plays them (so a
    // tear left over from the previous expression would show).
    for (int t = kFirstRole; t <= kLastRole; ++t) {
        const auto type = EnumFromValue<NpcType>(t);
        if (!type) continue;
        std::vector<const NpcFacialData*> rows;
        for (const NpcFacialData& row : NpcFacialData::All())
            if (row.NpcType() == *type) rows.push_back(&row);
        if (rows.empty()) continue;
        const std::string name = RoleName(*type);
        Figure f = Quietly(name, result, [&] {
            Figure dressed = MakeActor(assets, *type);
            dressed.actor->Initialize(kPoseMixDuration, false);
            return dressed;
        });
        std::vector<Cell> faces;
        for (const NpcFacialData* row : rows) {
            const std::string what = name + " facial " + std::to_string(row->FacialIndex());
            std::optional<Image> picture = Quietly(what, result, [&] {
                f.actor->SetFacial(row->FacialIndex());
                return painter.Draw(f, FaceView(f), kFaceZoom);
            });
            if (!picture) {
                drawFailed(what);
                continue;
            }
            const int i = row->FacialIndex();
            std::string label = std::to_string(i);
            if (i >= 1 && i < static_cast<int>(std::size(kFacialMeaning))) label += " " + std::string(kFacialMeaning[i]);
            std::string extras;
            for (int add : {row->AddPartsTypeId1(), row->AddPartsTypeId2()}) {
                const PartsData* part = add != 0 ? PartsData::Find(add) : nullptr;
                if (part) extras += (extras.empty() ? "+ " : ", ") + std::string(EnumName(part->FaceDecoType()));
            }
            faces.push_back({std::move(*picture), {label, extras}, false});
        }
        for (std::size_t a = 0; a < faces.size(); ++a) {
            for (std::size_t b = a + 1; b < faces.size(); ++b) {
                if (faces[a].picture == faces[b].picture)
                    result.notes.push_back(name + ": facials " + faces[a].label[0] + " and " + faces[b].label[0] +
                                           " look exactly alike");
            }
        }
        write(name + ": facial expressions", faces, 5, "cast_facials_" + name + ".png");
    }

    // Every costume row put on its role, the scripted changes (not worn from the start) marked.
    std::vector<Cell> costumes;
    for (const NpcCostumeData& row : NpcCostumeData::All()) {
        const std::string what = "costume " + std::to_string(row.TypeId());
        std::optional<Image> picture = Quietly(what, result, [&] {
            Figure f = DressedActor(assets, row.NpcType());
            f.actor->EquipCostume(row.TypeId());
            return painter.Draw(f, kFigureView, kCostumeZoom);
        });
        if (!picture) {
            drawFailed(what);
            continue;
        }
        costumes.push_back({std::move(*picture),
                            {std::to_string(row.TypeId()), RoleName(row.NpcType()) + " " + std::to_string(row.PartsId()) +
                                                               (row.DefaultEquip() ? "" : " (scripted)")},
                            !row.DefaultEquip()});
    }
    write("Costumes: each row put on its role (red: not worn from the start)", costumes, 12, "cast_costumes.png");

    ReleaseFontCaches();
    result.ok = result.errors.empty();
    return result;
}

}  // namespace pelloria::cast
