// The maps of the map harnesses, and what they compare after a round trip: the
// container's GUID and the topic tree in pre-order, each topic by its name, its number
// of children and the kinds of its items in order, a relationship with its stored end
// topic and a callout with its stored topic and connection. (A topic takes a new instance GUID whenever it is made,
// reading included.)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "foundation/KwzPlatform.h"
#include "fuzz/support/FuzzCheck.h"

// A new map with its central topic; null when it cannot be made.
inline std::unique_ptr<CPlvMarkerNerve> NewFuzzMap()
{
    auto nerve = std::make_unique<CPlvMarkerNerve>();
    if (!nerve->_Init(nullptr, nullptr))
        return nullptr;
    return nerve;
}

// A relationship's stored end topic, which it resolves to a topic of that instance GUID
// in its own map or to none.
inline std::wstring RelationshipEnd(CPlvSomaRelationship& relationship)
{
    const _GUID stored = relationship._GetEndNeuronUUID();
    if (CPlvNeuron* end = relationship._GetEndNeuron())
        FuzzCheck(_IntIsEqualGUID(end->_GetInstUUID(), stored) &&
                  end->_GetParentNerve() == relationship._GetParentNeuron()->_GetParentNerve());
    wchar_t guid[80];
    _IntStringFromGUID2(stored, guid, 80);
    return guid;
}

// A callout's stored topic and connection (topic, relationship item, type), each
// resolved to none or to what the stored values name in the callout's map.
inline std::wstring CalloutLinks(CPlvSomaCallout& callout, CPlvNerve& nerve)
{
    if (CPlvNeuron* topic = callout._GetCalloutNeuron())
        FuzzCheck(_IntIsEqualGUID(topic->_GetInstUUID(), callout._GetCalloutUUID()) &&
                  topic->_GetParentNerve() == &nerve);
    if (CPlvNeuron* connected = callout._GetConnectNeuron(&nerve))
        FuzzCheck(_IntIsEqualGUID(connected->_GetInstUUID(), callout._GetConnectNeuronUUID()));
    if (CPlvSomaRelationship* relationship = callout._GetConnectSoma(&nerve))
        FuzzCheck(relationship->GetInstID() == callout._GetConnectSomaInstID());
    wchar_t topic[80];
    wchar_t connected[80];
    _IntStringFromGUID2(callout._GetCalloutUUID(), topic, 80);
    _IntStringFromGUID2(callout._GetConnectNeuronUUID(), connected, 80);
    return std::wstring(topic) + L"," + connected + L"," + std::to_wstring(callout._GetConnectSomaInstID()) + L"," +
           std::to_wstring(callout._GetConnectTypeWord());
}

inline std::vector<std::wstring> MapSignature(CPlvNerve& nerve)
{
    std::vector<std::wstring> seen;
    CPlvNeuronTreeT& tree = nerve._GetTree();
    for (auto it = ++tree.pre_order_begin(); it != tree.pre_order_end(); ++it) {
        CPlvNeuron* topic = *it;
        const wchar_t* name = static_cast<CPlvCtrl*>(topic)->GetName();
        std::wstring entry = (name ? name : L"") + std::wstring(L"/") + std::to_wstring(it.node()->size());
        const int32_t items = topic->_GetSomaListCount() + (topic->_HasMainSoma() ? 1 : 0);
        for (int32_t position = 0; position < items; ++position) {
            CPlvSomaComponent* item = topic->_GetSomaAt(position);
            if (item == nullptr)
                continue;
            entry += L" " + std::to_wstring(item->_GetCtrlID());
            if (auto* relationship = dynamic_cast<CPlvSomaRelationship*>(item))
                entry += L"->" + RelationshipEnd(*relationship);
            if (auto* callout = dynamic_cast<CPlvSomaCallout*>(item))
                entry += L"->" + CalloutLinks(*callout, nerve);
        }
        seen.push_back(entry);
    }
    wchar_t guid[80];
    _IntStringFromGUID2(nerve._GetInstUUID(), guid, 80);
    seen.emplace_back(guid);
    return seen;
}
