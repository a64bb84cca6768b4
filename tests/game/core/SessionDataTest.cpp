/*
 * Pins down what SessionData stores and announces: phase changes, counters, the physics rate and
 * questions about the current chunk. EventLog subscribes to the session and turns announcements
 * into short strings, so a test can compare a whole sequence, order included. The phase table runs
 * its steps on a fresh session, clears the log after the set-up and checks what one further step
 * adds. Other tests cover handlers that change the session or subscribe while an event is running,
 * and chunk queries that need a live level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/level/ChunkedLevel.h"
#include "game/session/SessionData.h"
#include "game/session/SessionDataException.h"

namespace {

using game::BorderPhaseState;
using game::GameState;
using game::LassoPhaseState;
using game::SessionData;

// Records every announcement of the session as a short text, in order.
struct EventLog {
    // The handlers capture this, so the log must stay where it was built, and the session must
    // outlive it because the log keeps a reference to it.
    explicit EventLog(SessionData& s) : session(s) {
        subs.push_back(s.OnGameStateChanged.Subscribe([this](GameState g) { Add("game:" + Int(g)); }));
        subs.push_back(s.OnLassoPhaseStateChanged.Subscribe([this](LassoPhaseState l) { Add("lasso:" + Int(l)); }));
        subs.push_back(s.OnBorderPhaseStateChanged.Subscribe([this](BorderPhaseState b) { Add("border:" + Int(b)); }));
        subs.push_back(s.OnStateChanged.Subscribe([this] { Add("state"); }));
        // This event carries no value, so the handler asks the session; the text is right only
        // because the index is stored before the event is raised.
        subs.push_back(s.OnChunkIndexChanged.Subscribe([this] { Add("chunk:" + std::to_string(session.GetCurrentChunkIndex())); }));
        subs.push_back(s.OnBallsToWinAmountChanged.Subscribe([this](int n) { Add("target:" + std::to_string(n)); }));
        subs.push_back(s.SubscribeOnLineReduced([this](int n) { Add("lines:" + std::to_string(n)); }));
        subs.push_back(s.SubscribeOnDrawInput([this] { Add("input"); }));
        subs.push_back(s.SubscribeOnDrawInputEnded([this] { Add("inputEnded"); }));
    }
    template <class E>
    static std::string Int(E e) {
        return std::to_string(static_cast<int>(e));
    }
    void Add(std::string text) { lines.push_back(std::move(text)); }
    // Hands over the lines recorded so far and leaves an empty list, so each call returns only
    // what came since the previous one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    SessionData& session;
    std::vector<std::string> lines;
    // Declared last and so destroyed first: the handlers are gone before the lines they write to.
    std::vector<eng::Subscription> subs;
};

using Step = std::function<void(SessionData&)>;
// Captures the state by value, because the step runs after this call has returned.
Step Lasso(LassoPhaseState s) {
    return [s](SessionData& d) { d.SetLassoPhaseState(s); };
}
Step Border(BorderPhaseState s) {
    return [s](SessionData& d) { d.SetBorderPhaseState(s); };
}

// One row of the phase table. An empty expected list means that the step must announce nothing;
// gameState is checked even then.
struct PhaseCase {
    const char* name;
    std::vector<Step> setup;  // run before recording
    Step step;
    std::vector<std::string> expected;
    GameState gameState;
};

TEST(SessionData, StartsInLassoDrawWithStageOneAndRateOne) {
    SessionData s;
    EXPECT_EQ(s.GetGameState(), GameState::LassoPhase);
    EXPECT_TRUE(s.IsLassoPhaseState(LassoPhaseState::Draw));
    // Draw is the stored border state from the start, yet the answer is false because the border
    // phase itself is not current.
    EXPECT_FALSE(s.IsBorderPhaseState(BorderPhaseState::Draw));
    EXPECT_EQ(s.GetStageNumber(), 1);
    EXPECT_EQ(s.GetPhysicsDeltaTimeRate(), 1.0f);
    EXPECT_EQ(s.GetCurrentChunkIndex(), 0);
    EXPECT_EQ(s.GetBallsToWinAmount(), 0);
    EXPECT_EQ(s.GetLevelLinesCount(), 0);
    EXPECT_EQ(s.GetLevelDisplayNumber(), 0);
    EXPECT_EQ(s.GetCurrentLevel(), nullptr);
}

// A setter does nothing only when both the game phase and the stored state already match. Border
// Draw set during the lasso phase is therefore announced as game:1, border:0 and state, although
// Draw was already stored.
TEST(SessionData, PhaseSettersRaiseGameStateThenPhaseThenGeneralEvent) {
    const std::vector<PhaseCase> cases = {
        {"lasso Draw at start is no change", {}, Lasso(LassoPhaseState::Draw), {}, GameState::LassoPhase},
        {"lasso Squeeze", {}, Lasso(LassoPhaseState::Squeeze), {"lasso:1", "state"}, GameState::LassoPhase},
        {"same lasso state again", {Lasso(LassoPhaseState::Squeeze)}, Lasso(LassoPhaseState::Squeeze), {},
         GameState::LassoPhase},
        {"first border Draw after lasso, although border was already Draw", {Lasso(LassoPhaseState::Success)},
         Border(BorderPhaseState::Draw), {"game:1", "border:0", "state"}, GameState::BorderPhase},
        {"border BallsFalling within border", {Border(BorderPhaseState::Draw)}, Border(BorderPhaseState::BallsFalling),
         {"border:1", "state"}, GameState::BorderPhase},
        {"same border state again", {Border(BorderPhaseState::BallsFalling)}, Border(BorderPhaseState::BallsFalling),
         {}, GameState::BorderPhase},
        {"current lasso state again after switching to border switches back",
         {Lasso(LassoPhaseState::Squeeze), Border(BorderPhaseState::Draw)}, Lasso(LassoPhaseState::Squeeze),
         {"game:0", "lasso:1", "state"}, GameState::LassoPhase},
        {"border straight from the start", {}, Border(BorderPhaseState::BallsFalling),
         {"game:1", "border:1", "state"}, GameState::BorderPhase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionData s;
        EventLog log(s);
        for (const auto& step : c.setup) step(s);
        log.Take();
        c.step(s);
        EXPECT_EQ(log.Take(), c.expected);
        EXPECT_EQ(s.GetGameState(), c.gameState);
    }
}

TEST(SessionData, GeneralEventListenersSeeBothNewStates) {
    SessionData s;
    s.SetLassoPhaseState(LassoPhaseState::Success);
    std::vector<std::string> seen;
    auto sub = s.OnStateChanged.Subscribe([&] {
        seen.push_back(EventLog::Int(s.GetGameState()) + "/" + EventLog::Int(s.GetBorderPhaseState()));
    });
    auto subGame = s.OnGameStateChanged.Subscribe([&](GameState) {
        // Already stored when the game state is announced.
        EXPECT_TRUE(s.IsBorderPhaseState(BorderPhaseState::BallsFalling));
    });
    eng::LogCapture capture;
    s.SetBorderPhaseState(BorderPhaseState::BallsFalling);
    EXPECT_EQ(seen, (std::vector<std::string>{"1/1"}));
    // GetBorderPhaseState logs an error outside the border phase, so an empty capture shows that
    // the game state had switched before the general handler read it.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(SessionData, NestedOutcomeInsideStateChangedCompletesEachSequenceAndFirstOutcomeWins) {
    SessionData s;
    s.SetBorderPhaseState(BorderPhaseState::BallsFalling);
    EventLog log(s);
    // Two result watchers that each decide on falling balls; the guard lets only the first decide.
    std::vector<std::string> decisions;
    auto winWatcher = s.OnStateChanged.Subscribe([&] {
        if (s.IsBorderPhaseState(BorderPhaseState::BallsFalling)) {
            decisions.push_back("win");
            s.SetBorderPhaseState(BorderPhaseState::Success);
        }
    });
    auto failWatcher = s.OnStateChanged.Subscribe([&] {
        if (s.IsBorderPhaseState(BorderPhaseState::BallsFalling)) {
            decisions.push_back("fail");
            s.SetBorderPhaseState(BorderPhaseState::Fail);
        }
    });
    // Goes back to Draw, since setting BallsFalling again would be no change and raise nothing.
    s.SetBorderPhaseState(BorderPhaseState::Draw);
    log.Take();
    s.SetBorderPhaseState(BorderPhaseState::BallsFalling);
    EXPECT_EQ(decisions, (std::vector<std::string>{"win"}));
    // The log subscribed first, so it notes border:1 and state before the win watcher sets Success
    // inside that same event. The nested call announces border:3 and state in full. Whenever the
    // fail watcher runs after that, it finds Success and does nothing.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"border:1", "state", "border:3", "state"}));
    EXPECT_TRUE(s.IsBorderPhaseState(BorderPhaseState::Success));
}

TEST(SessionData, HandlerAddedDuringAnInvocationRunsFromTheNextOne) {
    SessionData s;
    int late = 0;
    eng::Subscription lateSub;
    auto sub = s.OnStateChanged.Subscribe([&] {
        // The check for an active subscription makes this happen once. The first change only adds
        // the handler and the second one runs it, giving 1.
        if (!lateSub.Active()) lateSub = s.OnStateChanged.Subscribe([&] { ++late; });
    });
    s.SetLassoPhaseState(LassoPhaseState::Squeeze);
    EXPECT_EQ(late, 0);
    s.SetLassoPhaseState(LassoPhaseState::Fail);
    EXPECT_EQ(late, 1);
}

TEST(SessionData, ReadingTheOtherPhaseStateLogsAndReturnsTheStoredValue) {
    SessionData s;
    {
        eng::LogCapture capture;
        // The border getter still returns its stored Draw during the lasso phase but logs an
        // error; the lasso getter after it adds none, hence one line in total.
        EXPECT_EQ(s.GetBorderPhaseState(), BorderPhaseState::Draw);
        EXPECT_TRUE(capture.HasError("Invalid state retrieval. Game state is not border"));
        EXPECT_EQ(s.GetLassoPhaseState(), LassoPhaseState::Draw);
        EXPECT_EQ(capture.Lines().size(), 1u);
    }
    s.SetLassoPhaseState(LassoPhaseState::Squeeze);
    s.SetBorderPhaseState(BorderPhaseState::BallsFalling);
    eng::LogCapture capture;
    EXPECT_EQ(s.GetLassoPhaseState(), LassoPhaseState::Squeeze);
    EXPECT_TRUE(capture.HasError("Invalid state retrieval. Game state is not lasso"));
    EXPECT_FALSE(s.IsLassoPhaseState(LassoPhaseState::Squeeze));  // never logs
    EXPECT_TRUE(s.IsBorderPhaseState(BorderPhaseState::BallsFalling));
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(SessionData, ValueSettersAnnounceEveryWriteAndTheBudgetHasNoLowerClamp) {
    SessionData s;
    EventLog log(s);
    s.SetBallsToWinAmount(40);
    s.SetBallsToWinAmount(40);
    s.SetLevelLinesCount(1);
    s.ReduceLineCount();
    s.ReduceLineCount();
    s.SetCurrentChunkIndex(2);
    s.IncCurrentChunkIndex();
    s.SendInputEvent();
    s.SendInputEndEvent();
    // These three calls announce nothing, so the expected list ends with inputEnded.
    s.SetBigBallsOnStartAmount(3);
    s.SetLevelIndex(6);
    s.IncStageNumber();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"target:40", "target:40", "lines:1", "lines:0", "lines:-1",
                                                    "chunk:2", "chunk:3", "input", "inputEnded"}));
    EXPECT_EQ(s.GetLevelLinesCount(), -1);
    EXPECT_EQ(s.GetBigBallsOnStartAmount(), 3);
    EXPECT_EQ(s.GetLevelIndex(), 6);
    EXPECT_EQ(s.GetLevelDisplayNumber(), 7);
    EXPECT_EQ(s.GetLevelNumberForAnalytics(), 7);
    EXPECT_EQ(s.GetStageNumber(), 2);
}

TEST(SessionData, PrivateEventsTakeTokensAndSubscriptions) {
    SessionData s;
    int inputs = 0;
    auto token = s.AddOnDrawInput([&] { ++inputs; });
    {
        auto sub = s.SubscribeOnDrawInput([&] { inputs += 10; });
        s.SendInputEvent();
    }
    s.SendInputEvent();
    s.RemoveOnDrawInput(token);
    s.SendInputEvent();
    // The first event reaches both handlers and adds 1 + 10. The second reaches only the token
    // handler, because the scoped subscription has ended, and the third reaches neither: 11 + 1 =
    // 12.
    EXPECT_EQ(inputs, 12);

    int lines = 0;
    auto lineToken = s.AddOnLineReduced([&](int n) { lines = n; });
    s.SetLevelLinesCount(5);
    s.RemoveOnLineReduced(lineToken);
    s.SetLevelLinesCount(9);
    EXPECT_EQ(lines, 5);
}

// Negative rates and NaN both become zero. NaN has its own row because it compares false with
// every number, so a clamp that only asks for "less than zero" would let it pass.
TEST(SessionData, PhysicsRateIsNeverNegative) {
    const struct {
        float in, out;
    } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {2.0f, 2.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        SessionData s;
        s.SetPhysicsDeltaTimeRate(c.in);
        EXPECT_EQ(s.GetPhysicsDeltaTimeRate(), c.out) << c.in;
    }
}

TEST(SessionData, LastChunkAndLastStageOfAThreeChunkLevel) {
    eng::Scene scene("Game");
    auto& level = scene.CreateEntity("Level").AddComponent<game::ChunkedLevel>();
    level.SetChunksInfo(std::vector<game::ChunkInfo>(3));
    SessionData s;
    s.SetCurrentLevel(level);
    EXPECT_EQ(s.GetCurrentLevel(), &level);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        s.SetCurrentChunkIndex(i);
        EXPECT_EQ(&s.GetCurrentChunkInfo(), &level.GetChunkInfo(i));
        EXPECT_EQ(s.IsLastChunk(), i == 2);
        EXPECT_EQ(s.IsLastStage(), s.GetStageNumber() == 3);
        // Chunks count from 0 and stages from 1, so chunk 2 goes with stage 3. The last pass skips
        // this step to leave the stage number at 3, the last stage.
        if (i < 2) s.IncStageNumber();
    }
    EXPECT_TRUE(s.IsLastStage());
}

TEST(SessionData, ChunkQueriesWithoutALevelThrow) {
    SessionData s;
    EXPECT_THROW(s.IsLastChunk(), game::SessionDataException);
    EXPECT_THROW(s.IsLastStage(), game::SessionDataException);
    EXPECT_THROW(s.GetCurrentChunkInfo(), game::SessionDataException);

    // A level object that is gone counts as no level.
    eng::Scene scene("Game");
    auto& entity = scene.CreateEntity("Level");
    s.SetCurrentLevel(entity.AddComponent<game::ChunkedLevel>());
    // The session was given this level just above; once the entity is destroyed its getter must
    // return null, not a stale address.
    scene.DestroyImmediate(entity);
    EXPECT_EQ(s.GetCurrentLevel(), nullptr);
    // Caught by hand to compare the message as well as the type; FAIL covers the case where
    // nothing is thrown.
    try {
        s.IsLastChunk();
        FAIL() << "expected a throw";
    } catch (const game::SessionDataException& e) {
        EXPECT_STREQ(e.what(), "Current level is not set");
    }
}

}  // namespace
