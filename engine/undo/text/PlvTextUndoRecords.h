// What the text undo items keep: places as plain numbers, and runs of saved cells that
// merging items join.
#pragma once

#include <cstddef>
#include <deque>
#include <new>

#include "engine/text/list/CPlvListPos.h"

// Writes the position into the record with the map's links and the list's paragraph
// numbers brought up to date first, as undo brings them up to date before it resolves the
// record: a list made since the last link update has no id of its own yet, and an edit
// earlier in the same step may have left the paragraph numbers stale.
void PlvSaveTextPos(const CPlvListPos& pos, tagPLVTEXTPOS& record);

// Writes the position into the record, the map linked first when a topic came in since
// its last link pass (a new topic's lists get their ids in the pass).
void PlvRecordTextPos(const CPlvListPos& pos, tagPLVTEXTPOS& record);

// Joins the values of from before (front) or after what into holds. A deque grows at
// either end without moving what it holds, so a long run of merges costs each merge only
// its own values. False without memory, into as it was.
template <class T>
bool PlvJoinSaved(std::deque<T>& into, const std::deque<T>& from, bool front)
{
    size_t done = 0;
    try {
        if (front) {
            for (auto it = from.rbegin(); it != from.rend(); ++it, ++done)
                into.push_front(*it);
        } else {
            for (auto it = from.begin(); it != from.end(); ++it, ++done)
                into.push_back(*it);
        }
    } catch (const std::bad_alloc&) {
        for (; done > 0; --done) {
            if (front)
                into.pop_front();
            else
                into.pop_back();
        }
        return false;
    }
    return true;
}

// Takes n values off the end where PlvJoinSaved put them.
template <class T>
void PlvUnjoinSaved(std::deque<T>& into, size_t n, bool front)
{
    if (front)
        into.erase(into.begin(), into.begin() + static_cast<std::ptrdiff_t>(n));
    else
        into.erase(into.end() - static_cast<std::ptrdiff_t>(n), into.end());
}
