// Adding files to the attachment of the caret topic or of every selected topic (33040,
// 33041): the user interface fills the set's contents and names; a topic without an
// attachment gets one holding them, a topic with one keeps its own files first and gets
// the new ones after them. Hidden attachments are shown first.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class CPlvCtrl;
class CPlvMarker;
class CPlvNeuron;

class AAddAttachment : public TPlvAxon<AAddAttachment> {
public:
    // The topic's files merged with the set's in a copy of the set made for the topic, so
    // that no topic sees another's files. False, the topic unchanged, when the item's
    // files cannot be read, an array is missing, or the files would be more than an
    // attachment holds.
    static bool _AddAttachment(CPlvMarker* marker, CPlvNeuron* topic, const CKwzParameterSet& set);

protected:
    uint32_t OnGetSetID() override;
    // False for a selection of another kind, without a caret topic, and at the first topic
    // that cannot take the files (the topics before keep theirs).
    bool OnExecute(CKwzParameterSet& set) override;

private:
    static bool _MergeInto(CPlvMarker* marker, CPlvCtrl* item, const CKwzParameterSet& set);
};
