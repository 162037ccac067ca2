// An engine motion that records every operation the library calls, with the point it
// got; the after-operations also note what the handler found. It marks events handled
// when told to and answers the raw event as told.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/IPresentGesture.h"
#include "drawing/PresentUtilMotion.h"
#include "drawing/PresentUtilQuietMotion.h"

namespace plv_test {

// Each override appends one Call to log, so the log holds the operations in the order the library
// made them. A before-operation only records. An after-operation also goes through the facade, if
// one is bound: Note reads the handler's status into the entry and then may mark the event
// handled. The public fields below are the whole interface for a test: set the answers before the
// events run, read the log afterwards.
class RecordingMotion final : public Present::Util::QuietMotion {
public:
    // The name is the operation's own name as a string, and the meaning of value depends on it, so
    // read the two together.
    struct Call {
        std::string name;
        tagPOINT point;
        // The code of a raw event, the count of a point array, or the handler's status
        // seen by an after-operation.
        int32_t value;
    };

    // Only the first point is kept and the count is dropped. A null array is logged as the point
    // (0, 0), so the entry alone cannot tell it from a real point at the origin.
    bool PreviewEvent(uint32_t code, const tagPOINT* points, int32_t) override
    {
        log.push_back({"PreviewEvent", points ? *points : tagPOINT{}, int32_t(code)});
        return consume;
    }
    // Logged directly rather than through Note because there is no point and no status to read;
    // the entry's point is zero. The answer is the scripted rehoverAnswer.
    int32_t OnRehover() override
    {
        log.push_back({"OnRehover", {}, 0});
        return rehoverAnswer;
    }
    // The point of this entry holds the scroll distances, not a position. The braces refuse a
    // narrowing conversion, so this compiles only where the fields of tagPOINT can hold an
    // int64_t.
    void OnScroll(int64_t dx, int64_t dy) override { log.push_back({"OnScroll", {dx, dy}, 0}); }
    // The 0 stays as it is for a before-operation: its name does not start with OnAfter, so Note
    // leaves the facade alone.
    void OnBeforeMouseMove(const tagPOINT& point) override { Note("OnBeforeMouseMove", point, 0); }
    void OnBeforeClick(const tagPOINT& point) override { Note("OnBeforeClick", point, 0); }
    void OnBeforeDoubleClick(const tagPOINT& point) override { Note("OnBeforeDoubleClick", point, 0); }
    void OnBeforePressDown(const tagPOINT& point) override { Note("OnBeforePressDown", point, 0); }
    void OnBeforePressMove(const tagPOINT& point) override { Note("OnBeforePressMove", point, 0); }
    void OnBeforePressUp(const tagPOINT& point) override { Note("OnBeforePressUp", point, 0); }
    void OnBeforeRightClick(const tagPOINT& point) override { Note("OnBeforeRightClick", point, 0); }
    void OnBeforeRightDoubleClick(const tagPOINT& point) override { Note("OnBeforeRightDoubleClick", point, 0); }
    void OnBeforeRightPressDown(const tagPOINT& point) override { Note("OnBeforeRightPressDown", point, 0); }
    void OnBeforeRightPressMove(const tagPOINT& point) override { Note("OnBeforeRightPressMove", point, 0); }
    void OnBeforeRightPressUp(const tagPOINT& point) override { Note("OnBeforeRightPressUp", point, 0); }
    void OnBeforeEvent100B0(const tagPOINT& point) override { Note("OnBeforeEvent100B0", point, 0); }
    void OnBeforeEvent100B1(const tagPOINT& point) override { Note("OnBeforeEvent100B1", point, 0); }
    // The array itself is not read. The entry gets a zero point and the count as its value.
    void OnBeforeEvent100B2(const tagPOINT*, int32_t count) override { Note("OnBeforeEvent100B2", {}, count); }
    void OnBeforeEvent100C0(const tagPOINT& point) override { Note("OnBeforeEvent100C0", point, 0); }
    void OnBeforeEvent100C1(const tagPOINT& point) override { Note("OnBeforeEvent100C1", point, 0); }
    void OnBeforeEvent100C2(const tagPOINT& point) override { Note("OnBeforeEvent100C2", point, 0); }
    void OnBeforeEvent100D2(const tagPOINT& point) override { Note("OnBeforeEvent100D2", point, 0); }
    void OnBeforeEvent100D1(const tagPOINT& point) override { Note("OnBeforeEvent100D1", point, 0); }
    void OnBeforeEvent100D0(const tagPOINT& point) override { Note("OnBeforeEvent100D0", point, 0); }
    void OnBeforeEvent100D3(const tagPOINT& point) override { Note("OnBeforeEvent100D3", point, 0); }
    void OnBeforeEvent100E0(const tagPOINT& point) override { Note("OnBeforeEvent100E0", point, 0); }
    void OnBeforeEvent100E1(const tagPOINT& point) override { Note("OnBeforeEvent100E1", point, 0); }
    void OnBeforeEvent100E2(const tagPOINT& point) override { Note("OnBeforeEvent100E2", point, 0); }
    // The 0 passed by the after-operations is a default that Note replaces with the handler's
    // status when a facade is bound. Without a facade it stays 0.
    void OnAfterMouseMove(const tagPOINT& point) override { Note("OnAfterMouseMove", point, 0); }
    void OnAfterClick(const tagPOINT& point) override { Note("OnAfterClick", point, 0); }
    void OnAfterDoubleClick(const tagPOINT& point) override { Note("OnAfterDoubleClick", point, 0); }
    void OnAfterPressDown(const tagPOINT& point) override { Note("OnAfterPressDown", point, 0); }
    void OnAfterPressMove(const tagPOINT& point) override { Note("OnAfterPressMove", point, 0); }
    void OnAfterPressUp(const tagPOINT& point) override { Note("OnAfterPressUp", point, 0); }
    void OnAfterRightClick(const tagPOINT& point) override { Note("OnAfterRightClick", point, 0); }
    void OnAfterRightDoubleClick(const tagPOINT& point) override { Note("OnAfterRightDoubleClick", point, 0); }
    void OnAfterRightPressDown(const tagPOINT& point) override { Note("OnAfterRightPressDown", point, 0); }
    void OnAfterRightPressMove(const tagPOINT& point) override { Note("OnAfterRightPressMove", point, 0); }
    void OnAfterRightPressUp(const tagPOINT& point) override { Note("OnAfterRightPressUp", point, 0); }
    void OnAfterEvent100B0(const tagPOINT& point) override { Note("OnAfterEvent100B0", point, 0); }
    void OnAfterEvent100B1(const tagPOINT& point) override { Note("OnAfterEvent100B1", point, 0); }
    // The count reaches the log only while no facade is bound; with one, the handler's status
    // takes its place.
    void OnAfterEvent100B2(const tagPOINT*, int32_t count) override { Note("OnAfterEvent100B2", {}, count); }
    void OnAfterEvent100C0(const tagPOINT& point) override { Note("OnAfterEvent100C0", point, 0); }
    void OnAfterEvent100C1(const tagPOINT& point) override { Note("OnAfterEvent100C1", point, 0); }
    void OnAfterEvent100C2(const tagPOINT& point) override { Note("OnAfterEvent100C2", point, 0); }
    void OnAfterEvent100D2(const tagPOINT& point) override { Note("OnAfterEvent100D2", point, 0); }
    void OnAfterEvent100D1(const tagPOINT& point) override { Note("OnAfterEvent100D1", point, 0); }
    void OnAfterEvent100D0(const tagPOINT& point) override { Note("OnAfterEvent100D0", point, 0); }
    void OnAfterEvent100D3(const tagPOINT& point) override { Note("OnAfterEvent100D3", point, 0); }
    void OnAfterEvent100E0(const tagPOINT& point) override { Note("OnAfterEvent100E0", point, 0); }
    void OnAfterEvent100E1(const tagPOINT& point) override { Note("OnAfterEvent100E1", point, 0); }
    void OnAfterEvent100E2(const tagPOINT& point) override { Note("OnAfterEvent100E2", point, 0); }

