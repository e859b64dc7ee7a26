#include "platform/scene/RenderLayer.h"

#include "platform/render/RenderTarget.h"

#include <algorithm>
#include <string>

#include "platform/core/Time.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Element.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"

namespace pelloria {
namespace {

// What a walk of the trees finds: the cameras with the elements they draw, and the screen canvases.
// Every raycast and every draw asks for the layers, so the walk is kept for the rest of the frame
// while the trees keep their shape; an element created, shown or renamed since, or a component
// added or switched on, makes the next look-up walk again. What may change without touching the
// trees (a camera's place and target, the orders, the flags) is read at every look-up.
class LayerSources {
public:
    struct CameraSource {
        Handle<Camera> camera;
        std::vector<std::string> renderRoots;  // as they were when the roots were found
        std::vector<Handle<Element>> roots;
    };

    static LayerSources& Instance() {
        static LayerSources sources;
        return sources;
    }

    // Walks the trees again unless this frame's walk still holds.
    void Refresh() {
        if (frame_ == Time::FrameCount() && treeVersion_ == SceneManager::TreeVersion() && StillMatches()) return;
        Walk();
        frame_ = Time::FrameCount();
        treeVersion_ = SceneManager::TreeVersion();
    }

    const std::vector<CameraSource>& Cameras() const { return cameras_; }
    const std::vector<Handle<Canvas>>& Canvases() const { return canvases_; }

private:
    // A camera's list of roots is a plain field: it may have been edited without the trees knowing.
    bool StillMatches() const {
        for (const CameraSource& s : cameras_) {
            const Camera* cam = s.camera.Get();
            if (!cam || cam->renderRoots != s.renderRoots) return false;
        }
        return true;
    }

    void Walk() {
        cameras_.clear();
        canvases_.clear();
        auto& sm = SceneManager::Instance();
        for (Camera* cam : sm.FindAll<Camera>()) {
            CameraSource& source = cameras_.emplace_back();
            source.camera = Handle<Camera>(cam);
            source.renderRoots = cam->renderRoots;
            // A root, or any element by path (a world object group inside a scene's root).
            for (const std::string& name : cam->renderRoots)
                if (Element* r = sm.FindPath(name)) source.roots.emplace_back(r);
        }
        // A screen canvas is a root element, or an element directly under a plain root (a scene
        // object that groups its canvases).
        for (Element* r : sm.AllRoots()) {
            if (auto* c = r->Find<Canvas>()) {
                canvases_.emplace_back(c);
                continue;
            }
            for (auto& ch : r->Children())
                if (auto* c = ch->Find<Canvas>()) canvases_.emplace_back(c);
        }
    }

    std::vector<CameraSource> cameras_;
    std::vector<Handle<Canvas>> canvases_;
    std::int64_t frame_ = -1;
    std::uint64_t treeVersion_ = 0;
};

bool Shown(const Element& e) { return e.ActiveSelf() && !e.IsDestroyed(); }

}  // namespace

std::vector<RenderLayer> CollectTargetLayers() {
    LayerSources& sources = LayerSources::Instance();
    sources.Refresh();
    std::vector<RenderLayer> layers;
    for (const LayerSources::CameraSource& source : sources.Cameras()) {
        Camera* cam = source.camera.Get();
        if (!cam || !cam->targetTexture || !cam->IsEnabled() || !cam->GetElement().ActiveInHierarchy()) continue;
        const float aspect = static_cast<float>(cam->targetTexture->Width()) /
                             static_cast<float>(std::max(1, cam->targetTexture->Height()));
        for (const Handle<Element>& root : source.roots)
            if (Element* r = root.Get(); r && r->ActiveInHierarchy()) layers.push_back({r, cam, cam->Projection(aspect)});
    }
    std::stable_sort(layers.begin(), layers.end(),
                     [](const RenderLayer& a, const RenderLayer& b) { return a.camera->depth < b.camera->depth; });
    return layers;
}

std::vector<RenderLayer> CollectLayers(glm::vec2 screenSize) {
    struct Keyed {
        int order;
        int kind;  // cameras before canvases of the same order
        RenderLayer layer;
    };
    LayerSources& sources = LayerSources::Instance();
    sources.Refresh();
    std::vector<Keyed> keyed;
    for (const LayerSources::CameraSource& source : sources.Cameras()) {
        Camera* cam = source.camera.Get();
        if (!cam || cam->targetTexture || !cam->IsEnabled()) continue;
        for (const Handle<Element>& root : source.roots)
            if (Element* r = root.Get(); r && r->ActiveInHierarchy())
                keyed.push_back({cam->depth, 0, {r, cam, cam->ScreenProjection(screenSize)}});
    }
    const glm::mat4 screenProj = OrthoProjection(0, screenSize.x, 0, screenSize.y);
    for (const Handle<Canvas>& canvas : sources.Canvases()) {
        Canvas* c = canvas.Get();
        if (!c || !c->IsEnabled()) continue;
        Element& e = c->GetElement();
        if (!Shown(e) || (e.Parent() && !Shown(*e.Parent()))) continue;
        c->FitScreenIfRoot(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
        keyed.push_back({c->sortingOrder, 1, {&e, nullptr, screenProj}});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.order != b.order ? a.order < b.order : a.kind < b.kind;
    });
    std::vector<RenderLayer> layers;
    layers.reserve(keyed.size());
    for (auto& k : keyed) layers.push_back(k.layer);
    return layers;
}

}  // namespace pelloria
