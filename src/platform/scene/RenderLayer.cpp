#include "platform/scene/RenderLayer.h"

#include <algorithm>

#include "platform/scene/Canvas.h"
#include "platform/scene/Element.h"
#include "platform/scene/Scene.h"

namespace pelloria {

std::vector<RenderLayer> CollectLayers(glm::vec2 screenSize) {
    struct Keyed {
        int order;
        int kind;  // cameras before canvases of the same order
        RenderLayer layer;
    };
    std::vector<Keyed> keyed;
    auto& sm = SceneManager::Instance();
    const float aspect = screenSize.x / std::max(1.0f, screenSize.y);
    for (Camera* cam : sm.FindAll<Camera>()) {
        if (cam->targetTexture || !cam->IsEnabled()) continue;
        for (const std::string& name : cam->renderRoots) {
            // A root, or any element by path (a world object group inside a scene's root).
            if (Element* r = sm.FindPath(name); r && r->ActiveInHierarchy())
                keyed.push_back({cam->depth, 0, {r, cam, cam->Projection(aspect)}});
        }
    }
    const glm::mat4 screenProj = OrthoProjection(0, screenSize.x, 0, screenSize.y);
    auto addCanvas = [&](Canvas* c) {
        c->FitScreenIfRoot(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
        keyed.push_back({c->sortingOrder, 1, {&c->GetElement(), nullptr, screenProj}});
    };
    for (Element* r : sm.AllRoots()) {
        if (!r->ActiveSelf() || r->IsDestroyed()) continue;
        // A screen canvas is a root element, or an element directly under a plain root (a scene
        // object that groups its canvases).
        if (auto* c = r->Find<Canvas>()) {
            if (c->IsEnabled()) addCanvas(c);
            continue;
        }
        for (auto& ch : r->Children())
            if (auto* c = ch->Find<Canvas>(); c && ch->ActiveSelf() && !ch->IsDestroyed() && c->IsEnabled()) addCanvas(c);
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
