/*
 * Keeps a paragraph shape's references to its heading and tab definition balanced while the shape
 * is copied, changed, compared and released, and holds the table that stores the shapes. One id
 * field serves both numberings and bullets, and the heading type decides which table it indexes.
 * Code that changes the type or the id must therefore drop the old reference while the old type is
 * still in place. The file also converts the stored lengths for a list, tells whether a paragraph
 * has a heading, and replaces the properties that match another shape.
 */
#include "engine/text/para/CPlvParaShape.h"

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/measure/PlvLengthURC.h"
#include "engine/text/numbering/CPlvBulletShape.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "engine/text/para/CPlvTabDef.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Table type code of the paragraph shape table; paragraphs hold 16-bit ids.
constexpr int32_t kParaShapeType = 9;
constexpr int32_t kParaShapeMaxID = 0xFFFE;

}  // namespace

CPlvParaShape::CPlvParaShape(const CPlvParaShape& other)
    : CKwzParaShape(other), CKwzShapeRefCnt(other), m_headingID(other.m_headingID), m_tabDefID(other.m_tabDefID)
{
    // The id was copied as a plain number, so its reference is counted here. The base is already
    // copied, which lets _IncHeading read the right heading type.
    _IncHeading();
}

CPlvParaShape& CPlvParaShape::operator=(const CPlvParaShape& other)
{
    _Assign(other);
    return *this;
}

CPlvParaShape::~CPlvParaShape()
{
    // The base part still exists while this body runs, so the heading type can still pick the
    // table.
    _DecHeading();
}

bool CPlvParaShape::_Init(int)
{
    // Only the value is set; the type stays at its zero default, percent, so 120 reads as 120
    // percent. The argument is unused and the result is always true.
    _SetLineSpacing(120);
    _SetBreakNonLatinWord(1);
    return true;
}

bool CPlvParaShape::_Assign(const CPlvParaShape& other)
{
    // The source's references are taken before this shape's are dropped, so assigning
    // a shape to itself (or to an equal one) never frees an entry in between.
    other._IncHeading();
    _DecHeading();
    // This must follow _DecHeading, because the base holds the heading type; copied earlier, it
    // would send the old id to the new type's table.
    CKwzParaShape::operator=(other);
    CKwzShapeRefCnt::operator=(other);
    m_headingID = other.m_headingID;
    m_tabDefID = other.m_tabDefID;
    return true;
}

bool CPlvParaShape::operator==(const CPlvParaShape& other) const
{
    // Heading and tab definition are compared by id, not by content, so shapes naming different
    // entries are unequal even if those entries look alike.
    return m_headingID == other.m_headingID && _GetTabDefID() == other._GetTabDefID() &&
           CKwzParaShape::operator==(other);
}

void CPlvParaShape::_OnRelease()
{
    m_tabDefID = 0;
    _ResetHeading();
}

bool CPlvParaShape::_FillParameterSet(IKwzParameterSet* set) const
{
    if (!set)
        return false;
    CKwzParameterSet wrapper(set, true);
    return CPlvParaShapeCtx(*this)._GetParameterSet(wrapper);
}

// ---- Heading -----------------------------------------------------------------------------

CPlvNumberingShape* CPlvParaShape::_GetNumbering() const
{
    // The type test comes first because the same number could name a bullet.
    return _IsNumbering() ? GetPlvNumberingShapeTbl()->_Get(m_headingID) : nullptr;
}

CPlvBulletShape* CPlvParaShape::_GetBullet() const
{
    return _IsBullet() ? GetPlvBulletShapeTbl()->_Get(m_headingID) : nullptr;
}

void CPlvParaShape::_SetHeadingType(uint32_t type)
{
    if (type == _GetHeadingType())
        return;
    // The reset runs under the old type, so the old id goes back to the table it came from. A
    // caller then sets the new id, since 0 is what remains.
    _ResetHeading();
    _SetHeadingTypeImpl(type);
}

void CPlvParaShape::_ResetHeading()
{
    _DecHeading();
    m_headingID = 0;
}

// The counts live in the tables, so this can be const, which _Assign needs for its const source.
// Heading types other than numbering and bullet count nothing.
void CPlvParaShape::_IncHeading() const
{
    if (_IsNumbering())
        GetPlvNumberingShapeTbl()->_Inc(m_headingID);
    else if (_IsBullet())
        GetPlvBulletShapeTbl()->_Inc(m_headingID);
}

void CPlvParaShape::_DecHeading() const
{
    if (_IsNumbering())
        GetPlvNumberingShapeTbl()->_Dec(m_headingID);
    else if (_IsBullet())
        GetPlvBulletShapeTbl()->_Dec(m_headingID);
}

