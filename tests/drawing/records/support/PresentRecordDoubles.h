// Doubles for the shape-format record tests, harnesses and benchmarks: an id mapper that
// renumbers every table's ids into stored indexes and back (as a document's mapper does)
// and records the ids collected; a document's main mapper owning a presentation mapper; a binary-data manager that
// duplicates ids, answers same data for ids of one payload and counts references; a record host that hands out that
// manager.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "drawing/records/CKwzFilePresentationShapeMapper.h"
#include "drawing/records/IPresentRecordHost.h"
#include "drawing/records/PresentRecordTables.h"
#include "engine/book/IKwzBinDataManager.h"
#include "engine/files/IKwzShapeMapperCtx.h"

class TestRecordMapper : public IKwzShapeMapperCtx {
public:
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // Level 0 hands out level 1, the mapper the records use.
    IKwzShapeMapperCtx* GetCtx(uint32_t level) override { return level <= 1 ? this : nullptr; }
    uint32_t GetIDMapCount(uint32_t) override { return 0; }
    void SetIDMapCount(uint32_t, uint32_t) override {}
    // Stored indexes start at 500 per table, in the order ids are first seen.
    uint32_t GetIndex(uint32_t table, uint32_t id) override
    {
        auto [it, added] = toStored.try_emplace({table, id}, 500 + static_cast<uint32_t>(toStored.size()));
        if (added)
            toLive[{table, it->second}] = id;
        return it->second;
    }
    uint32_t GetID(uint32_t table, uint32_t stored) override
    {
        auto it = toLive.find({table, stored});
        return it == toLive.end() ? 0 : it->second;
    }
    void OnParagraph(uint32_t, CPlvPara*) override {}
    void AddID(uint32_t table, uint32_t id) override { collected.emplace_back(table, id); }

    // A stored index that names a live id before anything is written.
    void Name(uint32_t table, uint32_t stored, uint32_t id)
    {
        toLive[{table, stored}] = id;
        toStored[{table, id}] = stored;
    }

    std::map<std::pair<uint32_t, uint32_t>, uint32_t> toStored;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> toLive;
    std::vector<std::pair<uint32_t, uint32_t>> collected;  // (table, id)
};

// Ids are handed out from 100 up; each id is one reference on its payload.
class TestRecordBinData : public IKwzBinDataManager {
public:
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    _GUID GetInstUUID(uint32_t) override { return _GUID{}; }
    // A payload of its own with one reference.
    uint32_t NewPayload()
    {
        const uint32_t id = m_next++;
        payloadOf[id] = id;
        return id;
    }
    uint32_t AddRefData(uint32_t id) override
    {
        auto it = payloadOf.find(id);
        if (id == 0 || it == payloadOf.end())
            return 0;
        const uint32_t copy = m_next++;
        payloadOf[copy] = it->second;
        return copy;
    }
    uint32_t CopyData(uint32_t) override { return 0; }
    void ReleaseData(uint32_t id) override
    {
        if (id != 0 && payloadOf.erase(id) == 0)
            ++badReleases;
    }
    bool IsEquivalent(uint32_t a, uint32_t b) override
    {
        if (a == b)
            return true;
        auto ia = payloadOf.find(a);
        auto ib = payloadOf.find(b);
        return ia != payloadOf.end() && ib != payloadOf.end() && ia->second == ib->second;
    }
    bool MapID(IKwzShapeMapperCtx*, uint32_t*, bool) override { return true; }
    bool TransferData(void*, uint32_t*, _GUID*, uint32_t*, bool) override { return false; }
    bool IsSameContext() override { return false; }

    // Ids still held, that is references not given back.
    size_t Held() const { return payloadOf.size(); }

    std::map<uint32_t, uint32_t> payloadOf;  // id -> payload
    int badReleases = 0;

private:
    uint32_t m_next = 100;
};

class TestRecordHost : public IPresentRecordHost {
public:
    IKwzBinDataManager* _GetBinDataManager() override { return manager; }
    void _ReleaseCachedObject(int32_t, int32_t cacheIndex) override { released.push_back(cacheIndex); }

    IKwzBinDataManager* manager = nullptr;
    std::vector<int32_t> released;
};

// The document's main mapper of a save or load: binary-data and shape ids as they are,
// the ids noted for it kept; level 1 is the presentation mapper it owns.
class TestMainMapper : public PresentUncounted<IKwzShapeMapperCtx> {
public:
    TestMainMapper() : sub(this) {}
    IKwzShapeMapperCtx* GetCtx(uint32_t level) override
    {
        if (level == 1)
            return &sub;
        return level == 0 ? this : nullptr;
    }
    uint32_t GetIDMapCount(uint32_t) override { return 0; }
    void SetIDMapCount(uint32_t, uint32_t) override {}
    uint32_t GetID(uint32_t, uint32_t number) override { return number; }
    uint32_t GetIndex(uint32_t, uint32_t id) override { return id; }
    void OnParagraph(uint32_t, CPlvPara*) override {}
    void AddID(uint32_t table, uint32_t id) override { noted.emplace_back(table, id); }

    CKwzFilePresentationShapeMapper sub;
    std::vector<std::pair<uint32_t, uint32_t>> noted;
};
