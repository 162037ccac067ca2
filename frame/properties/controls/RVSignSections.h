// What the task and text-marker sections share: sending a parameter set to the section's
// window (nothing while the section fills its controls), a set holding a list of GUIDs,
// the GUID texts of the reserved sign groups, and ending a name being typed in a list.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class CKwzParameterSet;
class QAbstractItemView;
class RVPropertyItem;

class RVSignSections {
public:
    // The sign group of the task resources.
    static constexpr uint32_t kResourceGroup = 601;

    static bool send(const RVPropertyItem& section, uint64_t axonID, CKwzParameterSet& set);
    // A set of the id holding the GUIDs as an array under 0x4001.
    static bool sendGuidList(const RVPropertyItem& section, uint64_t axonID, uint32_t setID, const QStringList& guids);
    // The braced text of the GUID whose first field is the number and the rest 0.
    static QString reservedGuid(uint32_t number);
    // Hands a name being typed in the list on and closes its editor; false when none was
    // open.
    static bool endEditing(QAbstractItemView& list);
};
