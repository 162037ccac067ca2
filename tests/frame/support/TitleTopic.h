// Gives a topic of a map window its text as the in-place editor does: the topic alone
// selected, then the replace-text command.
#pragma once

#include <QString>

#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "frame/sheet/RVTopicTextView.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

inline bool TitleTopic(IPlvMarker* marker, uint64_t windowID, CPlvNeuron* topic, const QString& text)
{
    marker->_GetRange()->_CancelSelection();
    if (!marker->_GetRange()->_SelectNeuron(false, topic))
        return false;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT), false);
    set.SetString(RVTopicTextView::kTextItem, PlvEngineString(text).c_str());
    return PlvSucceeded(PortalManager::openAxonOnApply(PLVAXON_TOPIC_REPLACE_TEXT, windowID, set));
}
