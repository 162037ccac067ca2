// The built-in icon catalogue as the engine asks it for entries by GUID: icons with a
// GUID, a type word and a picture path, and nothing else.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "engine/styles/IPlvFileSignManager.h"
#include "tests/engine/support/PlvEngineDoubles.h"

class TestFileSignItem : public PlvUncounted<IPlvFileSignItem> {
public:
    const _GUID* GetGUID() override { return &guid; }
    uint32_t GetType() override { return type; }
    const wchar_t* GetPath() override { return path.c_str(); }
    const wchar_t* GetKeyword() override { return L""; }
    void SetKeyword(const wchar_t*) override {}
    IPresentObject* CreateImage(int32_t, int32_t, uint32_t) override { return nullptr; }

    _GUID guid{};
    uint32_t type = 0;
    std::wstring path;
};

class TestIconCatalogue : public PlvUncounted<IPlvFileSignManager> {
public:
    bool Load() override { return true; }
    void Clear() override {}
    bool HasGroup(const _GUID&) override { return false; }
    IPlvFileSignGroup* AddGroup(const wchar_t*) override { return nullptr; }
    bool RemoveGroup(const _GUID&) override { return false; }
    IPlvFileSignItem* FindItem(const _GUID& guid) override
    {
        for (TestFileSignItem& icon : icons)
            if (icon.guid == guid)
                return &icon;
        return nullptr;
    }
    IPlvFileSignGroup* FindGroup(const _GUID&) override { return nullptr; }
    uint32_t EnumGroup() override { return 0; }
    IPlvFileSignGroup* GetNextGroup(uint32_t& cursor) override
    {
        cursor = 0;
        return nullptr;
    }

    // A new icon; the earlier ones keep their places.
    TestFileSignItem& Add(const _GUID& guid, uint32_t type, const std::wstring& path)
    {
        TestFileSignItem& icon = icons.emplace_back();
        icon.guid = guid;
        icon.type = type;
        icon.path = path;
        return icon;
    }

    std::list<TestFileSignItem> icons;
};
