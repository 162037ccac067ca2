// Task information taken off the caret topic or every selected topic (33037): the task
// items, and the icon markers of the built-in priority and completion groups. Hidden task
// information is shown first.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "foundation/KwzTypes.h"

class CPlvMarker;

class ATaskInfoClear : public TPlvAxon<ATaskInfoClear> {
protected:
    // True whatever could be removed; false only without an editing controller.
    bool OnExecute(CKwzParameterSet& set) override;

private:
    // Every icon marker of the targets whose sign the sheet holds in the group; false at
    // the first deletion refused.
    bool _RemoveGroupMarkers(CPlvMarker* marker, const _GUID& group);
};
