// The drawing facade as the engine's objects reach it, for tests: a colour context that
// keeps the values it is given, and a scope that installs a facade handing out a chosen
// colour context.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "drawing/IPresentColorCtx.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"

// Installs a facade that hands out the colour context for the life of the scope.
class ScopedColorCtx {
public:
    explicit ScopedColorCtx(IPresentColorCtx* ctx)
    {
        m_present.colorCtx = ctx;
        m_facade = &m_present;
    }

private:
    PresentEngineDouble m_present;
    TestRequestService<PlvPresentEngineProc, IPresentEngine*> m_facade;
};

// Keeps what it is given: the binary forms in the order written (read back in the same
// order), the XML form by attribute name, and every reference change.
class KeepingColorCtx : public PlvUncounted<IPresentColorCtx> {
public:
    std::vector<uint64_t> stored;
    size_t readAt = 0;
    std::map<std::wstring, uint64_t> attributes;
    std::vector<uint64_t> added;
    std::vector<uint64_t> released;
    // The self-contained form reads nothing once this is false.
    bool selfReads = true;

    bool ColorFromParameterSet(uint32_t&, IKwzParameterSet*) override { return false; }
    bool ColorToParameterSet(uint32_t, IKwzParameterSet*) override { return false; }
    IPresentColor* GetColor(uint32_t) override { return nullptr; }
    void CollectColor(IKwzShapeMapperCtx&, uint64_t) override {}
    void SerializeColor(CKwzArchive& archive, uint64_t& color) override { Keep(archive.IsStoring(), color); }
    void SerializeColorXml(CKwzXMLBlock& block, const wchar_t* name, uint64_t& color) override
    {
        if (block.IsStoring())
            attributes[name] = color;
        else
            color = attributes[name];
    }
    bool SerializeColorSelf(CKwzArchive& archive, uint64_t& color) override
    {
        if (!archive.IsStoring() && !selfReads)
            return false;
        Keep(archive.IsStoring(), color);
        return true;
    }
    void AddColorRef(uint64_t color) override { added.push_back(color); }
    void ReleaseColorRef(uint64_t color) override { released.push_back(color); }

private:
    void Keep(bool storing, uint64_t& color)
    {
        if (storing)
            stored.push_back(color);
        else if (readAt < stored.size())
            color = stored[readAt++];
    }
};
