/*
 * Keeps an ordered list of sign GUIDs and turns it into the marker's text, one line per run of
 * signs of the same group. Setting properties, loading and catalogue changes lead to _UpdateText,
 * which sorts the list, composes the string in _BuildText and hands it to the base's
 * _SetShownText. Counting walks the same list, one use per entry in the sheet's catalogue, so the
 * uses of the old entries have to be released before the list is replaced and those of the new
 * ones added afterwards.
 */
#include "engine/model/sign/CPlvTextMarker.h"

#include <algorithm>
#include <new>

#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/sign/PlvItemSigns.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/ctrl/PlvXMLParentScope.h"
#include "foundation/CKwzComPtr.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
constexpr uint32_t kTextMarkerInstID = 4;
constexpr uint32_t kInvalidMap = 0x100;
// Show/hide bits: text markers hidden, group titles left out.
constexpr uint32_t kHideTextMarkers = 0x10;
constexpr uint32_t kHideGroupTitles = 0x10000000;
// Bits of a sign change: a sign's text, a group's name; a refresh of every marker.
constexpr uint32_t kSignChanged = 0x1;
constexpr uint32_t kGroupChanged = 0x2;
constexpr uint32_t kRefreshAll = 0xC;

CPlvCtrl* MakeTextMarker(const PLVCTRLINFO*)
{
    auto* marker = new (std::nothrow) CPlvTextMarker;
    return marker != nullptr ? static_cast<CPlvSomaComponent*>(marker) : nullptr;
}

bool IsGeneralTextGroup(IPlvSignGroup* group)
{
    return *group->GetGUID() == PlvReservedSignGroupGUID(PLVSIGNGROUP_GENERAL_TEXT_MARKERS);
}
}  // namespace

const PLVCTRLINFO* CPlvTextMarker::_ClassInfo()
{
    static const PLVCTRLINFO info = PlvMakeCtrlInfo(PLVCTRLID_TEXTMARKER, MakeTextMarker);
    return &info;
}

CPlvTextMarker::CPlvTextMarker() : CPlvSomaKind(kTextMarkerInstID) {}

CPlvTextMarker::~CPlvTextMarker() = default;

uint32_t CPlvTextMarker::_GetHideFlag() const
{
    return kHideTextMarkers;
}

_GUID CPlvTextMarker::GetNextSign(uint32_t* cursor)
{
    // The answer is the null GUID when the cursor names no entry. _UpdateText may reorder m_signs,
    // so a walk should not be mixed with changes to the marker.
    const int64_t at = _StepCursor(cursor, m_signs.size());
    return at >= 0 ? m_signs[static_cast<size_t>(at)].sign : _GUID{};
}

bool CPlvTextMarker::GetText(wchar_t* buffer, int length)
{
    CPlvNeuron* topic = _GetParentNeuron();
    CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
    if (buffer == nullptr || length <= 0 || nerve == nullptr)
        return false;
    std::wstring text;
    // Composed afresh in the present order of m_signs, so asking for the text neither sorts the
    // list nor disturbs a GetNextSign walk.
    _BuildText(PlvSignsOf(PlvSheetOfNerve(nerve)), text, true);
    return _CopyOut(text, buffer, length);
}

// ---- Signs and text -----------------------------------------------------------------------------

void CPlvTextMarker::_SortSigns(IPlvSignManager* manager)
{
    if (manager == nullptr)
        return;
    // A key of -1 means the group is not known yet; keys once found are not looked up again. Signs
    // the catalogue lacks stay at -1 and sort to the front, so keys 2, -1, 0 become -1, 0, 2. The
    // sort is stable, so signs with equal keys keep their order.
    for (TEXTMARKERITEM& item : m_signs) {
        if (item.key != -1)
            continue;
        uint32_t index = 0;
        if (manager->_FindSignGroup(item.sign, &index, true) != nullptr)
            item.key = static_cast<int32_t>(index);
    }
    std::stable_sort(m_signs.begin(), m_signs.end(),
                     [](const TEXTMARKERITEM& a, const TEXTMARKERITEM& b) { return a.key < b.key; });
}

