// A map's topics in pre-order as a range, walked by the tree itself: each step moves to
// the next node instead of looking the topic's successor up, and no end iterator is made
// per step. for (CPlvNeuron* topic : nerve->_Neurons()) visits every topic once; a
// place without a topic is passed by.
#pragma once

#include "engine/model/tree/CPlvNeuronTree.h"

class PlvNeuronsInOrder {
public:
    using walk_type = CPlvNeuronTreeT::const_pre_order_iterator;

    class iterator {
    public:
        iterator(const walk_type& at, const walk_type& end) : m_at(at), m_end(end) { Skip(); }
        CPlvNeuron* operator*() const { return *m_at; }
        iterator& operator++()
        {
            ++m_at;
            Skip();
            return *this;
        }
        bool operator==(const iterator& other) const { return m_at == other.m_at; }

    private:
        void Skip()
        {
            while (m_at != m_end && *m_at == nullptr)
                ++m_at;
        }

        walk_type m_at;
        walk_type m_end;
    };

    PlvNeuronsInOrder(const walk_type& head, const walk_type& end) : m_head(head), m_end(end) {}
    iterator begin() const { return iterator(m_head, m_end); }
    iterator end() const { return iterator(m_end, m_end); }

private:
    walk_type m_head;
    walk_type m_end;
};
