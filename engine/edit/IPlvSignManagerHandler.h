// The editing front of a sheet's sign catalogue: every change a user makes to sign
// groups and signs goes through it, recorded as undo steps when the sheet records them,
// and the topics hear of changed texts. Each editing controller has one.
#pragma once

#include "foundation/IUnknown.h"

class CPlvSignGroup;
class CPlvSignItem;
class CPlvSignManager;
class IKwzParameterSet;
class IPlvSignGroup;
class IPlvSignItem;

class IPlvSignManagerHandler : public IUnknown {
public:
    // The sign manager of the controller's sheet; null without a sheet.
    virtual CPlvSignManager* GetSignManager() = 0;
    // A new group from a set 525 (type, name); null on failure.
    virtual CPlvSignGroup* InsertSignGroup(IKwzParameterSet* set) = 0;
    // Refused for the five reserved groups.
    virtual bool DeleteSignGroup(const _GUID& guid) = 0;
    // A new sign in the group (one of the controller's sign manager) from a set 524;
    // null on failure.
    virtual IPlvSignItem* InsertSignItem(IPlvSignGroup* group, IKwzParameterSet* set) = 0;
    // Refused for the general groups and for a GUID the group does not hold.
    virtual bool DeleteSignItem(CPlvSignGroup* group, const _GUID& guid) = 0;
    // A copy of a sign of any sheet or book, unreferenced, into the group.
    virtual bool CopySignItem(IPlvSignGroup* group, IPlvSignItem* source) = 0;
    virtual bool SetSignGroupProperty(CPlvSignGroup* group, IKwzParameterSet* set) = 0;
    virtual bool SetSignItemProperty(CPlvSignItem* sign, IKwzParameterSet* set) = 0;
};
