/*
 * Puts itself into the portal manager as both containers and turns each incoming call into an
 * entry of one shared list, so the order across kinds is kept. The entry is added first, then the
 * matching callback runs if a test set one, and then the answer is given. Commands and fast calls
 * look their answer up by id; the others answer a fixed value.
 */
#include "tests/app/support/RecordingPortal.h"

#include "app/bridge/PortalManager.h"

RecordingPortal::RecordingPortal()
    : m_previousEvents(PortalManager::defaultPortalManager().eventContainer()),
      m_previousFast(PortalManager::defaultPortalManager().fastContainer())
{
    // The containers before it were read in the initialiser list, ahead of this replacement.
    // Doubles that overlap must therefore end in reverse order, or an ended one would be put back.
    PortalManager::defaultPortalManager().setPortalContainer(this, this);
}

RecordingPortal::~RecordingPortal()
{
    PortalManager::defaultPortalManager().setPortalContainer(m_previousEvents, m_previousFast);
}

int64_t RecordingPortal::onEventHandler(uint64_t eventID, uint64_t windowID, void* wParam, void* lParam)
{
    // A first parameter that is not null must point at two 32-bit integers, x and then y. The
    // second is kept as a number and not followed.
    const auto* point = static_cast<const int32_t*>(wParam);
    calls.push_back(Call{Kind::Event, eventID, windowID, point != nullptr ? point[0] : 0,
                         point != nullptr ? point[1] : 0, static_cast<int64_t>(reinterpret_cast<intptr_t>(lParam))});
    return 0;
}

int64_t RecordingPortal::onAxonHandler(uint64_t axonID, uint64_t windowID, void*, void*)
{
    calls.push_back(Call{Kind::Command, axonID, windowID});
    const auto found = commandAnswers.find(axonID);
    return found != commandAnswers.end() ? found->second : 0;
}

bool RecordingPortal::respondsToOperation(const char*) const
{
    return true;
}

int64_t RecordingPortal::performOperation(const char*, uint64_t portalID, MindDataset&)
{
    // This call carries no window, so 0 is recorded in its place.
    calls.push_back(Call{Kind::Notify, portalID, 0});
    if (serving)
        serving(portalID);
    return 0;
}

int64_t RecordingPortal::onAxonOnInitialize(uint64_t axonID, uint64_t windowID, CKwzParameterSet& paramSet)
{
    calls.push_back(Call{Kind::ParamInitialize, axonID, windowID});
    if (initializing)
        initializing(axonID, paramSet);
    return 0;
}

int64_t RecordingPortal::onAxonOnApply(uint64_t axonID, uint64_t windowID, const CKwzParameterSet& paramSet)
{
    calls.push_back(Call{Kind::ParamApply, axonID, windowID});
    appliedSets.push_back(paramSet);
    return 0;
}

int64_t RecordingPortal::onAxonOnFinalize(uint64_t axonID, uint64_t windowID, CKwzParameterSet)
{
    calls.push_back(Call{Kind::ParamFinalize, axonID, windowID});
    return 0;
}

int64_t RecordingPortal::onPaint(uint64_t portalID, uint64_t windowID, CGraphicsContext* context)
{
    calls.push_back(Call{Kind::Paint, portalID, windowID});
    if (painting)
        painting(context);
    return 0;
}

int64_t RecordingPortal::onFastPortal(uint64_t portalID, uint64_t windowID, uint64_t param, void* pointer)
{
    calls.push_back(Call{Kind::FastCall, portalID, windowID, static_cast<int64_t>(param)});
    // Filling runs before the lookup, so it can still set the answer for this very call.
    if (filling)
        filling(portalID, param, pointer);
    const auto found = fastAnswers.find(portalID);
    return found != fastAnswers.end() ? found->second : 0;
}

std::vector<RecordingPortal::Call> RecordingPortal::CallsOf(Kind kind) const
{
    std::vector<Call> found;
    for (const Call& call : calls)
        if (call.kind == kind)
            found.push_back(call);
    return found;
}
