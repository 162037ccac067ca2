// A presentation handler of the kind that answers every call of the handler protocol
// with nothing: tests and benchmarks derive from it and answer the calls they need.
#pragma once

#include <cstdint>

#include "engine/edit/IPlvPresentShapeHandler.h"

template <class Handler>
class PresentHandlerDouble : public Handler {
public:
    PRESULT QueryInterface(const _GUID&, void**) override { return KWZ_E_NOINTERFACE; }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    IKwzParameterSet* _GetProperties() override { return nullptr; }
    bool _SetProperties(IKwzParameterSet*) override { return false; }
    bool _DoScan(PLVPRESENTSHAPECALLBACK, int64_t, signed char) override { return false; }
    bool _ChangeShapeSet(IKwzParameterSet*) override { return false; }
    IPresentShapeHandler* _GetPresentShapeHandler() override { return nullptr; }
    bool _SetSnapshot() override { return false; }
    bool _ReleaseSnapshot(signed char) override { return false; }
    bool _LivePreview(IKwzParameterSet*) override { return false; }
    bool _IsChange() override { return false; }
    void _ClearChange() override {}
};
