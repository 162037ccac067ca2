// The shape-format record harnesses' surroundings: a binary-data manager that hands out
// and counts image ids, an id mapper that renumbers ids per table (stored indexes 1 to 3
// already name live entries, so read records refer to real colour records and
// pictures), seeded tables, and the check that a read leaves every table's counts as it
// found them.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "drawing/records/CPresent3DFormat.h"
#include "drawing/records/CPresentColor.h"
#include "drawing/records/CPresentGradient.h"
#include "drawing/records/CPresentHatch.h"
#include "drawing/records/CPresentPicture.h"
#include "drawing/records/CPresentShadow.h"
#include "drawing/records/CPresentTexture.h"
#include "drawing/records/IPresentRecordHost.h"
#include "engine/book/IKwzBinDataManager.h"
#include "engine/files/IKwzShapeMapperCtx.h"

class FuzzRecordEnv : public IKwzBinDataManager, public IKwzShapeMapperCtx, public IPresentRecordHost {
public:
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // Binary data: ids of payloads; each id one reference.
    _GUID GetInstUUID(uint32_t) override { return _GUID{}; }
    uint32_t AddRefData(uint32_t id) override
    {
        auto it = m_payload.find(id);
        if (it == m_payload.end())
            return 0;
        m_payload[m_next] = it->second;
        return m_next++;
    }
    uint32_t CopyData(uint32_t) override { return 0; }
    void ReleaseData(uint32_t id) override
    {
        if (id != 0 && m_payload.erase(id) == 0)
            std::abort();
    }
    bool IsEquivalent(uint32_t a, uint32_t b) override
    {
        auto ia = m_payload.find(a);
        auto ib = m_payload.find(b);
        return a == b || (ia != m_payload.end() && ib != m_payload.end() && ia->second == ib->second);
    }
    bool MapID(IKwzShapeMapperCtx*, uint32_t*, bool) override { return true; }
    bool TransferData(void*, uint32_t*, _GUID*, uint32_t*, bool) override { return false; }
    bool IsSameContext() override { return false; }

    // Mapper.
    IKwzShapeMapperCtx* GetMapperCtx(uint32_t index) override { return index <= 1 ? this : nullptr; }
    uint32_t GetIDMapCount(uint32_t) override { return 0; }
    void SetIDMapCount(uint32_t, uint32_t) override {}
    uint32_t FindID(uint32_t table, uint32_t id) override
    {
        auto [it, added] = m_stored.try_emplace({table, id}, 100 + static_cast<uint32_t>(m_stored.size()));
        if (added)
            m_live[{table, it->second}] = id;
        return it->second;
    }
    uint32_t GetID(uint32_t table, uint32_t stored) override
    {
        auto it = m_live.find({table, stored});
        return it == m_live.end() ? 0 : it->second;
    }
    void AddTextIDs(uint32_t, CPlvPara*) override {}
    void AddID(uint32_t, uint32_t) override {}

    // Host.
    IKwzBinDataManager* _GetBinDataManager() override { return this; }
    void _ReleaseCachedObject(int32_t) override {}

    // Seeds the tables and the live entries the stored indexes 1 to 3 name, once.
    static FuzzRecordEnv& Get()
    {
        static FuzzRecordEnv* env = [] {
            auto* made = new FuzzRecordEnv;
            PresentSetRecordHost(made);
            PresentInitRecordTables();
            made->m_payload[1] = 1;
            CPresentColor color;
            color._Init(1);
            color.m_fields.mods[kTint] = 500;
            made->Name(PRESENT_TBL_COLOR, 1, static_cast<uint32_t>(GetPresentColorTbl()->_New(color)));
            CPresentPicture picture;
            picture._SetBinData(1);
            made->Name(PRESENT_TBL_PICTURE, 2, static_cast<uint32_t>(GetPresentPictureTbl()->_New(picture)));
            made->Name(PRESENT_TBL_BINDATA, 3, 1);
            made->m_baseStored = made->m_stored;
            made->m_baseLive = made->m_live;
            return made;
        }();
        return *env;
    }

    // Forgets the stored indexes handed out by writing, so runs do not pile them up.
    void ForgetWritten()
    {
        m_stored = m_baseStored;
        m_live = m_baseLive;
    }

    // Every entry's count and the number of image ids held.
    struct Counts {
        std::vector<std::vector<int32_t>> tables;
        size_t images = 0;
        bool operator==(const Counts&) const = default;
    };
    Counts Snapshot() const
    {
        Counts counts;
        Add(counts, GetPresentColorTbl());
        Add(counts, GetPresentGradientTbl());
        Add(counts, GetPresentHatchTbl());
        Add(counts, GetPresentShadowTbl());
        Add(counts, GetPresent3DFormatTbl());
        Add(counts, GetPresentPictureTbl());
        Add(counts, GetPresentTextureTbl());
        counts.images = m_payload.size();
        return counts;
    }
    // Entries that were added since are free again.
    static bool Restored(const Counts& before, const Counts& after)
    {
        if (before.images != after.images || before.tables.size() != after.tables.size())
            return false;
        for (size_t t = 0; t < before.tables.size(); ++t) {
            for (size_t i = 0; i < after.tables[t].size(); ++i) {
                const int32_t expected = i < before.tables[t].size() ? before.tables[t][i] : 0;
                if (after.tables[t][i] != expected)
                    return false;
            }
        }
        return true;
    }

private:
    void Name(uint32_t table, uint32_t stored, uint32_t id)
    {
        m_live[{table, stored}] = id;
        m_stored[{table, id}] = stored;
    }
    template <class T>
    static void Add(Counts& counts, CKwzShapeTbl<T>* table)
    {
        std::vector<int32_t>& row = counts.tables.emplace_back();
        for (int32_t i = 0; i < table->GetSize(); ++i)
            row.push_back(table->_Get(i)->m_nRefCnt);
    }

    std::map<uint32_t, uint32_t> m_payload;  // id -> payload
    uint32_t m_next = 1000;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> m_stored;  // (table, live id) -> stored
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> m_live;    // (table, stored) -> live id
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> m_baseStored;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> m_baseLive;
};
