// Waits until what read() answers stays the same over a settle time: a window's
// formatting and drawing run over a few rounds of its timers, which a loaded machine runs
// late. False when it never keeps still within the limit.
#pragma once

#include <QTest>
#include <utility>

template <class Read>
bool PlvKeepsStill(Read read, int settleMillis, int limitMillis)
{
    auto last = read();
    return QTest::qWaitFor(
        [&] {
            QTest::qWait(settleMillis);
            auto now = read();
            const bool same = now == last;
            last = std::move(now);
            return same;
        },
        limitMillis);
}
