/*
 * Turns the static command rows into two maps, one of single rows and one of parameter sets, and
 * makes a key the way to an engine call. The maps own their entries, while a set and its members
 * refer to one another by plain pointers, so both must live as long as the table. A set read runs
 * from the key to the set, from the engine into the set, and from there into each member row.
 */
#include "frame/command/RVAxonTable.h"

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "frame/command/RVAxonTableRows.h"
#include "frame/command/RVParamsetReader.h"

namespace {

// Both aspect locks start on.
const char* const kAspectLocks[] = {"ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_ASPECT_RATIO",
                                    "ID_RIBBON_DEFAULT_EDIT_PICTURE_SIZE_ASPECT_RATIO"};

}  // namespace

RVAxonTable::RVAxonTable(std::function<uint64_t()> activeWindowID) : m_activeWindowID(std::move(activeWindowID))
{
    InsertPlainRows();
    InsertSetRows();
    // Comes last because the locks are looked up by key and written at once, so their rows must
    // already be in the table.
    StartAspectLocks();
}

void RVAxonTable::InsertPlainRows()
{
    for (const RVAxonTableRows::PlainRow& row : RVAxonTableRows::plainRows())
        m_axonTable[QString::fromLatin1(row.key)] =
            std::make_unique<RVAxonTableItem>(row.axonID, row.observerState, this, 0);
}

void RVAxonTable::InsertSetRows()
{
    for (const RVAxonTableRows::SetRow& row : RVAxonTableRows::setRows()) {
        auto set = std::make_unique<RVParamsetTableItem>(row.axonID, this, row.autoApply);
        set->setFlag(row.flag);
        std::vector<RVAxonTableItem*> members;
        for (const RVAxonTableRows::MemberRow& member : row.members) {
            // The kind goes in as the row's observer state. Its bits lie above kStateMask, so
            // updateState() on a member asks the engine for no state part.
            auto made = std::make_unique<RVAxonTableItem>(member.axonID, member.kind, this, member.paramsetID);
            made->setParamset_(set.get());
            made->setApplyParamset_(set.get());
            members.push_back(made.get());
            // Keys have to be distinct across plain rows and members: a second row under the same
            // key would destroy the first, to which a set may still point.
            m_axonTable[QString::fromLatin1(member.key)] = std::move(made);
        }
        // A set that applies members of an earlier set takes them over for its applies;
        // they are still read through the set that made them.
        for (const char* key : row.applied) {
            // The key must name a row that is already inserted, so the set that made it has to
            // stand earlier in setRows().
            RVAxonTableItem* shared = item(QString::fromLatin1(key));
            shared->setApplyParamset_(set.get());
            // As a member here too, the shared row is also refreshed when this set is read.
            members.push_back(shared);
        }
        set->setAxonItems_(std::move(members));
        m_paramsetTable[QString::fromLatin1(row.key)] = std::move(set);
    }
}

void RVAxonTable::StartAspectLocks()
{
    // Without a sheet view the engine would refuse the apply an edit makes.
    for (const char* key : kAspectLocks)
        item(QString::fromLatin1(key))->setValueInt(1);
}

RVAxonTableItem* RVAxonTable::item(const QString& key) const
{
    const auto found = m_axonTable.find(key);
    return found != m_axonTable.end() ? found->second.get() : nullptr;
}

int64_t RVAxonTable::openAxon(uint64_t axonID) const
{
    const uint64_t windowID = activeWindowID();
    if (windowID == 0 || axonID == 0)
        return kNoTarget;
    return PortalManager::openAxonPortal(axonID, windowID, 0, 0);
}

int64_t RVAxonTable::openAxonWithKey(const QString& key) const
{
    const RVAxonTableItem* row = item(key);
    // An unknown key becomes command id 0, which openAxon() answers with kNoTarget without calling
    // the engine.
    return openAxon(row != nullptr ? static_cast<uint64_t>(row->axonID()) : 0);
}

RVAxonTableItem* RVAxonTable::openAxonState(const QString& key) const
{
    RVAxonTableItem* row = item(key);
    if (row == nullptr || PlvFailed(row->updateState()))
        return nullptr;
    return row;
}

bool RVAxonTable::openParametsetState(const QString& key)
{
    const auto found = m_paramsetTable.find(key);
    return found != m_paramsetTable.end() && openParametsetItem(*found->second);
}

bool RVAxonTable::openParametsetItem(RVParamsetTableItem& set)
{
    // While this is raised, setValueForKeyPath() ignores writes, so a control that answers a row's
    // change signal by writing back does not start an edit.
    m_isUpdating = true;
    const uint64_t windowID = activeWindowID();
    const bool read = PlvSucceeded(set.updateWithWindowID(windowID));
    if (read) {
        for (RVAxonTableItem* member : set.axonItems())
            RVParamsetReader::read(*member, set.parameterset(), windowID);
    }
    m_isUpdating = false;
    // Follows the copying, since the rows take their values from the held set. It also runs after
    // a refused read, so a set with flag 1 never keeps an older set.
    if (set.flag() == 1)
        set.setParameterset(CKwzParameterSet());
    return read;
}
