/*
 * Keeps a topic's task fields and an ordered list of resource GUIDs, and turns both into the one
 * text the item shows. Data arrives through a property set, the binary record or XML; each route
 * fills m_resources and m_task first and then composes the text, because the names are looked up
 * in the sheet's sign manager at that moment and are not stored here. The sign manager is told of
 * references to the listed signs, so a list has to be released before it is replaced or cleared
 * and added once the new one is in place. When a sign or the sheet's display changes, the same
 * rebuild runs again and the layout is marked invalid.
 */
#include "engine/model/soma/CPlvSomaResource.h"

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
constexpr uint32_t kResourceInstID = 5;
constexpr uint32_t kInvalidMap = 0x100;
// Show/hide bits: resources hidden, dates without the year, group titles left out.
constexpr uint32_t kHideResources = 0x20;
constexpr uint32_t kDatesWithoutYear = 0x08000000;
constexpr uint32_t kHideGroupTitles = 0x10000000;
// Sign changes: a sign's text; a group's name (never a resource's); a refresh of all.
constexpr uint32_t kSignChanged = 0x1;
constexpr uint32_t kGroupChanged = 0x2;
// Two bits taken together: either one is enough to make a change count for the item, whichever
// sign it names.
constexpr uint32_t kRefreshAll = 0xC;
// Refresh kinds: every task, tasks with dates.
constexpr int kRefreshTasks = 1;
constexpr int kRefreshDates = 2;
// The fields of record 79 after the resources: two dates, unit, duration, rate.
constexpr int64_t kTaskFieldBytes = 8 + 8 + 1 + 4 + 4;
// A tree's growth family, and how far in its task is drawn.
constexpr uint32_t kTreeFamily = 2;
constexpr int64_t kTreeInset = 900;

// Value and word pairs for the XML attribute. The closing entry repeats the value 0 of Hour, so
// its null name is what sets it apart.
const tagENUMLIST kUnits[] = {{0, L"Hour"}, {1, L"Day"}, {2, L"Week"}, {3, L"Month"}, {0, nullptr}};
const tagENUMLIST kPresets[] = {
    {0, L"None"},    {1, L"Today"},     {2, L"Tomorrow"},   {3, L"ThisWeek"},  {4, L"NextWeek"},
    {5, L"TwoWeek"}, {6, L"ThisMonth"}, {7, L"EndOfMonth"}, {8, L"NextMonth"}, {0, nullptr},
};

// Answers null when memory runs out. The pointer goes through CPlvSomaComponent on its way to
// CPlvCtrl, and the compiler adjusts the address at each step.
CPlvCtrl* MakeResource(const PLVCTRLINFO*)
{
    auto* item = new (std::nothrow) CPlvSomaResource;
    return item != nullptr ? static_cast<CPlvSomaComponent*>(item) : nullptr;
}

// The group is found by its reserved GUID, so a renamed group is still found. Null without a
// manager or a group, which callers have to test for.
IPlvSignGroup* ResourceGroup(IPlvSignManager* manager)
{
    return manager != nullptr
               ? manager->_FindSignGroup(PlvReservedSignGroupGUID(PLVSIGNGROUP_RESOURCES), nullptr, false)
               : nullptr;
}

}  // namespace

const PLVCTRLINFO* CPlvSomaResource::_ClassInfo()
{
    // Built on the first call and shared by all later ones, so the returned address stays valid
    // and the same for the life of the program.
    static const PLVCTRLINFO info = PlvMakeCtrlInfo(PLVCTRLID_RESOURCE, MakeResource);
    return &info;
}

CPlvSomaResource::CPlvSomaResource() : CPlvSomaKind(kResourceInstID) {}

CPlvSomaResource::~CPlvSomaResource() = default;

uint32_t CPlvSomaResource::_GetHideFlag() const
{
    return kHideResources;
}

_GUID CPlvSomaResource::GetNextResource(uint32_t* cursor)
{
    // A negative index from _StepCursor means there is no further resource; the caller then gets
    // the null GUID instead of an entry.
    const int64_t at = _StepCursor(cursor, m_resources.size());
    return at >= 0 ? m_resources[static_cast<size_t>(at)] : _GUID{};
}

// ---- Texts --------------------------------------------------------------------------------------

std::wstring CPlvSomaResource::_ComposeTaskInfoText() const
{
    std::wstring text;
    // The last argument is 0 when the sheet's dates-without-year bit is set and 1 otherwise.
    PlvFormatTaskInfo(m_task, text, (PlvShowHideOf(*this) & kDatesWithoutYear) != 0 ? 0 : 1);
    return text;
}