    // The names of the calls, in order.
    std::vector<std::string> Names() const
    {
        // Copies the names and drops points and values, so a whole sequence can be compared in one
        // step while the log stays intact.
        std::vector<std::string> names;
        for (const Call& call : log)
            names.push_back(call.name);
        return names;
    }

    // Nothing in this class empties the log, so entries pile up over the life of the object.
    std::vector<Call> log;
    // The facade motion bound to this one; the after-operations read it and mark it.
    IPresentMotion* facade = nullptr;
    // Takes effect only in after-operations and only with a facade bound.
    bool handle = false;
    // The answer PreviewEvent gives for each raw event, whatever its code.
    bool consume = false;
    int32_t rehoverAnswer = 0;

private:
    // Shared by the before- and after-operations; the prefix of the name decides whether the
    // facade is involved, so a new override must pass its exact name.
    void Note(const char* name, const tagPOINT& point, int32_t value)
    {
        // With a start position of 0, rfind can match only at the very beginning, which makes it a
        // prefix test: OnAfterClick gives 0, OnBeforeClick gives npos.
        const bool after = std::string(name).rfind("OnAfter", 0) == 0;
        if (after && facade != nullptr) {
            // The status is read before SetHandled, so the entry shows what the handler left and
            // not the mark made here.
            value = facade->GetHandlerStatus();
            if (handle)
                facade->SetHandled(true);
        }
        // The entry keeps its own copy of the point, so it stays valid after the caller's point is
        // gone.
        log.push_back({name, point, value});
    }
};

}  // namespace plv_test
