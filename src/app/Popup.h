#pragma once
// Every screen and dialog is a popup: it lives inactive in the main scene's popup layer, registers
// with the PopupManager under its own type when created, is set up once by PopupManager::Initialize,
// and is opened and closed by activating and deactivating it. A popup leaves the registry when it
// is destroyed, so the registry never points at a popup whose scene is gone.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/Singleton.h"

namespace pelloria {

class IPopup {
public:
    virtual ~IPopup() = default;
    virtual void Initialize() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual Component& AsComponent() = 0;
    virtual bool PopupIsOpened() const = 0;
};

class PopupManager : public Singleton<PopupManager> {
public:
    template <class T>
    void AddPopup(IPopup* popup) {
        AddPopup(std::type_index(typeid(T)), popup);
    }
    template <class T>
    IPopup* GetPopup() const {
        return GetPopup(std::type_index(typeid(T)));
    }
    void AddPopup(std::type_index type, IPopup* popup);
    IPopup* GetPopup(std::type_index type) const;
    // Forgets the popup under every type it is registered with (a popup being destroyed).
    void RemovePopup(const IPopup* popup);
    // Initializes every registered popup, in registration order.
    void Initialize();
    // The open popup drawn frontmost, or none.
    IPopup* FrontmostOpen() const;
    std::string TypeName() const override { return "PopupManager"; }

private:
    std::vector<std::pair<std::type_index, IPopup*>> popups_;
};

template <class T>
class Popup : public Component, public IPopup {
public:
    static T* Instance() {
        PopupManager* pm = PopupManager::Instance();
        if (!pm) return nullptr;
        return dynamic_cast<T*>(pm->GetPopup<T>());
    }

    bool IsOpened() const { return isOpened_; }
    bool PopupIsOpened() const override { return isOpened_; }
    Component& AsComponent() override { return *this; }

    void Initialize() override { InitializeSelf(); }
    void Open() override {
        GetElement().SetActive(true);
        isOpened_ = true;
        GetElement().SetOffsetMin({0, 0});
        GetElement().SetOffsetMax({0, 0});
        OnOpened();
    }
    void Close() override {
        GetElement().SetActive(false);
        isOpened_ = false;
        OnClosed();
    }

protected:
    void OnCreated() override {
        if (PopupManager* pm = PopupManager::Instance()) pm->AddPopup<T>(this);
        GetElement().SetActive(false);
    }
    // Final, so no popup can skip leaving the registry; a popup's own clean-up goes in OnDestroyed.
    void OnDestroy() final {
        // The manager may already be gone when the whole tree is torn down; never make a new one.
        if (PopupManager* pm = PopupManager::Existing()) pm->RemovePopup(this);
        OnDestroyed();
    }
    virtual void OnDestroyed() {}
    virtual void InitializeSelf() {}
    virtual void OnOpened() {}
    virtual void OnClosed() {}

private:
    bool isOpened_ = false;
};

}  // namespace pelloria
