#pragma once
// A reference that knows when its object died: elements and components hand out a life token,
// and a Handle turns null once the object is destroyed.
#include <memory>

namespace pelloria {

class LifeTracked {
public:
    LifeTracked() = default;
    LifeTracked(const LifeTracked&) = delete;
    LifeTracked& operator=(const LifeTracked&) = delete;
    std::weak_ptr<void> LifeToken() const { return token_; }

private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : ptr_(object), token_(object ? object->LifeToken() : std::weak_ptr<void>{}) {}
    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace pelloria
