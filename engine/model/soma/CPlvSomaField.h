// The base of the field items (hyperlink, bookmark, comment, label): a small item that
// carries one text, its command (the hyperlink's target, the bookmark's name, the
// comment's or the label's text), kept in record 83 and in "m:command" of "m:field".
#pragma once

#include <cstdint>

#include "engine/model/soma/CPlvSomaMini.h"
#include "foundation/CKwzStringW.h"

// Record of the command text, and the parameter item that exchanges it.
inline constexpr uint32_t PLVSOMAFIELD_RECORD = 83;
inline constexpr uint32_t PLVSOMAFIELD_ITEM_COMMAND = 0x4001;

struct PLVSOMAFIELDPROPS {
    CKwzStringW m_command;
};

class CPlvSomaField : public CPlvSomaMini {
public:
    explicit CPlvSomaField(const _GUID& icon) : CPlvSomaMini(icon) {}
    ~CPlvSomaField() override;

    // The small item's initialisation and defaults, then the creation set.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // Null when the text cannot be copied.
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // A command change marks the topic for layout and the sheet's comments changed.
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet& set) override;
    // Record 83 after the small item's records; a command too long for the record's
    // 16-bit count fails the save. Reading puts the icon geometry back.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // "m:field" around the small item's element, the command in "m:command".
    void _XMLArchive(CKwzXMLBlock& block) override;
    const wchar_t* _GetText() override { return m_props.m_command; }
    // False when out of memory.
    bool _SetText(const wchar_t* text) override;
    void _Reset(CPlvRootNerveCtx* ctx) override;

private:
    PLVSOMAFIELDPROPS m_props;
};