std::wstring CPlvSomaResource::_ComposeResourceText(IPlvSignManager* manager) const
{
    // With a group named "Team" holding signs A and B the result is "Team : A, B"; with group
    // titles hidden it is "A, B".
    IPlvSignGroup* group = ResourceGroup(manager);
    std::wstring text;
    if (m_resources.empty() || group == nullptr)
        return text;
    if ((PlvShowHideOf(*this) & kHideGroupTitles) == 0)
        text.append(group->GetName()).append(L" : ");
    // Cleared when a name is written, not when an entry is visited: if the first GUID is unknown
    // to the group and the second is B, the text starts with "B" and no comma.
    bool first = true;
    for (const _GUID& resource : m_resources) {
        IPlvSignItem* sign = group->FindItem(resource);
        if (sign == nullptr)
            continue;
        if (!first)
            text += L", ";
        text += sign->GetKeyword();
        first = false;
    }
    return text;
}

bool CPlvSomaResource::_GetDisplayTexts(std::vector<CKwzStringW>& names, IPlvMarkerCore* marker)
{
    IPlvSignManager* manager = PlvSignsOfMarker(marker);
    IPlvSignGroup* group = ResourceGroup(manager);
    if (manager == nullptr || m_resources.empty())
        return false;
    // The list is emptied after the checks, so a refusal above leaves the caller's names as they
    // were. A manager without a resource group gets past them and ends with an empty list and
    // false.
    names.clear();
    for (const _GUID& resource : m_resources)
        if (IPlvSignItem* sign = group != nullptr ? group->FindItem(resource) : nullptr)
            names.emplace_back(sign->GetKeyword());
    return !names.empty();
}

bool CPlvSomaResource::GetResourceText(wchar_t* buffer, int length)
{
    // The names live in the sheet's sign manager, which is reached through the topic's tree; an
    // item outside a tree therefore has no resource text to give. The task text below needs no
    // such path.
    CPlvNeuron* topic = _GetParentNeuron();
    CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
    if (buffer == nullptr || length <= 0 || nerve == nullptr)
        return false;
    return _CopyOut(_ComposeResourceText(PlvSignsOf(PlvSheetOfNerve(nerve))), buffer, length);
}

bool CPlvSomaResource::GetTaskInfoText(wchar_t* buffer, int length)
{
    return buffer != nullptr && length > 0 && _CopyOut(_ComposeTaskInfoText(), buffer, length);
}

bool CPlvSomaResource::_UpdateText(IPlvSignManager* manager)
{
    std::wstring text = _ComposeTaskInfoText();
    const std::wstring resources = _ComposeResourceText(manager);
    // The line break goes in when both halves have text, so a task without resources, or resources
    // without a task, stays on one line with no blank one.
    if (!text.empty() && !resources.empty())
        text += L'\n';
    return _SetShownText(text + resources);
}

// The layout is invalidated whatever _UpdateText answers. Loading and sign events come through
// here; _SetProperty calls _UpdateText itself and marks the topic instead.
void CPlvSomaResource::_RebuildShownText(IPlvSignManager* manager)
{
    _UpdateText(manager);
    _InvalidateLayout();
}

// ---- Signs --------------------------------------------------------------------------------------

bool CPlvSomaResource::_HasResourceGUID(const _GUID& guid) const
{
    // The null GUID is refused before the search, so an event that names no sign can't match a
    // null entry in the list.
    return guid != _GUID{} && std::find(m_resources.begin(), m_resources.end(), guid) != m_resources.end();
}

// Passes the mode on once per list entry, so a GUID listed twice is referred to twice. Adding and
// releasing balance as long as both run over the same list. False when the sheet has no sign
// manager.
bool CPlvSomaResource::_RefSigns(CPlvNerve* nerve, int mode)
{
    IPlvSignManager* signs = PlvSignsOf(PlvSheetOfNerve(nerve));
    if (signs == nullptr)
        return false;
    for (const _GUID& resource : m_resources)
        signs->_ReferSign(resource, mode);
    return true;
}

bool CPlvSomaResource::_OnSignChanged(IPlvSignManager* manager, const _GUID& sign, uint32_t change)
{
    // An exact comparison: a pure group change is ignored, while 0x3 (group and sign) goes on to
    // the next test.
    if (change == kGroupChanged)
        return false;
    // A change of 0x1 for a sign the item doesn't list is skipped. With 0x5 the refresh bit 0x4 is
    // set as well, and the text is rebuilt without looking at the GUID.
    if ((change & kSignChanged) != 0 && (change & kRefreshAll) == 0 && !_HasResourceGUID(sign))
        return false;
    _RebuildShownText(manager);
    return true;
}

