// Registration and makers of the map's undo item kinds.
#include "engine/undo/topic/PlvTopicUndoInstall.h"

#include <new>

#include "engine/undo/topic/CPlvUndoItemDeleteSoma.h"
#include "engine/undo/topic/CPlvUndoItemInsertDeleteSoma.h"
#include "engine/undo/topic/CPlvUndoItemInsertDeleteTopic.h"
#include "engine/undo/topic/CPlvUndoItemInsertSoma.h"
#include "engine/undo/topic/CPlvUndoItemInsertTopic.h"
#include "engine/undo/topic/CPlvUndoItemMappingTopic.h"
#include "engine/undo/topic/CPlvUndoItemMoveToNeuron.h"
#include "engine/undo/topic/CPlvUndoItemPaginateAll.h"
#include "engine/undo/topic/CPlvUndoItemSwapTopic.h"
#include "engine/undo/topic/CPlvUndoItemSwitchingNote.h"

namespace {

// A maker's item holds no reference: the recorder adds the first.
template <class Item, class Kind>
Item* NewItem()
{
    return new (std::nothrow) BaseComObject<Kind>();
}

}  // namespace

void PlvTopicUndoInstall()
{
    PlvRegisterUndoItemInfo(&CPlvUndoItemInsertTopic::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemInsertDeleteTopic::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemInsertSoma::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemInsertDeleteSoma::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemDeleteSoma::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemMoveToNeuron::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemMappingTopic::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemSwitchingNote::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemSwapTopic::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemPaginateAll::s_info);

    // Only this layer's members of the shared makers: the other kinds' makers are
    // installed by their own steps, in any order.
    PLVTOPICUNDOMAKER& topics = PlvTopicUndoMaker::Get();
    topics.newInsertTopic = &NewItem<IPlvUndoItemInsertTopic, CPlvUndoItemInsertTopic>;
    topics.newInsertDeleteTopic = &NewItem<IPlvUndoItemInsertDeleteTopic, CPlvUndoItemInsertDeleteTopic>;
    topics.newMoveTopic = &NewItem<IPlvUndoItemMoveTopic, CPlvUndoItemMoveToNeuron>;
    topics.newSwapTopic = &NewItem<IPlvUndoItemSwapTopic, CPlvUndoItemSwapTopic>;
    PLVSOMAUNDOMAKER& somas = PlvSomaUndoMaker::Get();
    somas.newInsertSoma = &NewItem<IPlvUndoItemInsertSoma, CPlvUndoItemInsertSoma>;
    somas.newDeleteSoma = &NewItem<IPlvUndoItemDeleteSoma, CPlvUndoItemDeleteSoma>;
    somas.newInsertDeleteSoma = &NewItem<IPlvUndoItemInsertDeleteSoma, CPlvUndoItemInsertDeleteSoma>;
    somas.newSwitchingNote = &NewItem<IPlvUndoItemSwitchingNote, CPlvUndoItemSwitchingNote>;
    PlvTextShapeUndoMaker::Get().newPaginateAll = &NewItem<IPlvUndoItemPaginateAll, CPlvUndoItemPaginateAll>;
    PlvMappingUndoMaker::Get().newMappingTopic = &NewItem<IPlvUndoItemMappingTopic, CPlvUndoItemMappingTopic>;
}
