/*
 * Exercises the manager's shared list of tweens: selecting by id or target, killing with or
 * without completion, and changes made to the list while it is being updated. Tests create tweens,
 * advance them with Frame, then act on the manager and run further frames to show what still
 * moves. The later cases tie a tween to a lifetime token, whose expiry has to stop setters and
 * callbacks without a final jump. The fixture empties the manager around each test, which the
 * ActiveCount checks depend on.
 */
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/tween/Sequence.h"

namespace pelloria {
namespace {

class TweenManagerTest : public TweenFixture {
protected:
    static TweenManager& Manager() { return TweenManager::Instance(); }

    // The manager keeps a created tween running, so a test may drop the returned pointer, as
    // Linear(a)->SetId(7) does.
    std::shared_ptr<Tween> Linear(float& v, float seconds = 1.0f) {
        auto t = Tween::FromTo<float>([&v](float x) { v = x; }, 0.0f, 1.0f, seconds);
        t->SetEase(Ease::Linear);
        return t;
    }
};

int targetA, targetB;  // addresses standing for two scene elements

struct KillCase {
    std::string name;
    std::function<int()> kill;
    int killed;
    float a, b;  // values one frame after the kill (both were at 0.25)
    int completes;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, so the manager and
// clock resets of the fixture still apply.
class Kills : public TweenManagerTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(Kills, StopOrCompleteTheMatchingTweens) {
    const KillCase& c = GetParam();
    float a = 0, b = 0;
    int completes = 0;
    Linear(a)->SetId(7).SetTarget(&targetA).OnComplete([&] { ++completes; });
    Linear(b)->SetId(&targetB).SetTarget(&targetB).OnComplete([&] { ++completes; });
    Frame(0.25f);
    EXPECT_EQ(c.kill(), c.killed);
    Frame(0.25f);
    EXPECT_NEAR(a, c.a, 1e-5f);
    EXPECT_NEAR(b, c.b, 1e-5f);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(Manager().ActiveCount(), 2 - c.killed);
}

// The kills are stored as functions because they have to run inside the test body, after its
// tweens exist. Integer and pointer ids are both covered, and NoMatch adds up two calls that
// should each return 0.
INSTANTIATE_TEST_SUITE_P(
    TweenManager, Kills,
    ::testing::Values(
        KillCase{"ById", [] { return TweenManager::Instance().KillById(7); }, 1, 0.25f, 0.5f, 0},
        KillCase{"ByIdCompleting", [] { return TweenManager::Instance().KillById(7, true); }, 1, 1.0f, 0.5f, 1},
        KillCase{"ByPointerId", [] { return TweenManager::Instance().KillById(&targetB); }, 1, 0.5f, 0.25f, 0},
        KillCase{"ByTargetCompleting", [] { return TweenManager::Instance().KillByTarget(&targetA, true); }, 1,
                 1.0f, 0.5f, 1},
        KillCase{"All", [] { return TweenManager::Instance().KillAll(); }, 2, 0.25f, 0.25f, 0},
        KillCase{"AllCompleting", [] { return TweenManager::Instance().KillAll(true); }, 2, 1.0f, 1.0f, 2},
        KillCase{"NoMatch", [] { return TweenManager::Instance().KillById(8) + TweenManager::Instance().KillByTarget(nullptr); },
                 0, 0.5f, 0.5f, 0}),
    [](const auto& p) { return p.param.name; });

TEST_F(TweenManagerTest, KillReachesIntoSequencesWhichPlayOn) {
    float moved = 0, other = 0;
    auto s = Sequence::Create();
    s->Append(Linear(moved, 0.5f)->SetTarget(&targetA)).Join(Linear(other, 0.5f));
    s->SetId(1);
    Frame(0.125f);
    EXPECT_TRUE(Manager().IsTweeningById(1));
    // The nested tween is counted although the manager holds just the sequence around it.
    EXPECT_EQ(Manager().KillByTarget(&targetA), 1);
    Frame(0.125f);
    EXPECT_NEAR(moved, 0.25f, 1e-5f);
    EXPECT_NEAR(other, 0.5f, 1e-5f);
    EXPECT_TRUE(s->IsActive());
    // The count is 1 for the sequence as a whole. Completing it takes other to 1, while the tween
    // killed earlier keeps its 0.25.
    EXPECT_EQ(Manager().KillById(1, true), 1);  // completes what is left
    EXPECT_NEAR(moved, 0.25f, 1e-5f);
    EXPECT_EQ(other, 1.0f);
}

TEST_F(TweenManagerTest, CallbacksMayKillAndCreateTweensDuringTheUpdate) {
    float a = 0, b = 0, c = 0, d = 0;
    int dUpdates = 0, dCompletes = 0;
    std::shared_ptr<Tween> tb, tc, td;
    // The callbacks capture tb and tc by reference, since tb is assigned further down; it has to
    // be set before the first Frame. This tween is created first and updated first, so its kill
    // reaches b before b has moved.
    Linear(a, 0.25f)
        ->OnUpdate([&] { tb->Kill(); })
        .OnComplete([&] { tc = Linear(c); });  // created inside the update
    tb = Linear(b);
    td = Linear(d);
    // Capturing td by reference also keeps the tween from owning itself, which a copied shared_ptr
    // inside its own callback would cause.
    td->OnUpdate([&] {
          ++dUpdates;
          td->Kill();  // kills itself
      })
        .OnComplete([&] { ++dCompletes; });
    Frame(0.25f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);  // killed before its turn in the same update
    ASSERT_NE(tc, nullptr);
    EXPECT_EQ(c, 0.0f);  // joins after the update
    EXPECT_EQ(dUpdates, 1);
    Frame(0.25f);
    EXPECT_NEAR(c, 0.25f, 1e-5f);  // a full frame from its start
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(dUpdates, 1);
    EXPECT_EQ(dCompletes, 0);
    // Just c is left: a has completed, while b and d were killed.
    EXPECT_EQ(Manager().ActiveCount(), 1);
}

TEST_F(TweenManagerTest, KillAllFromACallbackSparesTweensMadeAfterIt) {
    float a = 0, b = 0, fresh = 0, fromComplete = 0;
    int completes = 0;
    // The kill covers this tween and b, without completing them, so b's OnComplete does not run in
    // this part. The tween made right after it has to survive.
    Linear(a)->OnUpdate([&] {
        Manager().KillAll();
        Linear(fresh);
    });
    Linear(b)->OnComplete([&] {
        ++completes;
        Linear(fromComplete);  // made while KillAll(true) runs: not killed by it
    });
    Frame(0.25f);
    EXPECT_EQ(b, 0.0f);
    Frame(0.25f);
    EXPECT_NEAR(fresh, 0.25f, 1e-5f);
    EXPECT_EQ(completes, 0);

    Linear(b)->OnComplete([&] {
        ++completes;
        Linear(fromComplete);
    });
    // The two are fresh and the new b. The tween that b's OnComplete creates during this call is
    // neither counted nor completed, and the next frame moves it to 0.25.
    EXPECT_EQ(Manager().KillAll(true), 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fresh, 1.0f);
    Frame(0.25f);
    EXPECT_NEAR(fromComplete, 0.25f, 1e-5f);
}

TEST_F(TweenManagerTest, CompletingItselfInsideOnUpdateCompletesOnce) {
    float v = 0;
    int completes = 0;
    std::shared_ptr<Tween> t = Linear(v);
    t->OnUpdate([&] { t->Complete(); }).OnComplete([&] { ++completes; });
    // Complete is called in the first frame at 0.25; the other two frames would reveal a second
    // completion.
    RunFrames(3, 0.25f);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenManagerTest, ExpiredLifetimeTokenKillsSilently) {
    struct Case {
        std::string name;
        std::function<void(std::shared_ptr<int>&)> expire;  // between the first and second frame
        bool completeByTarget;
    };
    const Case cases[] = {
        {"TokenReleased", [](std::shared_ptr<int>& token) { token.reset(); }, false},
        {"ReleasedThenCompletedByTarget", [](std::shared_ptr<int>& token) { token.reset(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This is the sole owner of the token, and the tween must refer to it weakly, or
        // token.reset() would never expire the link.
        auto token = std::make_shared<int>(0);
        int sets = 0, callbacks = 0;
        auto t = Tween::FromTo<float>([&](float) { ++sets; }, 0.0f, 1.0f, 1.0f);
        t->SetLink(token).SetTarget(&targetA).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
        Frame(0.25f);
        EXPECT_EQ(sets, 1);
        c.expire(token);
        // The tween reads as inactive as soon as the token expires, before another update has run.
        EXPECT_FALSE(t->IsActive());
        if (c.completeByTarget) Manager().KillByTarget(&targetA, true);
        // These frames bring the total to 1.5 s, past the 1 s duration, so a tween still alive
        // would have set values and completed. The one callback counted is the first frame's
        // OnUpdate.
        RunFrames(5, 0.25f);
        EXPECT_EQ(sets, 1);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(Manager().ActiveCount(), 0);
    }
}

TEST_F(TweenManagerTest, ExpiredTokenInsideASequenceStopsOnlyThatTween) {
    float kept = 0;
    int deadSets = 0;
    auto token = std::make_shared<int>(0);
    auto linked = Tween::FromTo<float>([&](float) { ++deadSets; }, 0.0f, 1.0f, 0.5f);
    linked->SetLink(token);
    auto s = Sequence::Create();
    s->Append(linked).Join(Linear(kept, 0.5f));
    Frame(0.125f);
    token.reset();
    // The dead step still takes up its time on the timeline, and the sequence completes at 0.5 s
    // with the single set from the first frame.
    RunFrames(4, 0.125f);
    EXPECT_EQ(deadSets, 1);
    EXPECT_EQ(kept, 1.0f);
    EXPECT_TRUE(s->IsComplete());
}

TEST_F(TweenManagerTest, EmptyTokenDiesAtTheFirstUpdate) {
    int sets = 0;
    // An empty weak_ptr counts as expired from the beginning, so linking to one differs from
    // setting no link: the setter never runs.
    Tween::FromTo<float>([&](float) { ++sets; }, 0.0f, 1.0f, 1.0f)->SetLink(std::weak_ptr<void>{});
    Frame(0.25f);
    EXPECT_EQ(sets, 0);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

}  // namespace
}  // namespace pelloria