bool CPlvSomaResource::_OnSignRefresh(IPlvSignManager* manager, int kind)
{
    // Kind 1 concerns items with a valid task and kind 2 items with valid dates; any other kind
    // passes both tests and rebuilds.
    if ((kind == kRefreshTasks && !m_task.IsValidate()) || (kind == kRefreshDates && !m_task.IsValidateDate()))
        return false;
    _RebuildShownText(manager);
    return true;
}

// ---- Life cycle ---------------------------------------------------------------------------------

bool CPlvSomaResource::_InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    // Comes before the base call, which is handed the set: emptied afterwards, the task would lose
    // anything taken from it.
    m_task.TaskInfoInit();
    return CPlvSignTextItem::_InitCtrl(ctx, set);
}

void CPlvSomaResource::_Reset(CPlvRootNerveCtx* ctx)
{
    PlvSetHeadText(m_list, std::wstring());
    if (!m_resources.empty()) {
        // _RefSigns walks m_resources, so the release has to come before the clear. The context
        // supplies the tree through which the signs are found.
        if (ctx != nullptr)
            _RefSigns(ctx->_GetRootNerve(), PLVSIGNREF_RELEASE);
        m_resources.clear();
    }
    m_task.TaskInfoInit();
    CPlvSoma::_Reset(ctx);
}

void CPlvSomaResource::_CopySignsTo(IPlvSignManager* from, IPlvSheetMap* target, IPlvSignManagerHandler& handler)
{
    IPlvSignManager* to = PlvSignsOf(target);
    IPlvSignGroup* source = ResourceGroup(from);
    IPlvSignGroup* group = to != nullptr ? to->_GetResourceGroup() : nullptr;
    if (source == nullptr || group == nullptr)
        return;
    // GUIDs the source group doesn't know are passed over, and a sign the target already holds is
    // not copied again, so the target's own entry stays as it is.
    for (const _GUID& resource : m_resources) {
        IPlvSignItem* sign = source->FindItem(resource);
        if (sign != nullptr && group->FindItem(resource) == nullptr)
            handler.CopySignItem(group, sign);
    }
}

void CPlvSomaResource::_CopyContentTo(CPlvSignTextItem& copy) const
{
    // The cast is unchecked, so the copy has to be a CPlvSomaResource. Data alone is copied; no
    // sign reference is added at this point.
    auto& resource = static_cast<CPlvSomaResource&>(copy);
    resource.m_resources = m_resources;
    resource.m_task = m_task;
}

// ---- Properties ---------------------------------------------------------------------------------

