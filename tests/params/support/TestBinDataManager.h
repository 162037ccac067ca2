// A binary-data manager for tests: counts references per payload id and treats the
// ids listed as aliases as one stored payload. The engine's fuller manager interface
// can be based on it too.
#pragma once

#include <map>
#include <set>
#include <utility>

#include "engine/book/IKwzBinDataManager.h"

template <class Base = IKwzBinDataManager>
class TestBinDataManagerOf : public Base {
public:
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    _GUID GetInstUUID(uint32_t) override { return _GUID{}; }
    uint32_t AddRefData(uint32_t id) override
    {
        if (id != 0)
            ++refs[id];
        return id;
    }
    uint32_t CopyData(uint32_t) override { return 0; }
    void ReleaseData(uint32_t id) override
    {
        if (id != 0)
            --refs[id];
    }
    bool IsEquivalent(uint32_t a, uint32_t b) override
    {
        if (a == b)
            return true;
        return a != 0 && b != 0 && aliases.count({a < b ? a : b, a < b ? b : a}) != 0;
    }
    bool MapID(IKwzShapeMapperCtx*, uint32_t*, bool) override { return true; }
    bool TransferData(void*, uint32_t*, _GUID*, uint32_t*, bool) override { return false; }
    bool IsSameContext() override { return false; }

    int Refs(uint32_t id) const
    {
        auto it = refs.find(id);
        return it == refs.end() ? 0 : it->second;
    }

    std::map<uint32_t, int> refs;
    std::set<std::pair<uint32_t, uint32_t>> aliases;  // (smaller id, larger id)
};

using TestBinDataManager = TestBinDataManagerOf<>;
