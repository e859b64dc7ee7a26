#pragma once
// The observer list behind ReactiveProperty and Subject. Notification walks a snapshot, so a
// callback may subscribe, unsubscribe (itself or others) or destroy handles while it runs:
// a slot disposed mid-round is skipped, a slot added mid-round hears from the next round on.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/reactive/Subscription.h"

namespace pelloria::detail {

template <typename T>
class Observers {
public:
    using Callback = std::function<void(const T&)>;

    Subscription Add(Callback callback) {
        auto slot = std::make_shared<Slot>();
        slot->callback = std::move(callback);
        std::weak_ptr<Connection> weak = slot;
        slots_.push_back(std::move(slot));
        return Subscription(std::move(weak));
    }

    void Notify(const T& value) {
        Prune();
        // Handles hold weak pointers, so the snapshot keeps every slot alive for this round.
        const std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        for (const auto& slot : snapshot) {
            if (slot->connected) slot->callback(value);
        }
        Prune();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& s : slots_) n += s->connected ? 1 : 0;
        return n;
    }

private:
    struct Slot : Connection {
        Callback callback;
    };

    void Prune() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->connected; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace pelloria::detail
