#pragma once
// The scene object: a named node with a rectangle transform, ordered children (sibling order is
// drawing order), an active flag and owned components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace pelloria {

class Scene;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y = lower-left corner
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class Element : public LifeTracked {
public:
    explicit Element(std::string name = "Element");
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name);

    // --- hierarchy ---
    Element* Parent() const { return parent_; }
    Scene* GetScene() const;
    const std::vector<std::unique_ptr<Element>>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    Element* Child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    Element& AddChild(std::unique_ptr<Element> child);
    Element& CreateChild(std::string name);
    // Moves this element under `newParent` (null: becomes a root of its scene), keeping its local values.
    void SetParent(Element* newParent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0) - 1); }
    bool IsDescendantOf(const Element* ancestor) const;
    // First descendant (depth-first, not self) with this name.
    Element* FindDescendant(std::string_view name, bool includeInactive = true) const;
    // A path "a/b[2]/c": each step a descendant of that name; [n] the n-th (1-based) of equal names.
    Element* FindPath(std::string_view path, bool includeInactive = true) const;
    std::string Path() const;

    // --- activity ---
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    // Destroyed at the end of the frame; hidden and inert from now on.
    void Destroy();

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> component, bool raiseCreated = true);
    template <class T>
    T* Find() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* FindInChildren(bool includeInactive = false) const {
        if (auto* t = Find<T>()) return t;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf_) continue;
            if (auto* t = ch->FindInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void FindAllInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf_) ch->FindAllInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* FindInParents() const {
        for (const Element* e = this; e; e = e->parent_)
            if (auto* t = e->Find<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    void RemoveComponent(Component* component);

    // --- rectangle transform (y up, like the screen) ---
    bool usesRect = true;  // false: a plain world-space object positioned by localPosition
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 localPosition{0.0f, 0.0f};  // for usesRect == false
    float localRotation = 0.0f;           // degrees about z, counter-clockwise
    bool mirrorY = false;                 // mirror about the y axis
    glm::vec3 localScale{1.0f, 1.0f, 1.0f};

    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    void SetSize(glm::vec2 size);  // size in parent units, independent of anchors
    void StretchToParent();        // anchors 0..1 and both offsets 0

    // Rectangle in the element's own space (pivot at the origin).
    Rect LocalRect() const;
    glm::vec2 Size() const { return {LocalRect().width, LocalRect().height}; }
    // Local-to-parent and local-to-world matrices (2D affine in a mat3).
    glm::mat3 LocalMatrix() const;
    glm::mat3 WorldMatrix() const;
    glm::vec2 WorldPosition() const;
    void SetWorldPosition(glm::vec2 world);
    glm::vec2 WorldToLocal(glm::vec2 world) const;
    // Local position of the pivot in the parent's space.
    glm::vec2 PositionInParent() const;
    void SetPositionInParent(glm::vec2 p);

    // Alpha multiplier for the subtree (a canvas group).
    float groupAlpha = 1.0f;
    bool raycastBlocked = false;  // when true, nothing in the subtree takes the pointer

private:
    friend class Scene;
    friend class SceneManager;
    friend class Templates;
    void RaiseEnableChange(bool nowActive);
    void RaiseCreated();
    Rect ParentRect() const;

    std::string name_;
    Element* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
};

}  // namespace pelloria
