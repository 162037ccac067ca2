// The engine double of the window tests: it stands where the application object stands
// behind the portal manager, records every event, fast call, paint, command and notify
// service with its window id, and answers from tables. While it lives it is the portal
// manager's container; the container before it comes back when it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/bridge/VavoDodEventHandlerDelegate.h"
#include "app/bridge/VavoDodFastPortalDelegate.h"
#include "params/sets/CKwzParameterSet.h"

class RecordingPortal final : public VavoDodEventHandlerDelegate, public VavoDodFastPortalDelegate {
public:
    enum class Kind { Event, FastCall, Paint, Command, Notify, ParamInitialize, ParamApply, ParamFinalize };
    struct Call {
        Kind kind;
        uint64_t id;
        uint64_t windowID;
        // The point of an event; the parameter of a fast call.
        int64_t x = 0;
        int64_t y = 0;
        // An event's extra value, carried as the second parameter.
        int64_t extra = 0;
    };

    RecordingPortal();
    ~RecordingPortal() override;

    int64_t onEventHandler(uint64_t eventID, uint64_t windowID, void* wParam, void* lParam) override;
    int64_t onAxonHandler(uint64_t axonID, uint64_t windowID, void* wParam, void* lParam) override;
    bool respondsToOperation(const char* operation) const override;
    int64_t performOperation(const char* operation, uint64_t portalID, MindDataset& dataset) override;
    int64_t onAxonOnInitialize(uint64_t axonID, uint64_t windowID, CKwzParameterSet& paramSet) override;
    int64_t onAxonOnApply(uint64_t axonID, uint64_t windowID, const CKwzParameterSet& paramSet) override;
    int64_t onAxonOnFinalize(uint64_t axonID, uint64_t windowID, CKwzParameterSet paramSet) override;
    int64_t onPaint(uint64_t portalID, uint64_t windowID, CGraphicsContext* context) override;
    int64_t onFastPortal(uint64_t portalID, uint64_t windowID, uint64_t param, void* pointer) override;

    std::vector<Call> CallsOf(Kind kind) const;

    std::vector<Call> calls;
    // Answers by id; 0 for an id without one.
    std::map<uint64_t, int64_t> fastAnswers;
    std::map<uint64_t, int64_t> commandAnswers;
    // The sets of the parameter-set applies, shared with their senders, in order.
    std::vector<CKwzParameterSet> appliedSets;
    // Runs inside each paint with the context, as the engine's drawing would.
    std::function<void(CGraphicsContext*)> painting;
    // Runs inside each notify service with its id.
    std::function<void(uint64_t)> serving;
    // Fills the set of each parameter-set initialize with the command's id.
    std::function<void(uint64_t, CKwzParameterSet&)> initializing;
    // Fills the record of each fast call with its id and parameter, as the engine would.
    std::function<void(uint64_t, uint64_t, void*)> filling;

private:
    VavoDodEventHandlerDelegate* m_previousEvents;
    VavoDodFastPortalDelegate* m_previousFast;
};
