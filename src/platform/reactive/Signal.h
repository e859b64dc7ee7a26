#pragma once
// A typed announcement with any number of receivers. The owner keeps the Signal private and hands
// out only its Sink, so nobody else can publish; a connection is a Subscription that disconnects
// when it is destroyed, so a receiver that dies stops hearing without telling anyone.
//
// Publishing walks a snapshot: a receiver may connect or disconnect (itself or others) while it
// runs; one disconnected mid-round is skipped, one connected mid-round hears from the next round.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/reactive/Subscription.h"

namespace pelloria {

template <class... Args>
class Sink;

template <class... Args>
class Signal {
public:
    using Receiver = std::function<void(const Args&...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Tells every connected receiver, in the order they connected. Returns how many heard it, so
    // the owner can say so when nobody is listening yet.
    std::size_t Publish(const Args&... args) {
        Prune();
        const std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        std::size_t told = 0;
        for (const auto& slot : snapshot) {
            if (!slot->connected) continue;
            slot->receiver(args...);
            ++told;
        }
        Prune();
        return told;
    }

    std::size_t ReceiverCount() const {
        std::size_t n = 0;
        for (const auto& s : slots_) n += s->connected ? 1 : 0;
        return n;
    }

private:
    friend class Sink<Args...>;
    struct Slot : detail::Connection {
        Receiver receiver;
    };

    Subscription Add(Receiver receiver) {
        auto slot = std::make_shared<Slot>();
        slot->receiver = std::move(receiver);
        std::weak_ptr<detail::Connection> weak = slot;
        slots_.push_back(std::move(slot));
        return Subscription(std::move(weak));
    }
    void Prune() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->connected; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
};

// The connecting side of a Signal: what an owner hands out.
template <class... Args>
class Sink {
public:
    explicit Sink(Signal<Args...>& signal) : signal_(&signal) {}

    [[nodiscard]] Subscription Connect(typename Signal<Args...>::Receiver receiver) {
        return signal_->Add(std::move(receiver));
    }
    std::size_t ReceiverCount() const { return signal_->ReceiverCount(); }

private:
    Signal<Args...>* signal_;
};

}  // namespace pelloria