void CPlvTextMarker::_BuildText(IPlvSignManager* manager, std::wstring& text, bool keepOrder)
{
    // With titles on, a group Status holding Open and Late, followed by the general text group
    // holding Note, gives "Status : Open, Late", a line break, then "Note". With kHideGroupTitles
    // set the first line is just "Open, Late".
    text.clear();
    if (m_signs.empty() || manager == nullptr)
        return;
    const bool titles = (PlvShowHideOf(*this) & kHideGroupTitles) == 0;
    if (!keepOrder)
        _SortSigns(manager);
    IPlvSignGroup* previous = nullptr;
    for (const TEXTMARKERITEM& item : m_signs) {
        IPlvSignGroup* group = manager->_FindSignGroup(item.sign, nullptr, false);
        if (group == nullptr || group->GetCount() == 0)
            continue;
        // Only the last shown group is compared. In an unsorted list, a group that comes up again
        // after another one therefore opens a new line; sorting brings its signs together.
        const bool continues = previous != nullptr && *previous->GetGUID() == *group->GetGUID();
        if (!continues) {
            // Lines are separated, never opened, by a break: signs left out before the
            // first shown group leave no empty line.
            if (previous != nullptr)
                text += L'\n';
            previous = group;
            if (titles && !IsGeneralTextGroup(group))
                text.append(group->GetName()).append(L" : ");
        }
        IPlvSignItem* sign = group->FindItem(item.sign);
        if (sign == nullptr)
            continue;
        if (continues)
            text += L", ";
        text += sign->GetKeyword();
    }
}

bool CPlvTextMarker::_UpdateText(IPlvSignManager* manager)
{
    std::wstring text;
    _BuildText(manager, text, false);
    return _SetShownText(text);
}

bool CPlvTextMarker::_HasSign(const _GUID& guid) const
{
    // The null GUID never counts as held, even if a list of several entries contains one.
    return guid != _GUID{} &&
           std::any_of(m_signs.begin(), m_signs.end(), [&](const TEXTMARKERITEM& item) { return item.sign == guid; });
}

bool CPlvTextMarker::_HasSignOfGroup(IPlvSignManager* manager, const _GUID& group) const
{
    if (manager == nullptr || group == _GUID{})
        return false;
    // A sign's group is not kept in the marker, so it is looked up in the catalogue for each sign;
    // a sign without a group there does not match.
    return std::any_of(m_signs.begin(), m_signs.end(), [&](const TEXTMARKERITEM& item) {
        IPlvSignGroup* holder = manager->_FindSignGroup(item.sign, nullptr, false);
        return holder != nullptr && *holder->GetGUID() == group;
    });
}

bool CPlvTextMarker::_ChangeSignRefs(IPlvSignManager* manager, int mode)
{
    // Counting goes by entry, so a sign listed twice counts twice, and a release balances an add
    // only if the list is the same. A null manager changes nothing and still answers true.
    if (manager != nullptr)
        for (const TEXTMARKERITEM& item : m_signs)
            manager->_ReferSign(item.sign, mode);
    return true;
}

bool CPlvTextMarker::_RefSigns(CPlvNerve* nerve, int mode)
{
    IPlvSignManager* signs = PlvSignsOf(PlvSheetOfNerve(nerve));
    return signs != nullptr && _ChangeSignRefs(signs, mode);
}

bool CPlvTextMarker::_OnSignChanged(IPlvSignManager* manager, const _GUID& sign, uint32_t change)
{
    // A refresh bit skips the tests. Otherwise the GUID is taken as a sign's for kSignChanged and
    // as a group's for kGroupChanged, and with both bits set both tests must pass. A change of 0x1
    // for a sign outside m_signs thus answers false and leaves the text alone.
    if ((change & kRefreshAll) == 0) {
        if (sign == _GUID{} || ((change & kSignChanged) != 0 && !_HasSign(sign)) ||
            ((change & kGroupChanged) != 0 && !_HasSignOfGroup(manager, sign)))
            return false;
    }
    _UpdateText(manager);
    _InvalidateLayout();
    return true;
}

