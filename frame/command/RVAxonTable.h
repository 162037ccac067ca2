// A map window's command table: the vocabulary through which its menus, toolbar items,
// shortcut keys and panels name engine commands. Keys turn into command ids here, every
// command goes to the engine with the window id of the active sheet's view, and each
// row keeps the command state the engine last reported.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "frame/command/RVAxonTableItem.h"
#include "frame/command/RVParamsetTableItem.h"
#include "frame/command/RVUndoHold.h"

class RVAxonTable {
public:
    // The answer when there is no view to send to or no command to send.
    static constexpr int64_t kNoTarget = 0x80004006;

    // Builds both tables; the function answers the active window id, 0 while the window
    // has no sheet view.
    explicit RVAxonTable(std::function<uint64_t()> activeWindowID);
    RVAxonTable(const RVAxonTable&) = delete;
    RVAxonTable& operator=(const RVAxonTable&) = delete;

    const std::map<QString, std::unique_ptr<RVAxonTableItem>>& axonTable() const { return m_axonTable; }
    const std::map<QString, std::unique_ptr<RVParamsetTableItem>>& paramsetTable() const { return m_paramsetTable; }
    RVAxonTableItem* item(const QString& key) const;
    uint64_t activeWindowID() const { return m_activeWindowID(); }

    // Sends the command to the engine for the active window id.
    int64_t openAxon(uint64_t axonID) const;
    int64_t openAxonWithKey(const QString& key) const;
    // The key's row with a fresh state, or null when the key is unknown or the engine
    // refused the query.
    RVAxonTableItem* openAxonState(const QString& key) const;

    // Reads the set of the key's set row, or of the row, from the engine for the active
    // window and shows its values in the member rows; false, touching no row, when the
    // engine refused. A set row that is dropped after a read holds no set afterwards.
    bool openParametsetState(const QString& key);
    bool openParametsetItem(RVParamsetTableItem& set);
    // True exactly while a read copies a set's values into its rows.
    bool isUpdating() const { return m_isUpdating; }
    RVUndoHold& undoHold() { return m_undoHold; }

private:
    void InsertPlainRows();
    void InsertSetRows();
    void StartAspectLocks();

    std::function<uint64_t()> m_activeWindowID;
    std::map<QString, std::unique_ptr<RVAxonTableItem>> m_axonTable;
    std::map<QString, std::unique_ptr<RVParamsetTableItem>> m_paramsetTable;
    RVUndoHold m_undoHold;
    bool m_isUpdating = false;
};
