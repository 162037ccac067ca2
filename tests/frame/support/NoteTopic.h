// Gives a topic of a map window a note as the note pop-up does when it closes: the topic
// alone selected, then the note command with the text.
#pragma once

#include <QString>

#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

// The note command's item of the note's text.
inline constexpr uint32_t kNoteTopicTextItem = 0x7001;

inline bool NoteTopic(IPlvMarker* marker, uint64_t windowID, CPlvNeuron* topic, const QString& text)
{
    marker->_GetRange()->_CancelSelection();
    if (!marker->_GetRange()->_SelectNeuron(false, topic))
        return false;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT), false);
    set.SetString(kNoteTopicTextItem, PlvEngineString(text).c_str());
    return PlvSucceeded(PortalManager::openAxonOnApply(PLVAXON_NOTE_REPLACE_TEXT, windowID, set));
}
