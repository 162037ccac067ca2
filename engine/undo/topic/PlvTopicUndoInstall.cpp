// Registration and makers of the map's undo item kinds.
#include "engine/undo/topic/PlvTopicUndoInstall.h"

#include "engine/undo/CPlvUndoItem.h"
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

// Connects the map's undo item classes to the rest of the undo layer in two ways. Each class's
// s_info is registered first, which pairs its type code with a function that creates an item; then
// a maker for each class goes into a shared table, through which callers get a new item by its
// interface. A kind added here needs an entry in both halves.
void PlvTopicUndoInstall()
{
    // The registry is handed addresses, which stay good because each s_info is a static member
    // that lives as long as the program.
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
    // Each maker names the concrete class and the interface it is handed out as, so code that
    // records a step needs only the interface header.
    topics.newInsertTopic = &PlvUndoKindMaker<CPlvUndoItemInsertTopic, IPlvUndoItemInsertTopic>;
    topics.newInsertDeleteTopic = &PlvUndoKindMaker<CPlvUndoItemInsertDeleteTopic, IPlvUndoItemInsertDeleteTopic>;
    topics.newMoveTopic = &PlvUndoKindMaker<CPlvUndoItemMoveToNeuron, IPlvUndoItemMoveTopic>;
    topics.newSwapTopic = &PlvUndoKindMaker<CPlvUndoItemSwapTopic, IPlvUndoItemSwapTopic>;
    // The table is taken by reference, as the topics one is: assignments to a copy would never
    // reach the shared makers.
    PLVSOMAUNDOMAKER& somas = PlvSomaUndoMaker::Get();
    somas.newInsertSoma = &PlvUndoKindMaker<CPlvUndoItemInsertSoma, IPlvUndoItemInsertSoma>;
    somas.newDeleteSoma = &PlvUndoKindMaker<CPlvUndoItemDeleteSoma, IPlvUndoItemDeleteSoma>;
    somas.newInsertDeleteSoma = &PlvUndoKindMaker<CPlvUndoItemInsertDeleteSoma, IPlvUndoItemInsertDeleteSoma>;
    somas.newSwitchingNote = &PlvUndoKindMaker<CPlvUndoItemSwitchingNote, IPlvUndoItemSwitchingNote>;
    // Pagination and mapping each fill a single member of a table of their own, so these are set
    // without a local name.
    PlvTextShapeUndoMaker::Get().newPaginateAll = &PlvUndoKindMaker<CPlvUndoItemPaginateAll, IPlvUndoItemPaginateAll>;
    PlvMappingUndoMaker::Get().newMappingTopic = &PlvUndoKindMaker<CPlvUndoItemMappingTopic, IPlvUndoItemMappingTopic>;
}
