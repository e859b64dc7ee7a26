#pragma once
// A value that tells its subscribers when it changes. A new subscriber hears the current value at
// once, so a label bound to a balance shows it without a separate first read.
#include <functional>
#include <utility>

#include "platform/reactive/Observers.h"

namespace pelloria {

template <typename T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : value_(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return value_; }

    // Notifies only when the value really changes. A change made by a subscriber while others are
    // still being told is not nested: the round in progress finishes and then everyone hears the
    // latest value, so all subscribers end on the same value in the order it was set.
    void SetValue(T value) {
        if (value == value_) return;
        value_ = std::move(value);
        NotifyLatest();
    }

    // Sets the value and tells subscribers even when it is unchanged.
    void SetValueAndForceNotify(T value) {
        value_ = std::move(value);
        NotifyLatest();
    }

    [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> callback) {
        auto first = callback;
        Subscription s = observers_.Add(std::move(callback));
        const T current = value_;
        first(current);
        return s;
    }

    std::size_t SubscriberCount() const { return observers_.Count(); }

private:
    void NotifyLatest() {
        if (notifying_) {
            changedDuringNotify_ = true;
            return;
        }
        notifying_ = true;
        do {
            changedDuringNotify_ = false;
            const T current = value_;
            observers_.Notify(current);
        } while (changedDuringNotify_);
        notifying_ = false;
    }

    T value_{};
    detail::Observers<T> observers_;
    bool notifying_ = false;
    bool changedDuringNotify_ = false;
};

}  // namespace pelloria