void CPlvSomaResource::_TakeResources(CKwzParameterSet& set)
{
    CKwzParameterArray array;
    if (!set.GetItemArray(PLVSOMARESOURCE_ITEM_RESOURCES, array))
        return;
    // An array of 300 entries is cut to its first 256, and a negative count is treated as 0.
    const int64_t count = std::clamp<int64_t>(array.GetCount(), 0, PLVSOMARESOURCE_MAX_RESOURCES);
    // One single null GUID is the way a set says "no resources"; it clears the list instead of
    // being stored as an entry.
    if (count == 1 && array.GetGUID(0) == _GUID{}) {
        m_resources.clear();
        return;
    }
    std::vector<_GUID> resources(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        resources[static_cast<size_t>(i)] = array.GetGUID(i);
    m_resources = std::move(resources);
}

void CPlvSomaResource::_TakeTaskInfo(CKwzParameterSet& set)
{
    CKwzParameterSet task;
    if (!set.GetItemSet(PLVSOMARESOURCE_ITEM_TASK, task))
        return;
    // Each field is taken when its item is present, so a set that holds just a due date leaves
    // start, unit, duration and rate alone.
    if (task.ItemExist(PLVTASK_ITEM_START))
        m_task.m_startDate = task.GetUInt64(PLVTASK_ITEM_START);
    if (task.ItemExist(PLVTASK_ITEM_DUE))
        m_task.m_dueDate = task.GetUInt64(PLVTASK_ITEM_DUE);
    if (task.ItemExist(PLVTASK_ITEM_UNIT))
        m_task.m_durationUnit = static_cast<uint8_t>(task.GetUInt(PLVTASK_ITEM_UNIT));
    if (task.ItemExist(PLVTASK_ITEM_DURATION))
        m_task.m_duration = task.GetInt(PLVTASK_ITEM_DURATION);
    if (task.ItemExist(PLVTASK_ITEM_RATE))
        m_task.m_completionRate = task.GetInt(PLVTASK_ITEM_RATE);
}

bool CPlvSomaResource::_SetProperty(CKwzParameterSet& set)
{
    CPlvNeuron* topic = _GetParentNeuron();
    CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
    const bool replaced = set.ItemExist(PLVSOMARESOURCE_ITEM_RESOURCES);
    const bool changed = replaced || set.ItemExist(PLVSOMARESOURCE_ITEM_TASK);
    // Has to run before _TakeResources overwrites the list, since the release goes by the old
    // GUIDs. The matching add further down goes by the new ones.
    if (replaced && nerve != nullptr)
        _RefSigns(nerve, PLVSIGNREF_RELEASE);
    _TakeResources(set);
    _TakeTaskInfo(set);
    if (!CPlvSoma::_SetProperty(set))
        return false;
    // Outside a tree the values are kept and the call succeeds, but no text is composed because
    // there is no sheet to name the resources.
    if (nerve == nullptr)
        return true;
    if (replaced)
        _RefSigns(nerve, PLVSIGNREF_ADD);
    // Runs for every set that gets this far, even one without resource or task items; the topic is
    // marked for layout when one of the two was present.
    const bool built = _UpdateText(PlvSignsOf(PlvSheetOfNerve(nerve)));
    if (changed)
        _InvalidateTopic(kInvalidMap);
    return built;
}

bool CPlvSomaResource::_GetProperty(CKwzParameterSet& set)
{
    if (!m_resources.empty()) {
        CKwzParameterArray array;
        if (!set.CreateItemArray(PLVSOMARESOURCE_ITEM_RESOURCES, static_cast<int64_t>(m_resources.size()), array))
            return false;
        for (size_t i = 0; i < m_resources.size(); ++i)
            array.SetGUID(static_cast<int64_t>(i), m_resources[i]);
    }
    CKwzParameterSet task;
    // A task set that the caller already placed in the set is filled in; otherwise one is created.
    if (!set.GetItemSet(PLVSOMARESOURCE_ITEM_TASK, task) &&
        !set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, task))
        return false;
    task.SetUInt64(PLVTASK_ITEM_START, KWZ_PARAM_UINT64, m_task.m_startDate);
    task.SetUInt64(PLVTASK_ITEM_DUE, KWZ_PARAM_UINT64, m_task.m_dueDate);
    task.SetUInt(PLVTASK_ITEM_UNIT, KWZ_PARAM_UINT8, m_task.m_durationUnit);
    task.SetInt(PLVTASK_ITEM_DURATION, KWZ_PARAM_INT32, m_task.m_duration);
    task.SetInt(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32, m_task.m_completionRate);
    return CPlvSoma::_GetProperty(set);
}

// ---- Stored forms -------------------------------------------------------------------------------

void CPlvSomaResource::_CompleteLoad(IPlvSheetMap* sheet)
{
    // Last step of both loaders, after the fields are in. References and text both need the sheet,
    // so without one neither is done; with a sheet but no sign manager the text holds the task
    // alone.
    if (sheet == nullptr)
        return;
    IPlvSignManager* signs = PlvSignsOf(sheet);
    if (signs != nullptr)
        for (const _GUID& resource : m_resources)
            signs->_ReferSign(resource, PLVSIGNREF_ADD);
    _RebuildShownText(signs);
}

void CPlvSomaResource::_Archive(CKwzDataBlock& block, bool header)
{
    // The base's records come first in both directions, and the header pass ends after them, so
    // record 79 is written or read in the body pass.
    CPlvSoma::_Archive(block, header);
    if (header || !_BeginKindRecord(block, PLVSOMARESOURCE_RECORD))
        return;
    if (block.IsStoring()) {
        block << static_cast<uint32_t>(m_resources.size());
        for (const _GUID& resource : m_resources)
            block._WriteGUID(resource);
        block << static_cast<unsigned long long>(m_task.m_startDate)
              << static_cast<unsigned long long>(m_task.m_dueDate) << m_task.m_durationUnit << m_task.m_duration
              << m_task.m_completionRate;
        _EndKindRecord(block);
        return;
    }
    uint32_t count = 0;
    block >> count;
    // Each resource takes 16 bytes before the task's 25: a larger count cannot be true.
    const int64_t room = block._GetRemainRecordSize() - kTaskFieldBytes;
    // Checked before anything is allocated. With 57 bytes left after the count, room is 57 - 25 =
    // 32 and at most 2 resources fit. A negative room needs its own test because division
    // truncates towards zero: -10 / 16 is 0, and a count of 0 would pass.
    if (room < 0 || count > room / static_cast<int64_t>(sizeof(_GUID))) {
        _EndKindRecord(block, false);
        return;
    }
    std::vector<_GUID> resources(count);
    for (_GUID& resource : resources)
        resource = block._ReadGUID();
    m_resources = std::move(resources);
    // The dates go through unsigned long long in both directions, since that type can differ from
    // uint64_t even at the same width and a stream operator taking a reference would not accept
    // the field.
    unsigned long long start = 0;
    unsigned long long due = 0;
    block >> start >> due >> m_task.m_durationUnit >> m_task.m_duration >> m_task.m_completionRate;
    m_task.m_startDate = start;
    m_task.m_dueDate = due;
    _EndKindRecord(block);
    _CompleteLoad(_ReadingSheet(block));
}

