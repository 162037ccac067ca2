// The state of one call that pastes into a branch container: the context, the options
// and the caller's two lists, with indexes over the lists so that every lookup of the
// paste answers the first matching entry without scanning. The indexes follow the
// lists as entries are appended, whoever appends them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/model/nerve/CPlvNerve.h"

// A GUID as a hash key.
struct PLVGUIDKEY {
    uint64_t m_low = 0;
    uint64_t m_high = 0;
    explicit PLVGUIDKEY(const _GUID& guid)
    {
        static_assert(sizeof(_GUID) == 2 * sizeof(uint64_t));
        std::memcpy(&m_low, &guid, sizeof m_low);
        std::memcpy(&m_high, reinterpret_cast<const char*>(&guid) + sizeof m_low, sizeof m_high);
    }
    bool operator==(const PLVGUIDKEY&) const = default;
};

struct PLVGUIDKEYHASH {
    std::size_t operator()(const PLVGUIDKEY& key) const
    {
        return std::hash<uint64_t>()(key.m_low ^ (key.m_high * 0x9E3779B97F4A7C15ull));
    }
    // A topic's GUID with an item id, as one key.
    std::size_t operator()(const std::pair<PLVGUIDKEY, uint32_t>& key) const
    {
        return (*this)(key.first) ^ std::hash<uint32_t>()(key.second);
    }
};

struct PLVPASTERUN {
    using Copies = std::vector<CPlvNerve::COPYNEURON>;
    using Relations = std::vector<CPlvNerve::COPYRELATIONSHIPITEM>;

    PLVPASTERUN(CPlvRootNerveCtx* context, uint32_t flags, Copies* copyList, Relations* relationList)
        : ctx(context), options(flags), copies(copyList), relations(relationList)
    {
    }

    // The context's paste mode: 1 copying by dragging, 2 pasting, 0 otherwise.
    uint32_t PasteMode() const;

    // The first copy entry whose topic has the id, or null.
    CPlvNerve::COPYNEURON* FindCopy(uint32_t copyID);
    // The first relationship entry of the source item, or null.
    CPlvNerve::COPYRELATIONSHIPITEM* FindSource(const CPlvSomaRelationship* source);
    // The relationship entries that end at the GUID, in list order; null for none.
    const std::vector<std::size_t>* FindEnds(const _GUID& endUUID);
    // The first relationship entry whose source item has the id and belongs to the
    // topic with the GUID, or null.
    CPlvNerve::COPYRELATIONSHIPITEM* FindSourceItem(const _GUID& topic, uint32_t itemID);

    CPlvRootNerveCtx* ctx;
    uint32_t options;
    Copies* copies;
    Relations* relations;

private:
    // Enter the entries appended since the last call.
    void SyncCopies();
    void SyncRelations();

    std::size_t m_copiesIndexed = 0;
    std::unordered_map<uint32_t, std::size_t> m_byCopyID;
    std::size_t m_relationsIndexed = 0;
    std::unordered_map<const CPlvSomaRelationship*, std::size_t> m_bySource;
    std::unordered_map<PLVGUIDKEY, std::vector<std::size_t>, PLVGUIDKEYHASH> m_byEnd;
    std::unordered_map<std::pair<PLVGUIDKEY, uint32_t>, std::size_t, PLVGUIDKEYHASH> m_bySourceItem;
};
