/*
 * Sends the same request and set to the controller twice, first with 1 as a test and then with 0,
 * which is reached only when the test succeeded.
 */
#include "commands/edit/insert/AInsertTopicParent.h"

#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvMarker.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

uint32_t AInsertTopicParent::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool AInsertTopicParent::OnExecute(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    return marker != nullptr && marker->_InsertParentTopic(1, set.GetInterface()) &&
           marker->_InsertParentTopic(0, set.GetInterface());
}
