// The built-in sign catalogue read from the program's resources
// ("${Contents}\BuiltIn\IconMarker\DefaultIcon.xml"): groups of icons, each taking the GUID
// and type number of its entry in the built-in sign table. The engine makes it on first
// use and keeps it; nothing of it is ever saved.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/styles/IPlvFileSignManager.h"
#include "foundation/CKwzStringW.h"

namespace CommonMain::XMLite {
class XMLNode;
}

// The file the catalogue is read from, with path variables.
inline constexpr const wchar_t* PLV_BUILTIN_ICON_FILE = L"${Contents}\\BuiltIn\\IconMarker\\DefaultIcon.xml";

class CPlvFileSignItem : public IPlvFileSignItem {
public:
    // Owned by value by its group: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    const _GUID* GetGUID() override { return &m_guid; }
    uint32_t GetType() override { return m_type; }
    const wchar_t* GetPath() override { return m_path; }
    const wchar_t* GetKeyword() override { return m_keyword; }
    void SetKeyword(const wchar_t* text) override { m_keyword = text; }
    // The designer's image of the picture: the icon's path expanded, or, for an icon
    // without one, the file the binary-data manager keeps for its GUID as a resource.
    IPresentObject* CreateImage(int32_t a, int32_t b, uint32_t c) override;

    // GUID and type; path and keyword unless null.
    void _Set(const _GUID& guid, uint32_t type, const wchar_t* path, const wchar_t* keyword);
    const _GUID& _GetGUID() const { return m_guid; }

private:
    uint32_t m_type = 0;
    _GUID m_guid{};
    CKwzStringW m_path;
    CKwzStringW m_keyword;
};

class CPlvFileSignGroup : public IPlvFileSignGroup {
public:
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    const _GUID* GetGUID() override { return &m_guid; }
    uint32_t GetType() override { return m_type; }
    const wchar_t* GetName() override { return m_name; }
    void SetName(const wchar_t* name) override { m_name = name; }
    IPlvFileSignItem* AddItem(const wchar_t* path, const wchar_t* keyword) override;
    bool RemoveItem(const _GUID& guid) override;
    IPlvFileSignItem* FindItem(const _GUID& guid) override;
    IPlvFileSignItem* GetNextItemAfter(const _GUID& guid) override;
    uint32_t EnumItem() override { return m_items.empty() ? 0 : 1; }
    IPlvFileSignItem* GetNextItem(uint32_t& cursor) override;

    void _Set(const _GUID& guid, uint32_t type, const wchar_t* name);
    const _GUID& _GetGUID() const { return m_guid; }
    CPlvFileSignItem* _AddFileSignItem(const _GUID& guid, uint32_t type, const wchar_t* path, const wchar_t* keyword);
    uint32_t _GetCount() const { return static_cast<uint32_t>(m_items.size()); }
    // Reads the icons that are direct children of the group element.
    void _LoadItems(const CommonMain::XMLite::XMLNode& group);

private:
    size_t IndexOf(const _GUID& guid) const;

    uint32_t m_type = 0;
    _GUID m_guid{};
    CKwzStringW m_name;
    std::vector<CPlvFileSignItem> m_items;
};

class CPlvFileSignManager : public IPlvFileSignManager {
public:
    CPlvFileSignManager() = default;
    CPlvFileSignManager(const CPlvFileSignManager&) = delete;
    CPlvFileSignManager& operator=(const CPlvFileSignManager&) = delete;
    ~CPlvFileSignManager() override = default;

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    // Reads the catalogue file; a missing, empty or broken file leaves the catalogue as
    // far as it was read. True always. Earlier groups stay.
    bool Load() override { return _Load(); }
    void Clear() override { m_groups.clear(); }
    bool HasGroup(const _GUID& guid) override;
    IPlvFileSignGroup* AddGroup(const wchar_t* name) override;
    bool RemoveGroup(const _GUID& guid) override;
    IPlvFileSignItem* FindItem(const _GUID& guid) override;
    IPlvFileSignGroup* FindGroup(const _GUID& guid) override;
    uint32_t EnumGroup() override { return m_groups.empty() ? 0 : 1; }
    IPlvFileSignGroup* GetNextGroup(uint32_t& cursor) override;

    bool _Load();
    CPlvFileSignGroup* _AddFileSignGroup(const _GUID& guid, uint32_t type, const wchar_t* name);

private:
    std::vector<CPlvFileSignGroup> m_groups;
};