bool CPlvTextMarker::_GetDisplayTexts(std::vector<CKwzStringW>& keywords, IPlvMarkerCore* marker)
{
    // The catalogue is found through the marker passed in, not through this marker's topic. An
    // early return leaves keywords as it was; after that it holds only the signs found, in list
    // order and without group titles.
    IPlvSignManager* manager = PlvSignsOfMarker(marker);
    if (manager == nullptr || m_signs.empty())
        return false;
    keywords.clear();
    for (const TEXTMARKERITEM& item : m_signs) {
        IPlvSignGroup* group = manager->_FindSignGroup(item.sign, nullptr, false);
        IPlvSignItem* sign = group != nullptr && group->GetCount() != 0 ? group->FindItem(item.sign) : nullptr;
        if (sign != nullptr)
            keywords.emplace_back(sign->GetKeyword());
    }
    return !keywords.empty();
}

// ---- Life cycle ---------------------------------------------------------------------------------

void CPlvTextMarker::_Reset(CPlvRootNerveCtx* ctx)
{
    PlvSetHeadText(m_list, std::wstring());
    if (!m_signs.empty()) {
        // The release walks m_signs, so it has to come before the clear.
        if (ctx != nullptr)
            _RefSigns(ctx->_GetRootNerve(), PLVSIGNREF_RELEASE);
        m_signs.clear();
    }
    CPlvSoma::_Reset(ctx);
}

void CPlvTextMarker::_CopySignsTo(IPlvSignManager* from, IPlvSheetMap* target, IPlvSignManagerHandler& handler)
{
    IPlvSignManager* to = PlvSignsOf(target);
    if (to == nullptr)
        return;
    for (const TEXTMARKERITEM& item : m_signs) {
        // A sign the source catalogue lacks is skipped. The others go to the target's general text
        // group, whatever group they had, and the target is asked again for each entry, so signs
        // it already holds are not copied.
        IPlvSignItem* source = from->FindItem(item.sign);
        if (source != nullptr && to->FindItem(item.sign) == nullptr)
            handler.CopySignItem(to->_GetGeneralTextMarkerGroup(), source);
    }
}

void CPlvTextMarker::_CopyContentTo(CPlvSignTextItem& copy) const
{
    // No uses are counted here; _Clone does that once the target catalogue has been given the
    // signs. The cast relies on copy being a CPlvTextMarker.
    static_cast<CPlvTextMarker&>(copy).m_signs = m_signs;
}

// ---- Properties ---------------------------------------------------------------------------------

