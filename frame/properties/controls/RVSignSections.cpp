/*
 * Sends sign commands for property sections: callers fill a parameter set, or let sendGuidList
 * build one, and both ways pass through send, which holds the checks. The remaining helpers make
 * GUID texts and finish list editing.
 */
#include "frame/properties/controls/RVSignSections.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "app/bridge/FrameGuidUtil.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "frame/RVFrameController.h"
#include "frame/properties/panel/RVPropertyItem.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

bool RVSignSections::send(const RVPropertyItem& section, uint64_t axonID, CKwzParameterSet& set)
{
    const uint64_t window = section.windowID();
    // False covers both a send that was held back and one that failed.
    if (section.isUpdating() || window == 0 || set.IsEmpty())
        return false;
    const bool applied = PlvSucceeded(PortalManager::openAxonOnApply(axonID, window, set));
    // A change of the sheet's signs alone lays nothing out, after which the window would
    // follow: its Undo, Redo and change mark follow the change here.
    if (RVFrameController* frame = section.frameController(); applied && frame != nullptr)
        frame->updateFrame();
    return applied;
}

bool RVSignSections::sendGuidList(const RVPropertyItem& section, uint64_t axonID, uint32_t setID,
                                  const QStringList& guids)
{
    CKwzParameterSet set(KwzCreateParameterSet(setID), false);
    CKwzParameterArray array;
    // The array is created at its full length first; the loop then fills it by index.
    if (set.IsEmpty() || !set.CreateItemArray(0x4001, guids.size(), array))
        return false;
    for (qsizetype i = 0; i < guids.size(); ++i)
        array.SetGUID(i, FrameGuidUtil::GUIDFromNSString(guids[i]));
    return send(section, axonID, set);
}

QString RVSignSections::reservedGuid(uint32_t number)
{
    // The braces zero the other fields; 601 gives a first field of 00000259.
    _GUID guid{};
    guid.Data1 = number;
    return FrameGuidUtil::NSStringFromGUID(guid);
}

bool RVSignSections::endEditing(QAbstractItemView& list)
{
    // A closed editor can linger hidden until Qt deletes it, so only a visible one counts.
    for (QLineEdit* editor : list.viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible()) {
            // Commit must come first, as closing alone would discard the typed name.
            Q_EMIT list.itemDelegate()->commitData(editor);
            Q_EMIT list.itemDelegate()->closeEditor(editor);
            return true;
        }
    return false;
}
