#pragma once
// A typed question with one answerer at a time: the part of the program that owns the answer
// installs itself and keeps the returned Subscription. The newest installed answerer answers;
// when its subscription ends, the one installed before it answers again, so a short-lived owner
// (a test, a loader that is torn down) never leaves a dangling answerer behind.
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/reactive/Subscription.h"

namespace pelloria {

template <class Signature>
class Provider;

template <class R, class... Args>
class Provider<R(Args...)> {
public:
    using Answerer = std::function<R(Args...)>;

    Provider() = default;
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

    [[nodiscard]] Subscription Install(Answerer answerer) {
        auto slot = std::make_shared<Slot>();
        slot->answerer = std::move(answerer);
        std::weak_ptr<detail::Connection> weak = slot;
        slots_.push_back(std::move(slot));
        return Subscription(std::move(weak));
    }

    bool HasAnswerer() const { return Current() != nullptr; }

    // The current answerer's answer; none when nobody is installed.
    std::optional<R> Ask(Args... args) const
        requires(!std::is_void_v<R>)
    {
        const std::shared_ptr<Slot> slot = Current();
        if (!slot) return std::nullopt;
        return slot->answerer(std::forward<Args>(args)...);
    }
    // For questions without an answer value: true when somebody was there to take it.
    bool Ask(Args... args) const
        requires std::is_void_v<R>
    {
        const std::shared_ptr<Slot> slot = Current();
        if (!slot) return false;
        slot->answerer(std::forward<Args>(args)...);
        return true;
    }

private:
    struct Slot : detail::Connection {
        Answerer answerer;
    };
    std::shared_ptr<Slot> Current() const {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->connected; });
        return slots_.empty() ? nullptr : slots_.back();
    }

    mutable std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace pelloria
