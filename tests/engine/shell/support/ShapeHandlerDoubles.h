// Character and paragraph shape handlers that answer the properties of the selection
// the test gives them and do nothing else.
#pragma once

#include "engine/edit/IPlvCharShapeHandler.h"
#include "engine/edit/IPlvParaShapeHandler.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/engine/support/PlvEngineDoubles.h"

// A test fills the properties member, and _GetProperties hands out that same set whatever its bool
// argument is. The setters answer false and leave the set alone, so what a caller reads is what
// was last put into the member.
class CharPropertiesHandler : public PlvUncounted<IPlvCharShapeHandler> {
public:
    IKwzParameterSet* _GetProperties(bool) override { return properties.GetInterface(); }
    bool _SetProperties(IKwzParameterSet*) override { return false; }
    // Returns false without ever calling the callback, so code that gathers its result through a
    // scan receives nothing.
    bool _DoScan(PLVCHARSHAPECALLBACK, int64_t, bool) override { return false; }
    bool _ChangeShapeSet(IKwzParameterSet*) override { return false; }
    IPresentShapeHandler* _GetPresentShapeHandler() override { return nullptr; }
    bool _SetSnapshot() override { return false; }
    bool _ReleaseSnapshot(bool) override { return false; }
    bool _LivePreview(IKwzParameterSet*) override { return false; }
    bool _IsChange() override { return false; }
    void _ClearChange() override {}

    // The set is created together with the handler and wrapped with false, while WindowMarker
    // wraps a set that was passed in to it with true.
    CKwzParameterSet properties{KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false};
};

class ParaPropertiesHandler : public PlvUncounted<IPlvParaShapeHandler> {
public:
    IKwzParameterSet* _GetProperties() override { return properties.GetInterface(); }
    bool _SetProperties(IKwzParameterSet*) override { return false; }
    bool _DoScan(PLVPARASHAPECALLBACK, int64_t, bool) override { return false; }
    bool _ChangeShapeSet(IKwzParameterSet*) override { return false; }
    // Writes nothing, so the caller's PLVHEADINGINFO keeps the values it was initialised with.
    void _GetHeadingInfo(PLVHEADINGINFO*) override {}
    CPlvNumberingShape* _GetNumberingShape(uint32_t) override { return nullptr; }
    CPlvBulletShape* _GetBulletShape(uint32_t) override { return nullptr; }
    bool _SetNumbering(uint32_t) override { return false; }
    bool _SetBullet(uint32_t) override { return false; }
    // The uint32_t output is left unwritten along with the false result, so a caller has to check
    // the result before using it.
    bool _ChangeNumbering(uint32_t, IKwzParameterSet*, uint32_t*, bool) override { return false; }
    IPresentShapeHandler* _GetPresentShapeHandler() override { return nullptr; }
    bool _SetSnapshot() override { return false; }
    bool _ReleaseSnapshot(bool) override { return false; }
    bool _LivePreview(IKwzParameterSet*) override { return false; }
    bool _IsChange() override { return false; }
    void _ClearChange() override {}

    // Made with the paragraph shape id, so it is a separate set from the one CharPropertiesHandler
    // holds.
    CKwzParameterSet properties{KwzCreateParameterSet(PLVSET_PARA_SHAPE), false};
};
