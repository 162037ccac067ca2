// The links of one map by the GUID they point at, built once for a command that deletes
// or pastes many topics: relationship items by their end topic, callout items by their
// callout topic, and the topics by instance GUID. Entries are checked when they are
// used, so an entry whose topic or item left the map since is passed over: the index
// stays sound while the command deletes, and only what it adds is missing from it.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/model/nerve/PLVPASTERUN.h"

class CPlvNerve;
class CPlvNeuron;
class CPlvSomaComponent;
struct _GUID;

class CPlvLinkIndex {
public:
    // An item with the topic that held it when the index was built.
    struct LINK {
        CPlvNeuron* m_owner = nullptr;
        CPlvSomaComponent* m_item = nullptr;
    };

    // Indexes every topic of the container's tree and their relationship and callout
    // items.
    explicit CPlvLinkIndex(CPlvNerve* nerve);

    // The topic of the container with the instance GUID; null when none is in it now.
    CPlvNeuron* _FindTopic(const _GUID& guid) const;
    // The relationship items that still end at the GUID on a topic still in the map.
    std::vector<LINK> _RelationshipsTo(const _GUID& guid) const;
    // The callout items that still name the GUID as their callout topic.
    std::vector<LINK> _CalloutsOf(const _GUID& guid) const;
    // The items the command marked unmatched, kept so that deleting them needs no walk
    // of the map; taking them empties the list.
    void _AddUnmatched(const LINK& link) { m_unmatched.push_back(link); }
    std::vector<LINK> _TakeUnmatched();

private:
    using LinkMap = std::unordered_map<PLVGUIDKEY, std::vector<LINK>, PLVGUIDKEYHASH>;

    bool _IsLive(const LINK& link) const;
    // The live links of the map under the GUID whose item still names it (target reads
    // the GUID an item names).
    template <class Target>
    std::vector<LINK> _LiveLinks(const LinkMap& links, const _GUID& guid, Target target) const
    {
        std::vector<LINK> found;
        auto entry = links.find(PLVGUIDKEY(guid));
        if (entry == links.end())
            return found;
        for (const LINK& link : entry->second)
            if (_IsLive(link) && PLVGUIDKEY(target(link.m_item)) == PLVGUIDKEY(guid))
                found.push_back(link);
        return found;
    }

    CPlvNerve* m_nerve;
    std::unordered_map<PLVGUIDKEY, CPlvNeuron*, PLVGUIDKEYHASH> m_topics;
    LinkMap m_relationships;
    LinkMap m_callouts;
    std::vector<LINK> m_unmatched;
};

// Gives the slot an index of the container for the scope's life, unless an outer scope of
// the same command already gave one.
class CPlvLinkIndexScope {
public:
    CPlvLinkIndexScope(CPlvLinkIndex*& slot, CPlvNerve* nerve) : m_slot(slot)
    {
        if (m_slot == nullptr && nerve != nullptr) {
            m_index = std::make_unique<CPlvLinkIndex>(nerve);
            m_slot = m_index.get();
        }
    }
    ~CPlvLinkIndexScope()
    {
        if (m_index != nullptr)
            m_slot = nullptr;
    }
    CPlvLinkIndexScope(const CPlvLinkIndexScope&) = delete;
    CPlvLinkIndexScope& operator=(const CPlvLinkIndexScope&) = delete;

private:
    CPlvLinkIndex*& m_slot;
    std::unique_ptr<CPlvLinkIndex> m_index;
};
