// A view and a drawing context for the grid tests: the view's page bands lie shifted
// by a fixed offset (0 for the identity), and the context converts at a chosen
// resolution. A host records the grid it is asked to draw. The topics the view aligns
// dragged topics with are plain records.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "drawing/facade/PresentContext.h"
#include "engine/shell/FrameApiDrawGridLines.h"
#include "engine/styles/IPlvAlignNeuronSite.h"
#include "engine/view/IPlvGridView.h"

class TestGridView : public IPlvGridView {
public:
    // Page coordinates are view coordinates less the band's offset.
    CKwzPoint bandOffset{0, 0};
    bool hasBand = true;
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    CKwzRect client{0, 0, 100000, 100000};
    int invalidations = 0;
    IPlvAlignNeuronSite* alignSite = nullptr;

    void _AbsViewOffsetToViewOffset(int64_t&, int64_t&) override {}
    void _ViewPosToAbsViewPos(int64_t&, int64_t&, bool) override {}
    bool _FindViewLayout(int32_t& band, int64_t& x, int64_t& y) override
    {
        band = 7;
        x -= bandOffset.x;
        y -= bandOffset.y;
        return hasBand;
    }
    bool _PagePosToViewPos(int32_t band, CKwzPoint& point) override
    {
        if (band != 7)
            return false;
        point.Offset(bandOffset);
        return true;
    }
    void InvalidateRect(const CKwzRect* rect, bool erase) override
    {
        if (rect == nullptr && erase)
            ++invalidations;
    }
    CKwzRect GetClientRect() override { return client; }
    void _GetMapPageSize(int32_t& width, int32_t& height) override
    {
        width = pageWidth;
        height = pageHeight;
    }
    IPlvAlignNeuronSite* _GetAlignNeuronSite() override { return alignSite; }
};

// Topics as records, each under a parent (null: at the top of the map). The topics are
// stand-in addresses that nothing dereferences.
class TestAlignSite : public IPlvAlignNeuronSite {
public:
    CPlvNeuron* Add(CPlvNeuron* parent, PLVALIGNNEURON record)
    {
        record.topic = reinterpret_cast<CPlvNeuron*>(&m_names.emplace_back());
        m_topics[record.topic] = {record, parent};
        m_children[parent].push_back(record.topic);
        return record.topic;
    }

    bool _GetAlignNeuron(CPlvNeuron* topic, PLVALIGNNEURON& record) override
    {
        const auto found = m_topics.find(topic);
        if (found == m_topics.end())
            return false;
        record = found->second.record;
        return true;
    }
    CPlvNeuron* _GetAlignParent(CPlvNeuron* topic) override
    {
        const auto found = m_topics.find(topic);
        return found == m_topics.end() ? nullptr : found->second.parent;
    }
    bool _GetAlignSiblings(CPlvNeuron* topic, bool asChild, std::vector<PLVALIGNNEURON>& list) override
    {
        const auto found = m_topics.find(topic);
        if (found == m_topics.end() || (!asChild && found->second.parent == nullptr))
            return false;
        const auto children = m_children.find(asChild ? topic : found->second.parent);
        if (children == m_children.end())
            return false;
        list.clear();
        for (CPlvNeuron* child : children->second)
            list.push_back(m_topics.at(child).record);
        return true;
    }

private:
    struct Entry {
        PLVALIGNNEURON record;
        CPlvNeuron* parent;
    };
    std::deque<std::max_align_t> m_names;
    std::unordered_map<CPlvNeuron*, Entry> m_topics;
    std::unordered_map<CPlvNeuron*, std::vector<CPlvNeuron*>> m_children;
};

class ScaledContext : public PresentContext {
public:
    // Any resolution, fractions included: one dot per inch, scaled.
    explicit ScaledContext(double dpi)
    {
        SetNativeContext(reinterpret_cast<CGraphicsContext*>(this));
        SetResolution(1);
        SetScale(static_cast<uint32_t>(std::lround(dpi * 10000)));
    }
};

// Installs itself as the host's grid drawing for its life and keeps every call.
class RecordingGridHost {
public:
    struct Call {
        CGraphicsContext* context;
        int32_t x, y, width, height, xStep, yStep, major;
    };
    RecordingGridHost() : m_installed(Record) { Calls().clear(); }

    static std::vector<Call>& Calls()
    {
        static std::vector<Call> calls;
        return calls;
    }

private:
    static void Record(CGraphicsContext* context, int32_t x, int32_t y, int32_t width, int32_t height, int32_t xStep,
                       int32_t yStep, int32_t major)
    {
        Calls().push_back({context, x, y, width, height, xStep, yStep, major});
    }
    PlvDrawGridLinesProc::Scoped m_installed;
};
