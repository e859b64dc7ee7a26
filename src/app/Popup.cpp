#include "app/Popup.h"

#include <algorithm>

namespace pelloria {

void PopupManager::AddPopup(std::type_index type, IPopup* popup) {
    for (auto& [t, p] : popups_) {
        if (t == type) {
            p = popup;
            return;
        }
    }
    popups_.emplace_back(type, popup);
}

IPopup* PopupManager::GetPopup(std::type_index type) const {
    for (auto& [t, p] : popups_)
        if (t == type) return p;
    return nullptr;
}

void PopupManager::RemovePopup(const IPopup* popup) {
    std::erase_if(popups_, [popup](const auto& entry) { return entry.second == popup; });
}

void PopupManager::Initialize() {
    // A popup's set-up may register or look up others: walk a snapshot.
    auto snapshot = popups_;
    for (auto& [t, p] : snapshot) p->Initialize();
    Log::Info("PopupManager Initialized!");
}

namespace {
// Position of an element in drawing order: the path of sibling indices from its root.
std::vector<int> DrawKey(Element& e) {
    std::vector<int> key;
    for (Element* x = &e; x; x = x->Parent()) key.push_back(x->SiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}
}  // namespace

IPopup* PopupManager::FrontmostOpen() const {
    IPopup* best = nullptr;
    std::vector<int> bestKey;
    for (auto& [t, p] : popups_) {
        if (!p->PopupIsOpened() || !p->AsComponent().GetElement().ActiveInHierarchy()) continue;
        auto key = DrawKey(p->AsComponent().GetElement());
        if (!best || key > bestKey) {
            best = p;
            bestKey = std::move(key);
        }
    }
    return best;
}

}  // namespace pelloria
