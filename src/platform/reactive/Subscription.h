#pragma once
// A handle to one subscription of a reactive value or subject. It disconnects when destroyed or
// disposed, so a popup that holds its handles stops hearing about changes once it is gone.
#include <memory>
#include <utility>
#include <vector>

namespace pelloria {

namespace detail {
// Shared between a subscription handle and the observer list; the list keeps the slot alive,
// the handle only points at it, so either side may go first.
struct Connection {
    bool connected = true;
};
}  // namespace detail

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<detail::Connection> connection) : connection_(std::move(connection)) {}
    ~Subscription() { Dispose(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : connection_(std::move(other.connection_)) { other.connection_.reset(); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            connection_ = std::move(other.connection_);
            other.connection_.reset();
        }
        return *this;
    }

    // Stops the callback; safe to call more than once, and from inside the callback itself.
    void Dispose() {
        if (auto c = connection_.lock()) c->connected = false;
        connection_.reset();
    }

    // True while the callback is still connected and its source is alive.
    bool IsActive() const {
        auto c = connection_.lock();
        return c && c->connected;
    }

private:
    std::weak_ptr<detail::Connection> connection_;
};

// Many subscriptions that end together (an owner's lifetime).
class SubscriptionBag {
public:
    void Add(Subscription subscription) { items_.push_back(std::move(subscription)); }
    void Clear() { items_.clear(); }
    bool Empty() const { return items_.empty(); }

private:
    std::vector<Subscription> items_;
};

}  // namespace pelloria
