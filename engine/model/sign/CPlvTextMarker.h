// A text marker ('#so4') on a topic: signs of the sheet's catalogue shown as text, one
// line per sign group ("group : keyword, keyword"). The marker keeps only the signs'
// GUIDs, sorted by the position of their group in the catalogue; names and keywords are
// looked up each time the text is built, so renames reach every marker.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/sign/CPlvSignTextItem.h"
#include "engine/model/sign/IPlvTextMarker.h"
#include "engine/model/soma/CPlvSomaKind.h"

class IPlvSignManager;

// Record of the marker's signs.
inline constexpr uint32_t PLVTEXTMARKER_RECORD = 80;
// At most this many signs are taken from a parameter set.
inline constexpr int64_t PLVTEXTMARKER_MAX_SIGNS = 256;

class CPlvTextMarker : public CPlvSomaKind<CPlvSignTextItem, IPlvTextMarker> {
public:
    // One sign: its group's 1-based position in the catalogue (-1 while unresolved or
    // when no group holds it) and its GUID.
    struct TEXTMARKERITEM {
        int32_t key = -1;
        _GUID sign{};
    };

    static const PLVCTRLINFO* _ClassInfo();

    // No signs, item id 4, one layout result.
    CPlvTextMarker();
    ~CPlvTextMarker() override;

    // ---- The kind interface IPlvTextMarker ---
    uint32_t GetSignCount() override { return static_cast<uint32_t>(m_signs.size()); }
    bool HasSigns() override { return !m_signs.empty(); }
    _GUID GetNextSign(uint32_t* cursor) override;
    // The control's own text stays reachable beside the marker's.
    using CPlvSomaComponent::GetText;
    bool GetText(wchar_t* buffer, int length) override;

    // ---- The control ---------------------------------------------------------------------
    const PLVCTRLINFO* _GetCtrlInfo() const override { return _ClassInfo(); }
    // Item 0x4001 replaces the signs (uses moved, text rebuilt).
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet& set) override;
    // Record 80 with the signs after the item's records; a count larger than the record
    // can hold is bad data.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // "m:textMarker" around "m:element", one "m:uuid" per sign.
    void _XMLArchive(CKwzXMLBlock& block) override;
    void _Reset(CPlvRootNerveCtx* ctx) override;
    bool _RefSigns(CPlvNerve* nerve, int mode) override;
    bool _OnSignChanged(IPlvSignManager* manager, const _GUID& sign, uint32_t change) override;
    // The keywords of the signs the controller's sheet knows, in list order; false, and
    // the list untouched, without a controller or signs.
    bool _GetDisplayTexts(std::vector<CKwzStringW>& keywords, IPlvMarkerCore* marker) override;

    // ---- The marker's own ------------------------------------------------------------------
    const std::vector<TEXTMARKERITEM>& _GetSigns() const { return m_signs; }
    // The text, one line per group, into text; unless keepOrder the signs are sorted
    // by their group's position first.
    void _BuildText(IPlvSignManager* manager, std::wstring& text, bool keepOrder);
    bool _UpdateText(IPlvSignManager* manager);
    void _SortSigns(IPlvSignManager* manager);
    bool _HasSign(const _GUID& guid) const;
    bool _HasSignOfGroup(IPlvSignManager* manager, const _GUID& group) const;
    bool _ChangeSignRefs(IPlvSignManager* manager, int mode);

protected:
    bool _HasContent() const override { return !m_signs.empty(); }
    uint32_t _GetHideFlag() const override;
    void _CopyContentTo(CPlvSignTextItem& copy) const override;
    bool _HasSignRefs() const override { return !m_signs.empty(); }
    // Copies the signs the target catalogue lacks into its general text markers.
    void _CopySignsTo(IPlvSignManager* from, IPlvSheetMap* target, IPlvSignManagerHandler& handler) override;

private:
    // After reading: uses counted, text built from the sheet read for.
    void _CompleteLoad(IPlvSheetMap* sheet);
    void _TakeSigns(CKwzParameterSet& set);

    std::vector<TEXTMARKERITEM> m_signs;
};
