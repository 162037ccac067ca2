// Fields and controls in the text editing fixture's title: helpers that place fields
// without recording and show the title with its field marks, with the field and control
// undo doubles installed.
#pragma once

#include <string>
#include <vector>

#include "engine/text/field/CPlvFieldEnd.h"
#include "tests/engine/edit/support/FieldDoubles.h"
#include "tests/engine/edit/support/TextEditFixture.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

// The shared shape tables with their default entries; a fixture that shapes text takes
// it as its first base, so that the tables exist before the sheet's map.
struct WithShapeTables {
    ParaShapeEnv tables;
};

class FieldEditTest : public TextEditTest {
protected:
    static PLVCTRLUNDOMAKER CtrlMakers()
    {
        PLVCTRLUNDOMAKER maker;
        maker.newZorder = []() -> IPlvUndoItemZorder* { return new ZorderItem(); };
        maker.newMoveText = []() -> IPlvUndoItemMoveText* { return new MoveTextItem(); };
        maker.newInsertCtrl2 = []() -> IPlvUndoItemInsertCtrl2* { return new InsertCtrl2Item(); };
        maker.newMakeCtrlList = []() -> IPlvUndoItemMakeCtrlList* { return new MakeCtrlListItem(); };
        return maker;
    }
    // A field begin at the place without recording, its end after count cells of text
    // (the end's z-order the field's).
    ResultField* AddField(uint32_t para, uint32_t index, uint32_t count, ResultField* field = new ResultField())
    {
        field->_SetZOrder(++zOrders);
        EXPECT_TRUE(list->_InsertCtrlEx(Para(para), index, field));
        AddEnd(para, index + KWZ_CTRL_CHAR_UNITS + count, field);
        return field;
    }
    void AddEnd(uint32_t para, uint32_t index, const CPlvFieldCtrl* field)
    {
        ASSERT_TRUE(list->_InsertTextBuf(Para(para), index, KWZ_CTRL_CHAR_UNITS));
        list->_WriteCtrlCh(nullptr, Para(para), index, KWZ_CH_FIELDEND, nullptr, field->_GetCtrlID() & 0xFFFFFF);
        CPlvFieldEnd(*static_cast<CPlvPara*>(Para(para))->_GetCtrlCh(index))._SetZOrder(field->_GetZOrder());
        list->_UpdateParaInfo();
    }
    void Relink()
    {
        root->_AddUpdateFlags(PLVLISTUPDATE_RELINK, 0, root->_GetRootNerveCtx());
        root->_UpdateLink();
    }
    bool EndFlagged(uint32_t para, uint32_t index) const
    {
        return CPlvFieldEnd(*static_cast<CPlvPara*>(Para(para))->_GetCtrlCh(index))._GetUnmatched();
    }
    // The title with field marks as '[' and ']'.
    std::wstring Marked() const
    {
        std::wstring text;
        CKwzPara* para = list->_GetHeadPara();
        do {
            if (para != list->_GetHeadPara())
                text += L'|';
            for (uint32_t i = 0; i + 1 < para->_GetCharCount(); i = static_cast<CPlvPara*>(para)->_GetNextPos(i)) {
                const uint32_t ch = para->_GetChar(i);
                text += ch >= 32                  ? static_cast<wchar_t>(ch)
                        : ch == KWZ_CH_FIELDBEGIN ? L'['
                        : ch == KWZ_CH_FIELDEND   ? L']'
                        : ch == KWZ_CH_TAB        ? L'\t'
                                                  : L'#';
            }
            para = para->_GetNext();
        } while (para != list->_GetHeadPara());
        return text;
    }

    uint32_t zOrders = 0;
    PlvCtrlUndoMaker::Scoped ctrlUndo{CtrlMakers()};
};
