// Topics found by a key (instance GUID or topic id) during one undo or redo run. The
// map's own lookups walk the tree each time, so a run of k items over n topics would cost
// k times n; the index is built on first need, answers each lookup in constant time, and
// is dropped when the run ends. Its answers are those of the map's lookup: the first
// topic in pre-order with the key.
//
// The key kind supplies Key, Hash, Of (a topic's key) and Walk (the map's own lookup in
// a container); the index is made for the kinds of CPlvTopicGuidIndex.h.
#pragma once

#include <unordered_map>
#include <unordered_set>

class CPlvNerve;
class CPlvNeuron;

template <class KeyKind>
class CPlvTopicIndex {
public:
    using Key = typename KeyKind::Key;

    // The topic of the container with the key, or null. A topic that left the map since
    // the index was built is never answered: each hit is checked against the tree; a
    // miss rebuilds the index once, for topics that entered the map since.
    CPlvNeuron* _Find(CPlvNerve* nerve, const Key& key);
    void _Drop();

private:
    void Build(CPlvNerve* nerve);
    // Keys that more than one topic carries go to the map's lookup: which comes first
    // in pre-order may have changed since the build.
    CPlvNeuron* Answer(const Key& key) const;
    // The indexed topic when it still stands in the container with the key.
    CPlvNeuron* Lookup(const Key& key) const;

    CPlvNerve* m_nerve = nullptr;
    std::unordered_map<Key, CPlvNeuron*, typename KeyKind::Hash> m_topics;
    std::unordered_set<Key, typename KeyKind::Hash> m_shared;
};
