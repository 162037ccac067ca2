// The base of every paragraph list: it owns the ring of paragraphs by its head, keeps
// the list's update flags and pagination state, and gives the base bodies of the list
// operations that the text list completes. The ring runs through the paragraphs' own
// next and previous links; the head's previous paragraph is the last one.
#pragma once

#include <cstdint>
#include <functional>

class CKwzPara;
class CKwzParaPos;
class CKwzStringW;
class CPlvColDef;
class CPlvColDefNode;
class IPlvMarkerCore;
class CPlvRootNerveCtx;
template <class T>
class CPlvArray2;

// Update flags a list keeps itself.
inline constexpr uint16_t KWZ_LISTUPDATE_PARAINFO = 0x1;  // paragraph information stale
inline constexpr uint16_t KWZ_LISTUPDATE_SECTIONS = 0x2;  // section links stale

// Capability bits of a list kind.
inline constexpr uint32_t KWZ_LISTABLE_TOPLEVEL = 0x2;
inline constexpr uint32_t KWZ_LISTABLE_ONSPOT = 0x8;

// Modes of _OnTextChanged.
inline constexpr int KWZ_TEXTCHANGE_REMOVE = 1;  // cells were or are about to be removed
inline constexpr int KWZ_TEXTCHANGE_WRITE = 2;   // cells were written

class CKwzParaList {
public:
    // No head, paragraph information stale, a page invalid, pagination running.
    CKwzParaList() = default;
    CKwzParaList(const CKwzParaList&) = delete;
    CKwzParaList& operator=(const CKwzParaList&) = delete;
    // Leaves the paragraphs alone: the list kind that created them destroys them.
    virtual ~CKwzParaList() = default;

    // ---- Operations of the list kind --------------------------------------------------
    virtual uint32_t _GetListAbleMask() const = 0;
    virtual CKwzParaList* _GetPaginationHost() { return nullptr; }
    // Cells holding controls are about to change (KWZ_TEXTCHANGE_*).
    virtual void _OnTextChanged(CPlvRootNerveCtx* ctx, CKwzPara* para, uint32_t start, uint32_t count, int mode) = 0;
    // Unlinks the paragraph after letting go of its controls; with destroy the
    // paragraph is destroyed and null answered, else its former previous paragraph.
    virtual CKwzPara* _DeletePara(CPlvRootNerveCtx* ctx, CKwzPara* para, bool destroy);
    // Links the paragraph after after (null: it becomes the head of an empty list).
    virtual void _InsertPara(CPlvRootNerveCtx* ctx, CKwzPara* after, CKwzPara* para);
    // Every paragraph after the head in ring order, then the head.
    virtual void _DeleteAllParas(CPlvRootNerveCtx* ctx);
    // ORs the list's own bits of flags into the update flags.
    virtual void _Invalidate(uint32_t flags, uint32_t mask, CPlvRootNerveCtx* ctx);
    virtual bool _UpdateLink() = 0;
    virtual CPlvColDef* _GetColDef(CKwzPara* para) = 0;
    virtual bool _IsEditablePos(CKwzPara* para, uint32_t index) = 0;
    virtual bool _IsDeletableRange(CKwzPara* para, uint32_t start, uint32_t end) = 0;
    virtual bool _HasEditable() = 0;
    // Replaces oldCount cells at the position by newCount cells. Kept cells keep their
    // shapes, added ones take the shape before them. False (nothing changed) when the
    // old cells run past the paragraph, false when cells cannot be added.
    virtual bool _ReplaceText(const CKwzParaPos& pos, uint32_t oldCount, const uint32_t* cells, uint32_t newCount,
                              IPlvMarkerCore* marker);
    // Removes count cells at the position and invalidates the layout from there.
    virtual bool _DeleteText(const CKwzParaPos& pos, uint32_t count);
    // A new paragraph of the list's paragraph class, or null.
    virtual CKwzPara* _CreatePara() = 0;
    virtual CPlvArray2<CPlvColDefNode>* _GetColDefNodes() { return nullptr; }
    virtual bool _IsShapeText() const = 0;
    virtual int32_t _GetDirection() const { return 0; }

    // ---- The ring ---------------------------------------------------------------------
    CKwzPara* _GetHeadPara() const { return m_pHead; }
    void _SetHeadPara(CKwzPara* para) { m_pHead = para; }
    CKwzPara* _GetLastPara() const;
    // With after: links para behind it and answers null. Without: para (a ring of one)
    // becomes the head and is answered.
    CKwzPara* _InsertLink(CKwzPara* after, CKwzPara* para);
    // Unlinks para (the next paragraph becoming the head when it was the head) and
    // answers its former previous paragraph.
    CKwzPara* _DeleteLink(CKwzPara* para);
    // One paragraph holding nothing but its end; a list without paragraphs too.
    bool _IsEmpty() const;
    // The first paragraph in ring order from the head that the test takes, or null.
    CKwzPara* _FindPara(const std::function<bool(const CKwzPara*)>& test) const;

    // ---- Kind tests -------------------------------------------------------------------
    uint32_t _IsListAble(uint32_t mask) const { return mask & _GetListAbleMask(); }
    bool _IsTopLevelList() const { return _IsListAble(KWZ_LISTABLE_TOPLEVEL) != 0; }
    bool _IsOnSpotList() const { return _IsListAble(KWZ_LISTABLE_ONSPOT) != 0; }
    bool _ColumnPossible() { return _IsTopLevelList() || _GetColDefNodes() != nullptr; }
    int32_t _IsVertText() const { return _IsShapeText() ? _GetDirection() : 0; }

    // ---- Update and pagination state --------------------------------------------------
    uint16_t _GetUpdateFlags() const { return m_nUpdateFlags; }
    void _SetUpdateFlags(uint16_t flags) { m_nUpdateFlags = flags; }
    bool _UpdateRequired() const { return _HasInvalidPage() || m_nUpdateFlags != 0; }
    bool _HasInvalidPage() const { return (m_nState & kStateInvalidPage) != 0; }
    void _SetInvalidPage(bool on) { _SetState(kStateInvalidPage, on); }
    bool _HasSuspendedPagination() const { return (m_nState & kStateSuspended) != 0; }
    void _SetSuspendedPagination(bool on) { _SetState(kStateSuspended, on); }

    // The plain text of every paragraph from the head to the last (CKwzPara::_GetText).
    bool _GetText(CKwzStringW& text, int mode) const;
    // When the paragraph shows controls (or its mask is stale): detaches those in the
    // cells and, with destroy, lets the paragraph release and destroy them.
    void _ReleaseCtrls(CPlvRootNerveCtx* ctx, CKwzPara* para, uint32_t start, uint32_t count, bool destroy);

private:
    static constexpr uint8_t kStateInvalidPage = 0x1;
    static constexpr uint8_t kStateSuspended = 0x2;

    void _SetState(uint8_t bit, bool on) { m_nState = on ? (m_nState | bit) : (m_nState & ~bit); }

    CKwzPara* m_pHead = nullptr;
    uint16_t m_nUpdateFlags = KWZ_LISTUPDATE_PARAINFO;
    uint8_t m_nState = kStateInvalidPage;
};
