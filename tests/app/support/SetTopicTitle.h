// Gives a topic of a map open in its window a title in place of the one it had, as typing
// over it would, so the next layout sizes the topic to it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"

inline void SetTopicTitle(CPlvNeuron* topic, const std::wstring& text)
{
    CKwzPara* para = topic->_GetMainTextList()->_GetHeadPara();
    // Every cell but the paragraph's end goes.
    const uint32_t begin = para->_GetBufBegin();
    if (para->_GetCharCount() > begin + 1) {
        ASSERT_TRUE(para->_DeleteBuf(begin, para->_GetCharCount() - begin - 1, false));
    }
    ASSERT_TRUE(para->_InsertText(begin, static_cast<int64_t>(text.size()), text.c_str(), false));
    topic->_GetMainTextList()->_InvalidateParas(true);
    topic->_GetMainSoma()->_GetSoma()->_SetHasInvalidSize(true);
    topic->_SetInvalidFlags(PLVNEURON_INVALID_MAP, true);
}
