/*
 * Passes each value given to OnNext to the connected callbacks and keeps none of it, so a late
 * subscriber hears only what is announced afterwards. The handle from Subscribe holds the
 * connection: a caller that drops it is disconnected at once.
 */
#pragma once
// An announcement without a current value (a language change, an item bought).
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/reactive/Observers.h"

namespace pelloria {

// For subjects that carry no value.
struct Unit {
    bool operator==(const Unit&) const = default;
};

template <typename T = Unit>
class Subject {
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) { observers_.Notify(value); }
    void OnNext()
        requires std::is_same_v<T, Unit>
    {
        observers_.Notify(Unit{});
    }

    [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> callback) {
        return observers_.Add(std::move(callback));
    }
    // The wrapper discards the Unit, so both kinds of callback share one list and are told in
    // order of subscription.
    [[nodiscard]] Subscription Subscribe(std::function<void()> callback)
        requires std::is_same_v<T, Unit>
    {
        return observers_.Add([cb = std::move(callback)](const Unit&) { cb(); });
    }

    std::size_t SubscriberCount() const { return observers_.Count(); }

private:
    detail::Observers<T> observers_;
};

}  // namespace pelloria
