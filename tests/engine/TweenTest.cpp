/*
 * Drives tweens in fixed time steps and compares the values they write, and the moments their
 * callbacks run, with timelines worked out by hand. A test builds a tween or sequence, which waits
 * until the next Step unless Complete() is called, and each Step then advances it and writes to
 * its target. Handles returned by the builders may outlive their tween, so several tests use them
 * after it has ended. Many tweens write to local variables through pointers, so a tween has to end
 * or be killed before its variable goes out of scope.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

// Quarter-second steps add up exactly, so times below are exact.
constexpr float kQ = 0.25f;

class TweenTest : public tempodash::test::EngineTest {};

TEST(EaseTest, EndpointsAndShapes) {
  struct Case {
    Ease ease;
    float mid;  // value at 0.5
  };
  // An Out curve is its In curve mirrored, so their midpoints add up to 1: InCubic gives 0.5^3 =
  // 0.125 and OutCubic 0.875. The InOut curves all cross 0.5 at the middle.
  const Case cases[] = {
      {Ease::Linear, 0.5f},     {Ease::InSine, 0.29289f},  {Ease::OutSine, 0.70711f}, {Ease::InOutSine, 0.5f},
      {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},    {Ease::InOutQuad, 0.5f},   {Ease::InCubic, 0.125f},
      {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f},  {Ease::InQuart, 0.0625f},  {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f}, {Ease::InBack, -0.08770f}, {Ease::OutBack, 1.08770f}, {Ease::InOutBack, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The ends are compared exactly, because a tween must finish on its end value and not merely
    // near it.
    EXPECT_EQ(engine::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.mid, 1e-4f);
  }
  // The back curves pull back before the start and overshoot past the end.
  EXPECT_LT(engine::Evaluate(Ease::InOutBack, 0.1f), 0.0f);
  EXPECT_GT(engine::Evaluate(Ease::InOutBack, 0.9f), 1.0f);
}

// The positions are compared exactly, so the last step has to give the end value itself: adding
// the difference to the start, as in 0.3 + (-4.0 - 0.3), can be off by a rounding error.
TEST_F(TweenTest, ZeroDurationMoveLandsExactlyOnNextStep) {
  auto* go = engine::GameObject::Create("spline");
  go->transform().SetLocalPosition({0.1f, 0.3f, 7.7f});
  const glm::vec3 end(0.1f, -4.0f, 7.7f);
  int completes = 0;
  auto t = Tweens::LocalMove(go->transform(), end, 0.0f).OnComplete([&] { ++completes; });
  EXPECT_EQ(go->transform().localPosition(), glm::vec3(0.1f, 0.3f, 7.7f)) << "tweens start at the next step";
  Step(1, 0.0f);  // even a frame of no time
  EXPECT_EQ(go->transform().localPosition(), end);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());

  // Complete() lands it at once, inside the building code.
  Tweens::LocalMoveY(go->transform(), 2.5f, 0.0f).Complete();
  EXPECT_EQ(go->transform().localPosition().y, 2.5f);
  EXPECT_FALSE(Tweens::IsTweening(&go->transform()));
}

TEST_F(TweenTest, DelayDefersStartAndStartValueIsReadWhenItEnds) {
  float v = 0.0f;
  int starts = 0;
  int completes = 0;
  // The delay covers the first two quarter steps. The second one starts the tween and reads 2 as
  // its start value, so half a second later it stands at 2 + (10 - 2) * 0.5 = 6, where a start
  // read at build time would give 5.
  Tweens::Value(&v, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; }).OnComplete([&] {
    ++completes;
  });
  Step(1, kQ);
  v = 2.0f;  // changed during the delay: the tween starts from here
  Step(1, kQ);
  EXPECT_EQ(starts, 1) << "starts on the step the delay runs out";
  EXPECT_EQ(v, 2.0f);
  Step(2, kQ);  // 0.5 s into the tween
  EXPECT_FLOAT_EQ(v, 6.0f);
  Step(2, kQ);
  EXPECT_EQ(v, 10.0f);
  EXPECT_EQ(completes, 1);
  // Further steps must not run the callbacks again.
  Step(4, kQ);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, FrameTimesThatSumToTheDurationFinishOnTheLastFrame) {
  float v = 0.0f;
  bool done = false;
  Tweens::Value(&v, 1.0f, 1.0f).OnComplete([&] { done = true; });
  // 1/60 has no exact float value, so sixty of them may add up to slightly less than 1. The tween
  // still has to finish on frame 60 and not need one more.
  Step(60, 1.0f / 60.0f);
  EXPECT_TRUE(done);
  EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  struct Case {
    int loops;
    LoopType type;
    std::vector<float> expect;  // value after each quarter second
    int completeStep;  // 1-based step of OnComplete, 0 = never in these steps
  };
  // Each lap takes four steps. With Restart, the end of a lap already counts as the start of the
  // next, so step 4 shows 0 and not 1; the last lap alone shows 1. Yoyo turns round at that point
  // instead. An extra thirteenth or ninth value shows that a finished tween stays put, while -1
  // loops go on.
  const Case cases[] = {
      {3, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, 12},
      {3, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, 12},
      {2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}, 8},
      {-1, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
    float v = 0.0f;
    int completedAt = 0;
    // Declared outside the loop so that the OnComplete callback, which captures it by reference,
    // records the step being run.
    int step = 0;
    auto t = Tweens::Value(&v, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
      completedAt = step;
    });
    std::vector<float> got;
    for (step = 1; step <= static_cast<int>(c.expect.size()); ++step) {
      Step(1, kQ);
      got.push_back(v);
    }
    EXPECT_EQ(got, c.expect);
    EXPECT_EQ(completedAt, c.completeStep);
    EXPECT_EQ(t.IsActive(), c.completeStep == 0);
    // The endless case is still running and writes to v, which goes out of scope at the end of
    // this round.
    t.Kill();
  }
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  auto* go = engine::GameObject::Create("rig");
  go->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  Tweens::LocalMove(go->transform(), {0.0f, 5.0f, 0.0f}, 0.5f).SetRelative();
  Step(2, kQ);
  EXPECT_EQ(go->transform().localPosition(), glm::vec3(1.0f, 7.0f, 3.0f));
}

TEST_F(TweenTest, RotationsAndPaths) {
  auto* car = engine::GameObject::Create("car");
  engine::Transform& t = car->transform();
  // Fast: from yaw 350 to yaw 10 through 0, not back round through 180.
  t.SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
  // Yaw 350 to yaw 10 is a turn of 20 degrees, so halfway is yaw 0, the identity rotation, whose
  // angle is 0.
  Tweens::LocalRotate(t, glm::vec3(0.0f, 10.0f, 0.0f), 0.5f).SetEase(Ease::Linear);
  Step(1, kQ);
  EXPECT_NEAR(glm::angle(t.localRotation()), 0.0f, 1e-3f);
  Step(1, kQ);
  EXPECT_NEAR(t.localEulerAngles().y, 10.0f, 1e-3f);

  // Beyond360 turns angle by angle: a relative full turn passes 180 halfway.
  t.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  // As a rotation, 360 degrees equals no turn at all, so blending from start to end rotation would
  // not move. Turning by angles gives 180 degrees, or pi, at the halfway step.
  Tweens::LocalRotate(t, glm::vec3(0.0f, 360.0f, 0.0f), 0.5f, engine::RotateMode::Beyond360)
      .SetEase(Ease::Linear)
      .SetRelative();
  Step(1, kQ);
  EXPECT_NEAR(glm::angle(t.localRotation()), glm::pi<float>(), 1e-3f);
  Step(1, kQ);

  // A path goes through every point, one segment per equal share of time.
  t.SetLocalPosition({0, 0, 0});
  // The current position is the start of the path. Three segments share 0.75 s, so each takes one
  // quarter step, even though the last is longer than the others.
  Tweens::LocalPath(t, {{1, 0, 0}, {1, 1, 0}, {0, 1, 2}}, 0.75f).SetEase(Ease::Linear);
  std::vector<glm::vec3> got;
  for (int i = 0; i < 3; ++i) {
    Step(1, kQ);
    got.push_back(t.localPosition());
  }
  EXPECT_EQ(got, (std::vector<glm::vec3>{{1, 0, 0}, {1, 1, 0}, {0, 1, 2}}));
}

TEST_F(TweenTest, SequenceTimingWithJoinInsertIntervalsAndCallbacks) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  std::vector<std::string> log;
  float clock = 0.0f;
  auto note = [&](const char* what) { log.push_back(std::string(what) + "@" + std::to_string(clock)); };
  auto seq = Tweens::NewSequence();
  // In seconds: lead-in 0 to 0.25, a from 0.25 to 1.25, b joined to it from 0.25 to 0.75, interval
  // until 1.75. Insert counts from the start of the sequence, so c waits from 0.5 and runs from
  // 0.75 to 1.25. It ends before the interval does and leaves the duration at 1.75.
  seq.PrependInterval(0.25f)  // a lead-in before anything was added
      .AppendCallback([&] { note("begin"); })
      .Append(Tweens::Value(&a, 1.0f, 1.0f).SetEase(Ease::Linear))
      .Join(Tweens::Value(&b, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { note("b"); }))
      .AppendInterval(0.5f)
      .AppendCallback([&] { note("after interval"); })
      .Insert(0.5f, Tweens::Value(&c, 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f))
      .OnComplete([&] { note("done"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
  auto at = [&](float until) {
    while (clock < until) {
      // The clock moves before the step, so a callback run inside it logs the time at the end of
      // that step.
      clock += kQ;
      Step(1, kQ);
    }
  };
  at(0.75f);
  EXPECT_EQ(a, 0.5f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(c, 0.0f) << "inserted at 0.5 with its own delay of 0.25";
  at(1.0f);
  EXPECT_EQ(c, 0.5f);
  at(2.0f);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(c, 1.0f);
  // Two entries share 1.75: a callback at the very end of the sequence still runs before the
  // sequence's own OnComplete.
  EXPECT_EQ(log,
            (std::vector<std::string>{"begin@0.250000", "b@0.750000", "after interval@1.750000", "done@1.750000"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, LoopedSequenceReplaysPartsAndCallbacksFromTheirStart) {
  // A shake: out and back, each step reading its start when it begins.
  float pitch = 0.0f;
  int calls = 0, completes = 0;
  auto seq = Tweens::NewSequence();
  // The second part must read its start of -2 when its turn comes. Read at build time it would be
  // 0, and the part would run from 0 to 0. A lap takes four steps, so eight steps play both laps
  // and run the callback twice.
  seq.Append(Tweens::Value(&pitch, -2.0f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++calls; })
      .Append(Tweens::Value(&pitch, 0.0f, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2)
      .OnComplete([&] { ++completes; });
  std::vector<float> got;
  for (int i = 0; i < 8; ++i) {
    Step(1, kQ);
    got.push_back(pitch);
  }
  EXPECT_EQ(got, (std::vector<float>{-1.0f, -2.0f, -1.0f, 0.0f, -1.0f, -2.0f, -1.0f, 0.0f}));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutComplete) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "stop");
    auto* car = engine::GameObject::Create("car");
    auto* wheel = engine::GameObject::Create("wheel");
    engine::Transform& t = car->transform();
    int completes = 0, kills = 0;
    // OnKill is expected in both rounds, OnComplete in the completing one alone.
    Tweens::LocalMove(t, {0, 0, 8}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] {
      ++kills;
    });
    Tweens::Scale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
    auto seq = Tweens::NewSequence();
    seq.AppendInterval(0.5f).Append(Tweens::LocalMoveX(t, 4.0f, 1.0f));
    auto other = Tweens::LocalMoveX(wheel->transform(), 2.0f, 1.0f);
    Step(1, kQ);
    // The three are the move, the scale and the sequence; the tween inside the sequence is not
    // counted by itself. Stopping leaves z at 8 * 0.25 = 2. Completing also finishes the sequence,
    // whose move had not begun, so x jumps to 4.
    EXPECT_EQ(Tweens::Kill(&t, complete), 3) << "the sequence holding a tween of the target goes too";
    EXPECT_FALSE(Tweens::IsTweening(&t));
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, complete ? 1 : 0);
    if (complete) {
      EXPECT_EQ(t.localPosition(), glm::vec3(4, 0, 8));
      EXPECT_EQ(t.localScale(), glm::vec3(3.0f));
    } else {
      EXPECT_EQ(t.localPosition(), glm::vec3(0, 0, 2));
    }
    Step(4, kQ);
    EXPECT_EQ(t.localPosition(), complete ? glm::vec3(4, 0, 8) : glm::vec3(0, 0, 2)) << "nothing moves it again";
    EXPECT_FALSE(other.IsActive()) << "the other object's tween ran to its end";
    EXPECT_EQ(wheel->transform().localPosition().x, 2.0f);
    engine::GameObject::DestroyImmediate(car);
    engine::GameObject::DestroyImmediate(wheel);
  }
}

TEST_F(TweenTest, TweenStopsWhenItsObjectIsDestroyed) {
  auto* coin = engine::GameObject::Create("coin");
  auto* other = engine::GameObject::Create("other");
  int callbacks = 0;
  auto alone = Tweens::LocalMove(coin->transform(), {1, 1, 1}, 1.0f).OnUpdate([&] { ++callbacks; });
  float progress = 0.0f;
  bool seqDone = false;
  auto seq = Tweens::NewSequence();
  // The coin disappears while its scale tween is running inside this sequence. That part drops
  // out, but the value joined to it and the part after it still run to their ends.
  seq.Append(Tweens::Scale(coin->transform(), 2.0f, 0.5f))
      .Join(Tweens::Value(&progress, 1.0f, 0.5f))
      .Append(Tweens::Scale(other->transform(), 2.0f, 0.5f))
      .OnComplete([&] { seqDone = true; });
  Step(1, kQ);
  int before = callbacks;
  engine::GameObject::Destroy(coin);
  Step(1, kQ);  // the coin goes at the end of this frame
  Step(4, kQ);  // freed memory is never touched here (the sanitizer build checks)
  EXPECT_FALSE(alone.IsActive());
  // The one extra call comes from the frame in which the coin was destroyed: tweens advance before
  // the object goes at the end of that frame.
  EXPECT_EQ(callbacks, before + 1);
  EXPECT_TRUE(seqDone) << "the rest of the sequence goes on";
  EXPECT_EQ(progress, 1.0f);
  EXPECT_EQ(other->transform().localScale(), glm::vec3(2.0f));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
  engine::Time::timeScale = 0.0f;
  float game = 0.0f, ui = 0.0f;
  Tweens::Value(&game, 1.0f, 0.5f);
  auto panel = Tweens::Value(&ui, 1.0f, 0.5f).SetUnscaledTime();
  // The step length is real time. With timeScale 0 the game tween gets none of it, while the
  // unscaled one gets its full half second.
  Step(2, kQ);
  EXPECT_EQ(game, 0.0f);
  EXPECT_EQ(ui, 1.0f);
  EXPECT_FALSE(panel.IsActive());
}

TEST_F(TweenTest, HandlesAndCallbacksAreSafeAfterTheTweenEnds) {
  float v = 0.0f, w = 0.0f;
  auto old = Tweens::Value(&v, 1.0f, 0.25f);
  Step(1, kQ);
  ASSERT_FALSE(old.IsActive());
  // The freed slot is reused; the old handle must not reach the new tween.
  auto fresh = Tweens::Value(&w, 1.0f, 1.0f).SetEase(Ease::Linear);
  old.Kill();
  // Any of these calls reaching the new tween would show in w: a delay would hold it at 0, InBack
  // would make it negative and Complete() would set it to 1. A linear quarter of a second gives
  // 0.25.
  old.SetDelay(5.0f).SetEase(Ease::InBack).Complete();
  Step(1, kQ);
  EXPECT_EQ(w, 0.25f);
  EXPECT_TRUE(fresh.IsActive());

  // A chain that restarts itself from OnComplete (a count-up) runs one link
  // per frame, and a tween may kill its own target from its callbacks.
  int links = 0;
  std::function<void()> next = [&] {
    // A tween made inside a callback waits for the next step, even with zero delay, so three steps
    // run three links and not the whole chain at once. The lambda captures itself by reference, so
    // it has to outlive the tweens that call it.
    if (++links < 5) Tweens::Delay(0.0f).OnComplete(next);
  };
  Tweens::Delay(0.0f).OnComplete(next);
  Step(3, kQ);
  EXPECT_EQ(links, 3);
  // The tween is removed while its own update is still on the call stack, so the manager has to
  // cope with its list changing under it.
  fresh.OnUpdate([&] { Tweens::Kill(&w); });
  Step(1, kQ);
  EXPECT_FALSE(fresh.IsActive());

  auto kept = Tweens::Value(&v, 2.0f, 1.0f);
  engine.reset();  // the manager goes with its engine
  EXPECT_FALSE(kept.IsActive());
  // Here the handle has outlived the manager as well. No expectation follows, as the call merely
  // has to return without reaching for it.
  kept.Kill(true);
}

}  // namespace