void CPlvParaShape::_SetNumberingID(uint32_t id)
{
    if (!_IsNumbering())
        return;
    // If the shape already holds this id as its sole user, the count goes 1, 2, 1; dropping first
    // would take it to 0 and release the entry about to be used.
    GetPlvNumberingShapeTbl()->_Inc(static_cast<uint16_t>(id));
    _DecHeading();
    m_headingID = static_cast<uint16_t>(id);
}

void CPlvParaShape::_SetBulletID(uint32_t id)
{
    if (!_IsBullet())
        return;
    GetPlvBulletShapeTbl()->_Inc(static_cast<uint16_t>(id));
    _DecHeading();
    m_headingID = static_cast<uint16_t>(id);
}

bool CPlvParaShape::_SetNumbering(const CPlvNumberingShape& shape)
{
    if (!_IsNumbering())
        return false;
    // No _Inc follows, so the id from _New must already carry this shape's reference. The old
    // heading is dropped only after success, which leaves the shape unchanged on -1.
    const int32_t id = GetPlvNumberingShapeTbl()->_New(shape);
    if (id == -1)
        return false;
    _DecHeading();
    m_headingID = static_cast<uint16_t>(id);
    return true;
}

bool CPlvParaShape::_SetBullet(const CPlvBulletShape& shape)
{
    if (!_IsBullet())
        return false;
    const int32_t id = GetPlvBulletShapeTbl()->_New(shape);
    if (id == -1)
        return false;
    _DecHeading();
    m_headingID = static_cast<uint16_t>(id);
    return true;
}

// ---- Tab definition ----------------------------------------------------------------------

CPlvTabDef* CPlvParaShape::_GetTabDef() const
{
    return m_tabDefID._Get();
}

bool CPlvParaShape::_SetTabDef(const CPlvTabDef* tabDef)
{
    return tabDef && m_tabDefID._New(*tabDef);
}

// ---- Absolute lengths --------------------------------------------------------------------

int32_t CPlvParaShape::_GetValueURCLeftMargin(const CPlvList* list) const
{
    return PlvGetValueURC(list, _GetLeftMargin());
}

int32_t CPlvParaShape::_GetValueURCRightMargin(const CPlvList* list) const
{
    return PlvGetValueURC(list, _GetRightMargin());
}

int32_t CPlvParaShape::_GetValueURCIndentation(const CPlvList* list) const
{
    return PlvGetValueURC(list, _GetIndentation());
}

int32_t CPlvParaShape::_GetValueURCPrevSpacing(const CPlvList* list) const
{
    return PlvGetValueURC(list, _GetPrevSpacing());
}

int32_t CPlvParaShape::_GetValueURCNextSpacing(const CPlvList* list) const
{
    return PlvGetValueURC(list, _GetNextSpacing());
}

int32_t CPlvParaShape::_GetValueURCLineSpacing(const CPlvList* list) const
{
    // _CalcLineHeight uses this for every type but percent, where the stored number is a ratio and
    // is read directly.
    return PlvGetValueURC(list, _GetLineSpacing());
}

// ---- Outline and heading tests ----------------------------------------------------------

bool CPlvParaShape::_IsNeuronOultine(const CPlvList* list, const CPlvPara* para)
{
    // Only the list's first paragraph can qualify, so later paragraphs of the same topic get no
    // outline heading.
    if (!list || !para || para != list->_GetHeadPara())
        return false;
    CPlvCtrl* ctrl = list->_GetParentCtrl();
    if (!ctrl || ctrl->_GetCtrlID() != PLVCTRLID_TEXTBOX)
        return false;
    // The control id alone is not enough: a text box that is not a CPlvSoma casts to null and
    // counts as having no topic.
    const auto* textBox = dynamic_cast<const CPlvSoma*>(ctrl);
    const CPlvNeuron* topic = textBox ? textBox->_GetParentNeuron() : nullptr;
    return topic && topic->_GetOutlineLevel() > 0;
}

bool CPlvParaShape::_HasHeading(const CPlvList* list, const CPlvPara* para) const
{
    return _IsNumbering() || _IsBullet() || _IsNeuronOultine(list, para);
}

bool CPlvParaShape::_HasNumbering(const CPlvList* list, const CPlvPara* para) const
{
    if (_IsNumbering())
        return true;
    // A bullet overrides the outline: on the head paragraph of an outlined topic, _HasHeading is
    // true but this is false.
    return !_IsBullet() && _IsNeuronOultine(list, para);
}

