// While one lives, the text edits made add and remove no text list (a replace-all pass
// writing over text): a list's id from the map's last link pass then stays right, and a
// record of a place in text need not run the whole map's link pass again for each edit
// to learn it. Holds nest; the engine runs on one thread.
#pragma once

class CPlvListIdsHold {
public:
    CPlvListIdsHold() { ++Depth(); }
    ~CPlvListIdsHold() { --Depth(); }
    CPlvListIdsHold(const CPlvListIdsHold&) = delete;
    CPlvListIdsHold& operator=(const CPlvListIdsHold&) = delete;

    static bool _IsHeld() { return Depth() > 0; }

private:
    static int& Depth()
    {
        static int depth = 0;
        return depth;
    }
};
