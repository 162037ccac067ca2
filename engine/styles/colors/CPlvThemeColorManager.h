// The engine's theme colour manager: the named schemes the user can choose from (the
// default scheme first, then the built-in scheme files by name, then the user's own) and
// the ten most recently used colours. Schemes added or changed through the manager are
// written as user scheme files, which later starts read back.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/styles/colors/CPlvThemeColorItem.h"
#include "engine/styles/colors/IPlvThemeColorManager.h"

inline constexpr int32_t PLV_RECENT_COLOR_MAX = 10;

class CPlvThemeColorManager : public IPlvThemeColorManager {
public:
    CPlvThemeColorManager() = default;
    CPlvThemeColorManager(const CPlvThemeColorManager&) = delete;
    CPlvThemeColorManager& operator=(const CPlvThemeColorManager&) = delete;
    ~CPlvThemeColorManager() override = default;

    // Owned by the engine: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // Starts the list afresh: the default scheme named by the engine text, the built-in
    // scheme files sorted by name, then the readable user scheme files sorted by name
    // (a name already listed is passed over).
    bool Load() override;
    int32_t GetCount() override { return static_cast<int32_t>(m_items.size()); }
    int32_t GetCustomCount() override { return m_customCount; }
    IPlvThemeColorItem* GetItem(int32_t index) override { return _GetItem(index); }
    IPlvThemeColorItem* FindItemByThemeColorID(uint32_t id) override;
    bool GetItemProperties(int32_t index, IKwzParameterSet* set) override;
    bool SetItemProperties(int32_t index, IKwzParameterSet* set) override;
    int32_t AddItem(bool countOnly, IKwzParameterSet* set) override;
    bool DeleteItem(bool testOnly, int32_t index) override;
    int32_t FindItemByName(const wchar_t* name) override;
    void AddRecentColor(uint32_t color) override;
    int32_t GetRecentColorCount() override { return static_cast<int32_t>(m_recent.size()); }
    uint32_t GetRecentColor(int32_t n) override;
    int32_t IndexOfThemeColorID(uint32_t id) override;

    CPlvThemeColorItem* _GetItem(int32_t index);
    // Room for n items without growing; false when it cannot be made.
    bool _Reserve(int32_t n);
    // The list becomes one custom item named by the engine text for a custom scheme.
    void _ResetToCustom();
    // Every item back to a custom item without name or scheme, giving up its table
    // reference (the engine does this before it empties the shared tables).
    void _ResetItems();
    // Called after every change of the list.
    void _OnModified() {}

private:
    // Reads the scheme files of a folder with the flags and inserts them by name after
    // the item at first - 1; answers how many were listed.
    int32_t LoadFolder(const wchar_t* folder, uint32_t flags, size_t first);
    bool IsNameUsed(const wchar_t* name, int32_t except) const;

    std::vector<CPlvThemeColorItem> m_items;
    int32_t m_customCount = 0;
    // Oldest first.
    std::vector<uint32_t> m_recent;
};
