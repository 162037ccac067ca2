// What the field kinds that offer their command through a kind interface share: the
// interface itself, whose reference counting does nothing (the item belongs to its
// topic), and the command as the control's text.
#pragma once

#include <cstdint>

#include "engine/model/soma/CPlvSomaField.h"

template <class Interface>
class CPlvSomaCommandField : public CPlvSomaField, public Interface {
public:
    // The field base with the kind's sign; the item id is the kind's number.
    CPlvSomaCommandField(const _GUID& sign, uint32_t itemID) : CPlvSomaField(sign) { _SetItemID(itemID); }

    PRESULT QueryInterface(const _GUID& iid, void** object) override
    {
        return CPlvSomaField::QueryInterface(iid, object);
    }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    void* GetKindInterface() override { return static_cast<Interface*>(this); }
    const wchar_t* GetCommand() override { return _GetText(); }
    const wchar_t* GetText() override { return _GetText(); }
};
