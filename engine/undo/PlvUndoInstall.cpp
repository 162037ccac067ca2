// Registration of the undo item kinds, the makers of the kinds other layers record, and
// the undo manager's maker.
#include "engine/undo/PlvUndoInstall.h"

#include <new>

#include "engine/undo/CPlvUndoItemNull.h"
#include "engine/undo/CPlvUndoItemSelection.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/undo/ctrl/PlvCtrlUndoInstall.h"
#include "engine/undo/look/PlvLookUndoInstall.h"
#include "engine/undo/text/PlvTextUndoInstall.h"
#include "engine/undo/topic/PlvTopicUndoInstall.h"

namespace {

IPlvUndoManager* NewUndoManager(CPlvSheet* sheet)
{
    return new (std::nothrow) CPlvUndoManager(sheet);
}

}  // namespace

void PlvUndoInstall()
{
    // The text and control kinds, in their order.
    PlvRegisterUndoItemInfo(&CPlvUndoItemAxonRunNull::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemSublistSyncNull::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemClipboardSyncNull::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemNull::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemAxonRun::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemSublistSync::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemClipboardSync::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemSelection::s_info);
    PlvSelectionUndoMaker::Install({&PlvUndoKindMaker<CPlvUndoItemSelection, IPlvUndoItemSelection>});
    PlvTextUndoInstall();
    PlvCtrlUndoInstall();
    // The map kinds follow the text and control kinds: the theme colour, sign and shape
    // kinds first, then the topic kinds.
    PlvLookUndoInstall();
    PlvTopicUndoInstall();
    PlvUndoManagerFactory::Install(&NewUndoManager);
}
