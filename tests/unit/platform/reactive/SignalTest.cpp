/*
 * Checks how signals reach their receivers and how a provider chooses who answers. Connecting
 * through a Sink or installing an answerer gives back a Subscription, and the callback takes part
 * until that handle is disposed or destroyed, or its signal goes away. Publish returns how many
 * receivers it told, while Ask turns to the newest answerer still installed.
 */
#include "platform/reactive/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/reactive/Provider.h"

namespace pelloria {
namespace {

// An owner in the shape the game uses: the signal is private, only the sink is handed out.
class Shop {
public:
    // Each call makes a new Sink over the same signal. Callers connect through the temporary, so a
    // connection must not depend on the Sink staying alive.
    Sink<std::string, int> Bought() { return Sink<std::string, int>(bought_); }
    std::size_t Buy(const std::string& item, int price) { return bought_.Publish(item, price); }

private:
    Signal<std::string, int> bought_;
};

TEST(SignalTest, ReceiversHearInConnectionOrderUntilTheirSubscriptionEnds) {
    Shop shop;
    std::vector<std::string> heard;
    Subscription a = shop.Bought().Connect([&](const std::string& item, const int& price) {
        heard.push_back("a:" + item + ":" + std::to_string(price));
    });
    // The optional lets reset() end this subscription by destroying the handle, where `a` is ended
    // by Dispose.
    std::optional<Subscription> b(shop.Bought().Connect([&](const std::string& item, const int&) { heard.push_back("b:" + item); }));
    EXPECT_EQ(shop.Buy("hat", 100), 2u);
    b.reset();
    EXPECT_EQ(shop.Buy("shoe", 50), 1u);
    a.Dispose();
    EXPECT_EQ(shop.Buy("bag", 10), 0u);  // the owner can tell nobody was listening
    EXPECT_EQ(heard, (std::vector<std::string>{"a:hat:100", "b:hat", "a:shoe:50"}));
    EXPECT_EQ(shop.Bought().ReceiverCount(), 0u);
}

TEST(SignalTest, AReceiverMayDisconnectOthersOrConnectMoreWhileBeingTold) {
    Signal<int> s;
    Sink<int> sink(s);
    std::vector<std::string> heard;
    Subscription second, late;
    Subscription first = sink.Connect([&](const int& v) {
        heard.push_back("first" + std::to_string(v));
        second.Dispose();  // skipped in this very round
        // The IsActive check stops the second round from connecting again. `late` joins during
        // round 1 but is not told of it, so its first entry is "late2".
        if (!late.IsActive()) late = sink.Connect([&](const int& w) { heard.push_back("late" + std::to_string(w)); });
    });
    second = sink.Connect([&](const int& v) { heard.push_back("second" + std::to_string(v)); });
    s.Publish(1);
    s.Publish(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first1", "first2", "late2"}));
}

TEST(SignalTest, ASubscriptionOutlivingItsSignalIsHarmless) {
    Subscription kept;
    {
        Signal<> s;
        kept = Sink<>(s).Connect([] {});
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    kept.Dispose();
}

TEST(ProviderTest, TheNewestAnswererAnswersAndTheEarlierOneReturnsWhenItGoes) {
    Provider<int(int)> twice;
    EXPECT_FALSE(twice.Ask(3).has_value());
    Subscription base = twice.Install([](int v) { return v * 2; });
    {
        Subscription test = twice.Install([](int v) { return v * 20; });
        // The newer answerer wins, 3 * 20 = 60; once its handle leaves the block, the base one
        // gives 3 * 2 = 6.
        EXPECT_EQ(twice.Ask(3), 60);
    }
    EXPECT_EQ(twice.Ask(3), 6);
    base.Dispose();
    EXPECT_FALSE(twice.HasAnswerer());

    Provider<void(int&)> bump;
    int n = 0;
    // With a void result there is no value to wrap, so Ask itself tells whether somebody answered.
    // The argument goes by reference, which lets the answerer's increment reach n.
    EXPECT_FALSE(bump.Ask(n));
    Subscription s = bump.Install([](int& v) { ++v; });
    EXPECT_TRUE(bump.Ask(n));
    EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace pelloria