// ---- Replacing ---------------------------------------------------------------------------

void CPlvParaShape::_ReplaceMatching(const CPlvParaShape& old, const CPlvParaShape& replacement)
{
    // Each property is judged on its own: with an old left margin of 100 and a replacement of 200,
    // a shape at 100 moves to 200 and one at 150 stays.
    const auto replace = [](auto get, auto set, CPlvParaShape& self, const CPlvParaShape& from,
                            const CPlvParaShape& to) {
        if ((self.*get)() == (from.*get)())
            (self.*set)((to.*get)());
    };
    replace(&CPlvParaShape::_GetLeftMargin, &CPlvParaShape::_SetLeftMargin, *this, old, replacement);
    replace(&CPlvParaShape::_GetRightMargin, &CPlvParaShape::_SetRightMargin, *this, old, replacement);
    replace(&CPlvParaShape::_GetIndentation, &CPlvParaShape::_SetIndentation, *this, old, replacement);
    replace(&CPlvParaShape::_GetPrevSpacing, &CPlvParaShape::_SetPrevSpacing, *this, old, replacement);
    replace(&CPlvParaShape::_GetNextSpacing, &CPlvParaShape::_SetNextSpacing, *this, old, replacement);
    replace(&CPlvParaShape::_GetAlignType, &CPlvParaShape::_SetAlignType, *this, old, replacement);
    replace(&CPlvParaShape::_GetBreakLatinWord, &CPlvParaShape::_SetBreakLatinWord, *this, old, replacement);
    if (_GetBreakNonLatinWord() == old._GetBreakNonLatinWord())
        _SetBreakNonLatinWord(static_cast<uint32_t>(replacement._GetBreakNonLatinWord()));
    replace(&CPlvParaShape::_GetTextAlignment, &CPlvParaShape::_SetTextAlignment, *this, old, replacement);
    replace(&CPlvParaShape::_GetLevel, &CPlvParaShape::_SetLevel, *this, old, replacement);
    replace(&CPlvParaShape::_GetTabDefID, &CPlvParaShape::_SetTabDefID, *this, old, replacement);
    if (_GetAutoSpaceEAsianEng() == old._GetAutoSpaceEAsianEng())
        _SetAutoSpaceEAsianEng(static_cast<uint32_t>(replacement._GetAutoSpaceEAsianEng()));
    if (_GetAutoSpaceEAsianNum() == old._GetAutoSpaceEAsianNum())
        _SetAutoSpaceEAsianNum(static_cast<uint32_t>(replacement._GetAutoSpaceEAsianNum()));
    // The value means nothing without its type: 160 as a percentage and 160 as a fixed length are
    // different spacings.
    if (_GetLineSpacingType() == old._GetLineSpacingType() && _GetLineSpacing() == old._GetLineSpacing()) {
        _SetLineSpacingType(replacement._GetLineSpacingType());
        _SetLineSpacing(replacement._GetLineSpacing());
    }
    // The ids count only when old has a numbering or bullet; for other heading types an equal type
    // is already a match.
    const bool headed = old._IsNumbering() || old._IsBullet();
    if (_GetHeadingType() != old._GetHeadingType() || (headed && m_headingID != old.m_headingID))
        return;
    // The type goes first, because _SetNumberingID and _SetBulletID do nothing unless the shape
    // already has the matching type.
    _SetHeadingType(replacement._GetHeadingType());
    if (replacement._IsNumbering())
        _SetNumberingID(replacement.m_headingID);
    else if (replacement._IsBullet())
        _SetBulletID(replacement.m_headingID);
}

// ---- The engine table ----------------------------------------------------------------------

CKwzShapeTbl<CPlvParaShape>* GetPlvParaShapeTbl()
{
    // The tables whose entries a paragraph shape holds are made first, so they are
    // destroyed after this one, whose entries still give their references back.
    static CKwzShapeTbl<CPlvParaShape>* const table = [] {
        GetPlvTabDefTbl();
        GetPlvNumberingShapeTbl();
        GetPlvBulletShapeTbl();
        // Local statics are destroyed in reverse order of construction, so building this one after
        // the three calls gives the order needed. The initializer runs once, on first use.
        static CKwzShapeTbl<CPlvParaShape> instance(kParaShapeType, kParaShapeMaxID);
        return &instance;
    }();
    return table;
}

// The pointer is never read; its type alone selects this overload, so null will do.
CKwzShapeTbl<CPlvParaShape>* KwzShapeTblOf(const CPlvParaShape*)
{
    return GetPlvParaShapeTbl();
}
