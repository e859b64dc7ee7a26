#include "platform/reactive/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/reactive/Subject.h"

namespace pelloria {
namespace {

TEST(ReactivePropertyTest, NewSubscriberHearsCurrentValueThenOnlyRealChanges) {
    ReactiveProperty<int> balance(5);
    std::vector<int> heard;
    Subscription s = balance.Subscribe([&](const int& v) { heard.push_back(v); });
    balance.SetValue(5);
    balance.SetValue(7);
    balance.SetValue(7);
    balance.SetValue(2);
    EXPECT_EQ(heard, (std::vector<int>{5, 7, 2}));
    EXPECT_EQ(balance.Value(), 2);
}

TEST(ReactivePropertyTest, HandleEndsSubscriptionOnDisposeDestructionAndMoveAssignment) {
    ReactiveProperty<int> p(0);
    int a = 0, b = 0, c = 0;
    Subscription sa = p.Subscribe([&](const int&) { ++a; });
    std::optional<Subscription> sb(p.Subscribe([&](const int&) { ++b; }));
    Subscription sc = p.Subscribe([&](const int&) { ++c; });
    p.SetValue(1);  // everyone hears: 2 each
    sa.Dispose();
    sa.Dispose();
    sb.reset();
    sc = Subscription();  // assigning over a live handle disconnects it
    p.SetValue(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(p.SubscriberCount(), 0u);
    EXPECT_FALSE(sa.IsActive());
}

TEST(ReactivePropertyTest, HandleOutlivingPropertyIsHarmless) {
    Subscription s;
    {
        ReactiveProperty<int> p(1);
        s = p.Subscribe([](const int&) {});
        EXPECT_TRUE(s.IsActive());
    }
    EXPECT_FALSE(s.IsActive());
    s.Dispose();
}

TEST(ReactivePropertyTest, CallbacksMayUnsubscribeAndSubscribeDuringNotification) {
    ReactiveProperty<int> p(0);
    std::vector<std::string> log;
    Subscription second;
    std::vector<Subscription> added;
    // The first disposes the second before it runs, and adds a new subscriber, who hears the
    // current value at once but is not also called by the round in progress.
    Subscription first = p.Subscribe([&](const int& v) {
        log.push_back("first " + std::to_string(v));
        if (v == 1) {
            second.Dispose();
            added.push_back(p.Subscribe([&](const int& w) { log.push_back("added " + std::to_string(w)); }));
        }
    });
    second = p.Subscribe([&](const int& v) { log.push_back("second " + std::to_string(v)); });
    Subscription self;
    self = p.Subscribe([&](const int& v) {
        log.push_back("self " + std::to_string(v));
        if (v == 1) self.Dispose();
    });
    log.clear();
    p.SetValue(1);
    p.SetValue(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "added 1", "self 1", "first 2", "added 2"}));
}

TEST(ReactivePropertyTest, ChangeMadeBySubscriberReachesEveryoneLast) {
    ReactiveProperty<int> p(0);
    std::vector<int> a, b;
    // A clamps negative values; B must end on the clamped value too, never on the raw one alone.
    Subscription sa = p.Subscribe([&](const int& v) {
        a.push_back(v);
        if (v < 0) p.SetValue(0);
    });
    Subscription sb = p.Subscribe([&](const int& v) { b.push_back(v); });
    p.SetValue(-3);
    EXPECT_EQ(p.Value(), 0);
    EXPECT_EQ(a, (std::vector<int>{0, -3, 0}));
    EXPECT_EQ(b, (std::vector<int>{0, -3, 0}));
}

TEST(SubjectTest, AnnouncesToCurrentSubscribersOnly) {
    Subject<int> s;
    std::vector<int> heard;
    s.OnNext(1);  // nobody listens yet, and a subject keeps no value
    Subscription h = s.Subscribe([&](const int& v) { heard.push_back(v); });
    s.OnNext(2);
    s.OnNext(2);  // announcements repeat, unlike property changes
    h.Dispose();
    s.OnNext(3);
    EXPECT_EQ(heard, (std::vector<int>{2, 2}));

    Subject<> ping;
    int pings = 0;
    SubscriptionBag bag;
    bag.Add(ping.Subscribe([&] { ++pings; }));
    ping.OnNext();
    bag.Clear();
    ping.OnNext();
    EXPECT_EQ(pings, 1);
}

}  // namespace
}  // namespace pelloria
