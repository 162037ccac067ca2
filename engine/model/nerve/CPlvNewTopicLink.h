// What a map's link pass owes since its last pass over the whole map, when that is no
// more than one new topic: the topic can then be linked on its own, its ids, lists and
// controls spliced into the map's chains, instead of linking every topic again. Any
// other change that asks for a link pass makes the next one link the whole map.
#pragma once

class CPlvNeuron;

class CPlvNewTopicLink {
public:
    // A pass left every link of the map up to date.
    void _Linked();
    // A change that the record cannot name: the next pass links the whole map.
    void _Forget();
    // Whether the links are up to date with no new topic owed.
    bool _IsLinked() const { return m_linked && m_topic == nullptr; }
    // The links were up to date (_IsLinked) before the topic came in alone: it is all
    // the next pass owes, whatever its own setting up asked for.
    void _Owe(CPlvNeuron* topic);
    // The new topic owed, or null when the whole map must be linked.
    CPlvNeuron* _GetTopic() const { return m_linked ? m_topic : nullptr; }
    // Numbering went over the whole map; numbered tells whether it met any outline,
    // outline level or numbered paragraph. Until the first pass it is taken as true.
    void _Numbered(bool numbered) { m_numbered = numbered; }
    bool _IsNumbered() const { return m_numbered; }

private:
    bool m_linked = false;
    bool m_numbered = true;
    CPlvNeuron* m_topic = nullptr;
};
