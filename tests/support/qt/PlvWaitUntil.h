// Waits, with the event loop turning, until the condition that a check needs holds, or
// until the patience runs out: a window's formatting, painting and timers run late on a
// loaded machine. The check that follows then says what is off when it never comes.
#pragma once

#include <QMetaObject>
#include <QTest>
#include <QTimer>

// How long a window may take to show a change on a loaded machine.
inline constexpr int kPlvWaitPatienceMillis = 20000;

template <class Condition>
void PlvWaitUntil(Condition condition, int patienceMillis = kPlvWaitPatienceMillis)
{
    static_cast<void>(QTest::qWaitFor(condition, patienceMillis));
}

// Waits until every call queued so far has run, and the zero-time timers started so far
// with them: a check that nothing happened reads the state once the window's queued
// reactions to the step before have had their turn.
inline void PlvWaitQueuedCalls(int patienceMillis = kPlvWaitPatienceMillis)
{
    bool ran = false;
    QTimer last;
    last.setSingleShot(true);
    QObject::connect(&last, &QTimer::timeout, [&ran] { ran = true; });
    // Queued to the timer itself: a call still waiting when the timer goes is dropped.
    QMetaObject::invokeMethod(
        &last, [&last] { last.start(0); }, Qt::QueuedConnection);
    PlvWaitUntil([&ran] { return ran; }, patienceMillis);
}
