// A sheet's map for the layout tests: the central topic "H" and helpers that give topics
// a preset box and a place in view 0, a formatter bound to the map as a layout run binds
// it, and a formatter whose passes record what the dispatcher hands them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/format/CPlvFormatter.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/layout/PlvMapFormatting.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/PLVMAPPINGDATABOUNDARY.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "tests/engine/model/support/TopicMapFixture.h"

// One pass the dispatcher ran: its name, the context's direction and flags, the view.
struct PassCall {
    std::string pass;
    uint32_t direction;
    uint32_t flags;
    int32_t view;
    IPresentCanvas* canvas;

    bool operator==(const PassCall&) const = default;
};

class RecordingFormatter : public CPlvFormatter {
public:
    CPlvMappingTask _MapSplitMapping(CPlvGrowthMappingCtx& ctx) override
    {
        Record("split", ctx);
        co_return;
    }
    CPlvMappingTask _MapSideMapping(CPlvGrowthMappingCtx& ctx) override
    {
        Record("side", ctx);
        co_return;
    }
    CPlvMappingTask _TreeMapping(CPlvGrowthMappingCtx& ctx) override
    {
        Record("tree", ctx);
        co_return;
    }
    CPlvMappingTask _ClassMapping(CPlvGrowthMappingCtx& ctx) override
    {
        Record("class", ctx);
        co_return;
    }
    CPlvMappingTask _OrgChartSplitMapping(CPlvGrowthMappingCtx& ctx) override
    {
        Record("orgsplit", ctx);
        co_return;
    }
    CPlvMappingTask _OrgChartMapping(CPlvGrowthMappingCtx& ctx) override
    {
        Record("org", ctx);
        co_return;
    }

    std::vector<PassCall> calls;
    // What a pass does besides being recorded.
    std::function<void(CPlvGrowthMappingCtx&)> onPass;

private:
    void Record(const char* pass, CPlvGrowthMappingCtx& ctx)
    {
        calls.push_back(PassCall{pass, ctx.m_direction, ctx.m_flags, m_viewIndex, m_canvas});
        if (onPass)
            onPass(ctx);
    }
};

class LayoutMap : public TopicMap {
public:
    LayoutMap()
    {
        Box(head, 4000, 2000);
        formatter.m_nerve = &nerve;
        formatter.m_viewIndex = 0;
    }

    // A topic with a box of the size (its title text, nothing else) placed at (x, y) in
    // view 0.
    void Box(CPlvNeuron* topic, int32_t width, int32_t height)
    {
        CPlvSomaComponent* title = topic->_GetMainSoma();
        title->_SetDefault(nullptr, nullptr);
        title->_InitSize(width, height);
        topic->_CalcBoundRects(0);
    }
    CPlvNeuron* Placed(CPlvNeuron* parent, const std::string& name, int64_t x, int64_t y, int32_t width = 2000,
                       int32_t height = 1000, uint32_t kind = PLVNEURON_KIND_TOPIC)
    {
        CPlvNeuron* topic = Add(parent, 2, name, kind);
        Box(topic, width, height);
        Place(topic, x, y);
        return topic;
    }
    static void Place(CPlvNeuron* topic, int64_t x, int64_t y)
    {
        PLVMAPPINGDATANEURON* result = topic->_GetMappingData(0);
        result->SetHorzOffset(static_cast<int32_t>(x));
        result->SetVertOffset(static_cast<int32_t>(y));
    }
    // A boundary of the type on the topic; its result in view 0.
    PLVMAPPINGDATABOUNDARY& AddBoundary(CPlvNeuron* topic, uint32_t type)
    {
        auto* boundary = new CPlvSomaBoundary();
        boundary->_SetBoundary(type);
        nerve._InsertSubSoma(Ctx(), topic, nullptr, boundary);
        return *dynamic_cast<PLVMAPPINGDATABOUNDARY*>(boundary->_GetMappingData(0));
    }
    // The topic's title becomes the text; its box is measured and the topic laid out at
    // the next layout run.
    void SetTitle(CPlvNeuron* topic, const std::wstring& text)
    {
        CPlvList* list = topic->_GetMainTextList();
        ASSERT_NE(list, nullptr);
        if (list->_GetHeadPara() == nullptr) {
            ASSERT_TRUE(list->_Init(Ctx(), topic->_GetMainSoma()));
        }
        CKwzPara* para = list->_GetHeadPara();
        para->_DeleteBuf(0, para->_GetCharCount() - 1, false);
        para->_InsertText(0, static_cast<uint32_t>(text.size()), text.c_str(), false);
        list->_InvalidateParas(true);
        topic->_GetMainSoma()->_GetSoma()->_SetHasInvalidSize(true);
        topic->_SetInvalidFlags(PLVNEURON_INVALID_MAP, true);
    }
    static CKwzPoint At(CPlvNeuron* topic) { return topic->_GetMappingOffset(0); }
    const Tree::node_type* Node(const CPlvNeuron* topic) { return TheTree()._FindNode(topic); }

    RecordingFormatter formatter;
};