void CPlvSomaResource::_XMLArchive(CKwzXMLBlock& block)
{
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element = _NewKindElement(block, L"m:resource");
        if (!element)
            return;
        {
            // While the scope lives, the new element is the block's parent, so the base writes
            // inside "m:resource". The element itself is appended to the tree at the end, once it
            // is complete.
            PlvXMLParentScope inside(block, element);
            CPlvSoma::_XMLArchive(block);
        }
        block.SetAttribute(element, L"m:durationUnit", kUnits, m_task.m_durationUnit);
        block.SetAttribute(element, L"m:duration", m_task.m_duration);
        block.SetAttribute(element, L"m:completionRate", m_task.m_completionRate);
        block.WriteElementDate(element, L"m:startDate", kPresets, static_cast<int64_t>(m_task.m_startDate));
        block.WriteElementDate(element, L"m:dueDate", kPresets, static_cast<int64_t>(m_task.m_dueDate));
        for (const _GUID& resource : m_resources)
            block.WriteElementNS(element, L"m:resourceUUID", L"m:val", resource);
        _AppendKindElement(block, element);
        return;
    }
    if (CKwzComPtr<IKWZXMLElement> element = _FindKindElement(block, L"m:resource")) {
        {
            PlvXMLParentScope inside(block, element);
            CPlvSoma::_XMLArchive(block);
        }
        block.GetAttribute(element, L"m:durationUnit", kUnits, m_task.m_durationUnit);
        block.GetAttribute(element, L"m:duration", m_task.m_duration, 0, 65535);
        // The lower bound is -1 here, not 0 as for the duration, so a stored rate of -1 is within
        // the range.
        block.GetAttribute(element, L"m:completionRate", m_task.m_completionRate, -1, 65535);
        int64_t date = 0;
        block.ReadElementDate(element, L"m:startDate", kPresets, date);
        m_task.m_startDate = static_cast<uint64_t>(date);
        block.ReadElementDate(element, L"m:dueDate", kPresets, date);
        m_task.m_dueDate = static_cast<uint64_t>(date);
        // Siblings are visited in document order and appended, which gives back the order in which
        // the list was written.
        for (CKwzComPtr<IKWZXMLElement> uuid(CKwzXMLBlock::_FindChildElement(element, L"m:resourceUUID")); uuid;
             uuid = CKwzXMLBlock::_FindNextSiblingElement(uuid, L"m:resourceUUID")) {
            _GUID resource{};
            block.GetAttributeUUID(uuid, L"m:val", resource);
            m_resources.push_back(resource);
        }
    }
    // Reached on reading even when there was no "m:resource" element; the text is then composed
    // from the fields as they stand.
    _CompleteLoad(_ReadingSheet(block));
}

// ---- Drawing ------------------------------------------------------------------------------------

int64_t CPlvSomaResource::_GetSketchShift(int view)
{
    CPlvNeuron* topic = _GetParentNeuron();
    if (topic == nullptr)
        return 0;
    const uint32_t growth = topic->_GetEffectiveGrowthDir(true);
    // The growth value carries the family above the low byte and the side in it: 0x0201 is family
    // 2, side 1. Other families get no shift.
    if ((growth >> 8) != kTreeFamily)
        return 0;
    const uint32_t side = growth & 0xFF;
    if (side == 0 || side == 2)
        return kTreeInset;
    if (side != 1)
        return 0;
    CKwzRect bound;
    topic->_GetNeuronBoundRect(&bound, 0);
    const int64_t horz = _GetMappingData(view)->GetHorzOffset();
    // Mirrors the inset for side 1. With a bound 10000 wide, an item of 3000 and an offset of 500
    // the shift is 10000 - 3000 - 1000 - 900 = 5100. Added to the offset, it puts the right edge
    // at 8600, which is 500 + 900 from the far side.
    return bound.Width() - _GetWidth() - 2 * horz - kTreeInset;
}