void CPlvTextMarker::_TakeSigns(CKwzParameterSet& set)
{
    CKwzParameterArray array;
    if (!set.GetItemArray(PLVTEXTMARKER_ITEM_SIGNS, array))
        return;
    // Entries beyond PLVTEXTMARKER_MAX_SIGNS are dropped without an error.
    const int64_t count = std::min(array.GetCount(), PLVTEXTMARKER_MAX_SIGNS);
    if (count <= 0)
        return;
    // One null GUID is the way to clear the list, since an absent or empty array keeps it. A null
    // GUID among several entries does not clear anything.
    if (count == 1 && array.GetGUID(0) == _GUID{}) {
        m_signs.clear();
        return;
    }
    std::vector<TEXTMARKERITEM> signs(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        signs[static_cast<size_t>(i)].sign = array.GetGUID(i);
    m_signs = std::move(signs);
}

bool CPlvTextMarker::_SetProperty(CKwzParameterSet& set)
{
    CPlvNeuron* topic = _GetParentNeuron();
    CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
    // The old signs are released before _TakeSigns replaces them, because the release walks
    // m_signs. A set without the signs item touches no counts.
    const bool replaced = set.ItemExist(PLVTEXTMARKER_ITEM_SIGNS);
    if (replaced)
        _RefSigns(nerve, PLVSIGNREF_RELEASE);
    _TakeSigns(set);
    if (!CPlvSoma::_SetProperty(set))
        return false;
    // Without a map there is no catalogue to count in or compose from: the signs are kept and the
    // text stays as it was.
    if (nerve == nullptr)
        return true;
    if (replaced)
        _RefSigns(nerve, PLVSIGNREF_ADD);
    const bool built = _UpdateText(PlvSignsOf(PlvSheetOfNerve(nerve)));
    if (replaced)
        _InvalidateTopic(kInvalidMap);
    return built;
}

bool CPlvTextMarker::_GetProperty(CKwzParameterSet& set)
{
    // A marker without signs adds no item to the set, so a missing item means an empty list.
    if (!m_signs.empty()) {
        CKwzParameterArray array;
        if (!set.CreateItemArray(PLVTEXTMARKER_ITEM_SIGNS, static_cast<int64_t>(m_signs.size()), array))
            return false;
        for (size_t i = 0; i < m_signs.size(); ++i)
            array.SetGUID(static_cast<int64_t>(i), m_signs[i].sign);
    }
    return CPlvSoma::_GetProperty(set);
}

// ---- Stored forms -------------------------------------------------------------------------------

void CPlvTextMarker::_CompleteLoad(IPlvSheetMap* sheet)
{
    // Without a sheet the GUIDs just read are kept, but they are neither counted nor turned into
    // text.
    if (sheet == nullptr)
        return;
    IPlvSignManager* signs = PlvSignsOf(sheet);
    _ChangeSignRefs(signs, PLVSIGNREF_ADD);
    _UpdateText(signs);
    _InvalidateLayout();
}

void CPlvTextMarker::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvSoma::_Archive(block, header);
    if (header || !_BeginKindRecord(block, PLVTEXTMARKER_RECORD))
        return;
    if (block.IsStoring()) {
        // The count comes first and the GUIDs follow in list order, which the reading branch below
        // relies on. Sort keys are not stored, since they can be found again in the catalogue.
        block << static_cast<uint32_t>(m_signs.size());
        for (const TEXTMARKERITEM& item : m_signs)
            block._WriteGUID(item.sign);
        _EndKindRecord(block);
        return;
    }
    uint32_t count = 0;
    block >> count;
    // Each sign takes 16 bytes of the record: a larger count cannot be true.
    if (block.GetRecordSize() == 0 || count > block._GetRemainRecordSize() / static_cast<int64_t>(sizeof(_GUID))) {
        // The count is refused before any memory is reserved for it: with 40 bytes left, 40 / 16
        // gives 2, so a count of 3 ends here. m_signs keeps its former entries and nothing is
        // counted.
        _EndKindRecord(block, false);
        return;
    }
    std::vector<TEXTMARKERITEM> signs(count);
    for (TEXTMARKERITEM& item : signs)
        item.sign = block._ReadGUID();
    m_signs = std::move(signs);
    _EndKindRecord(block);
    _CompleteLoad(_ReadingSheet(block));
}

void CPlvTextMarker::_XMLArchive(CKwzXMLBlock& block)
{
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element = _NewKindElement(block, L"m:textMarker");
        if (!element)
            return;
        {
            // The base's own data goes inside m:textMarker while this scope lives, and the m:uuid
            // children are written after it. Loading opens the same kind of scope so that the base
            // reads from there.
            PlvXMLParentScope inside(block, element);
            CPlvSoma::_XMLArchive(block);
        }
        for (const TEXTMARKERITEM& item : m_signs)
            block.WriteElementNS(element, L"m:uuid", L"m:val", item.sign);
        _AppendKindElement(block, element);
        return;
    }
    if (CKwzComPtr<IKWZXMLElement> element = _FindKindElement(block, L"m:textMarker")) {
        {
            PlvXMLParentScope inside(block, element);
            CPlvSoma::_XMLArchive(block);
        }
        // Each m:uuid child is one sign; reading them in document order restores the order in
        // which they were stored.
        for (CKwzComPtr<IKWZXMLElement> uuid(CKwzXMLBlock::_FindChildElement(element, L"m:uuid")); uuid;
             uuid = CKwzXMLBlock::_FindNextSiblingElement(uuid, L"m:uuid")) {
            TEXTMARKERITEM item;
            block.GetAttributeUUID(uuid, L"m:val", item.sign);
            m_signs.push_back(item);
        }
    }
    _CompleteLoad(_ReadingSheet(block));
}
