/*
 * Implements the behaviour shared by the controls that live in a map's text. The public interface
 * methods mostly forward to underscore-prefixed virtuals, so a kind changes behaviour by
 * overriding those, while the base answers stand for a control with no anchor, no text and no
 * lists of its own. Questions about place and ownership are answered by climbing from the anchor
 * list to the control that holds it, and so on outwards. Changes travel the same way: a property
 * change first invalidates layout and links at the anchor, then updates the values. The optional
 * property set is created on first need, dropped once empty, and saved in both the binary and the
 * XML form.
 */
#include "engine/text/ctrl/CPlvCtrl.h"

#include <mutex>
#include <string>
#include <unordered_set>

#include "engine/model/geometry/PlvListPlacement.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/StringUtil.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/view/IPlvMenuBuilder.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/forms/PlvParameterSetPLVX.h"
#include "params/sets/KwzParamEnumBinData.h"
#include "params/sets/KwzParamExchange.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
// Characters of the buffers of a context-menu caption.
constexpr int kMenuTextSize = 1024;
// Last-error code of a wrong record or id.
constexpr uint32_t kErrorWrongRecord = 6;
// Last-error code of a failed creation.
constexpr uint32_t kErrorCreate = 2;
// The reserved eight-cell control character whose anchor invalidates its paragraph too.
constexpr uint32_t kReservedCtrlCh = 23;
}  // namespace

namespace {

// The addresses of the controls that live. Made once and never destroyed: controls may
// outlive the statics of this file at exit.
struct LiveCtrls {
    // Guards addresses; the constructor, the destructor and _OfGroup each hold it for their whole
    // access to the set.
    std::mutex lock;
    std::unordered_set<const CPlvCtrl*> addresses;
};

LiveCtrls& Live()
{
    // Initialisation of a function-local static runs once even when several threads arrive
    // together, so the first control may be made on any thread.
    static auto* live = new LiveCtrls;
    return *live;
}

}  // namespace

// The copy constructor is deleted, so every control passes through here and is entered exactly
// once; the destructor takes the same address out again.
CPlvCtrl::CPlvCtrl()
{
    LiveCtrls& live = Live();
    const std::lock_guard<std::mutex> hold(live.lock);
    live.addresses.insert(this);
}

CPlvCtrl::~CPlvCtrl()
{
    LiveCtrls& live = Live();
    const std::lock_guard<std::mutex> hold(live.lock);
    live.addresses.erase(this);
}

// The cell value is used as a lookup key only, and is returned as a control just when the set
// contains it. The lock covers the lookup and not the later use, so the caller relies on the owner
// not destroying the control meanwhile.
CPlvCtrl* CPlvCtrl::_OfGroup(const CPlvCtrlCh& group)
{
    const auto* address = static_cast<const CPlvCtrl*>(group._GetPtr());
    if (address == nullptr)
        return nullptr;
    LiveCtrls& live = Live();
    const std::lock_guard<std::mutex> hold(live.lock);
    return live.addresses.count(address) != 0 ? const_cast<CPlvCtrl*>(address) : nullptr;
}

// ---- IPlvCtrl -----------------------------------------------------------------------------

PRESULT CPlvCtrl::QueryInterface(const _GUID&, void** object)
{
    // The out pointer is cleared before failing, so a caller that ignores the result does not go
    // on with a stale pointer.
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

uint64_t CPlvCtrl::AddRef()
{
    return 1;
}

uint64_t CPlvCtrl::Release()
{
    return 1;
}

uint32_t CPlvCtrl::GetCtrlCh()
{
    return _GetCtrlCh();
}

uint32_t CPlvCtrl::GetCtrlID()
{
    return _GetCtrlID();
}

IUnknown* CPlvCtrl::GetCtrlObject()
{
    return nullptr;
}

IPlvCtrl* CPlvCtrl::GetNextCtrl()
{
    // The chain pointers are only as recent as the last link pass, so the anchor list is asked to
    // update its links before a neighbour is read.
    _UpdateAnchorLink();
    return _GetNextLink();
}

IPlvCtrl* CPlvCtrl::GetPrevCtrl()
{
    _UpdateAnchorLink();
    return _GetPrevLink();
}

bool CPlvCtrl::GetProperties(IKwzParameterSet* set)
{
    CKwzParameterSet wrapper(set, true);
    return _GetProperty(wrapper);
}

bool CPlvCtrl::SetProperties(IKwzParameterSet* set)
{
    CKwzParameterSet wrapper(set, true);
    return _SetProperty(wrapper);
}

// The buffer must have room for PLVCTRL_USERDESC_SIZE characters. A longer description is cut at
// one less than that, which leaves the last place for the terminator; a shorter one leaves the
// rest of the buffer untouched.
void CPlvCtrl::GetUserDesc(wchar_t* buffer)
{
    if (buffer == nullptr)
        return;
    const wchar_t* desc = _GetCtrlInfo()->_GetUserDesc();
    int i = 0;
    for (; i < PLVCTRL_USERDESC_SIZE - 1 && desc[i] != L'\0'; ++i)
        buffer[i] = desc[i];
    buffer[i] = L'\0';
}

void CPlvCtrl::GetTextPos(tagPLVTEXTPOS* record, int level)
{
    if (record == nullptr)
        return;
    // Any level but 0 names the place in the outermost list: the climb goes through the
    // controls that hold the anchor lists while they stand in text themselves.
    CPlvCtrl* at = this;
    // With level 0 the loop never runs and the control's own place is used. Otherwise, for a field
    // inside box B that stands inside box A in the outermost text, at moves from the field to B
    // and then to A. It stops there because A's list has no parent control, or one that is not
    // anchored itself.
    for (CPlvList* list = _GetAnchorList(); level != 0 && list != nullptr; list = at->_GetAnchorList()) {
        CPlvCtrl* holder = list->_GetParentCtrl();
        if (holder == nullptr || holder->_GetAnchorList() == nullptr)
            break;
        at = holder;
    }
    CPlvListPos position;
    // A control without a place in text leaves the caller's record as it was.
    if (!position._SetCtrlPos(at))
        return;
    _UpdateAnchorLink();
    position._ToTextPos(*record);
}

IKwzParameterSet* CPlvCtrl::GetParameterSet()
{
    return m_properties.GetInterface();
}

const wchar_t* CPlvCtrl::GetName()
{
    // The existence check separates a control that was never named, which answers null, from one
    // with a stored name.
    if (m_properties.IsEmpty() || !m_properties.ItemExist(PLVCTRL_NAME_ITEM))
        return nullptr;
    return m_properties.GetString(PLVCTRL_NAME_ITEM);
}

bool CPlvCtrl::SetName(const wchar_t* name)
{
    if (name != nullptr && name[0] != L'\0') {
        if (!_EnsurePropertySet())
            return false;
        return m_properties.SetString(PLVCTRL_NAME_ITEM, name);
    }
    // A null or empty name means no name: the item is removed instead of being stored empty, and
    // the property set goes with it if nothing else is left.
    _RemovePropertyItem(PLVCTRL_NAME_ITEM);
    return true;
}

const wchar_t* CPlvCtrl::GetText()
{
    return _GetText();
}

bool CPlvCtrl::SetText(const wchar_t* text)
{
    return _SetText(text);
}

uint32_t CPlvCtrl::GetItemID()
{
    _UpdateAnchorLink();
    return _GetItemID();
}

uint32_t CPlvCtrl::GetCtrlSerial()
{
    return _GetCtrlSerial();
}

// ---- The control's own operations -----------------------------------------------------------

uint32_t CPlvCtrl::_GetCtrlID() const
{
    return _GetCtrlInfo()->_GetCtrlID();
}

bool CPlvCtrl::_InitCtrl(CPlvRootNerveCtx*, IKwzParameterSet*)
{
    return true;
}

bool CPlvCtrl::_IsCtrlValid()
{
    return true;
}

void CPlvCtrl::_ReleaseCtrl(CPlvRootNerveCtx*) {}

void CPlvCtrl::_SetAnchor(CPlvRootNerveCtx* ctx, CPlvList* list, CPlvPara*, int32_t, uint32_t)
{
    if (ctx != nullptr) {
        // An empty set is the signal for anchoring or detaching; the base _InvalidateLink relinks
        // only for such a set. The flags are ignored here, so placing and taking away both cause a
        // relink.
        CKwzParameterSet empty;
        _InvalidateLink(ctx, list, empty);
    }
}

// Only the property set is carried over. The copy starts with serial 0 and no chain neighbours,
// and it is not anchored by this method.
CPlvCtrl* CPlvCtrl::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* copy = _GetCtrlInfo()->_Create();
    if (copy == nullptr)
        return nullptr;
    if (!m_properties.IsEmpty()) {
        CKwzParameterSet properties;
        if (!m_properties.Clone(properties)) {
            // The half-made copy gets the same ending as any control: _ReleaseCtrl first, then
            // destruction.
            copy->_ReleaseCtrl(ctx);
            delete copy;
            return nullptr;
        }
        copy->m_properties = properties;
    }
    return copy;
}

bool CPlvCtrl::_SetProperty(CKwzParameterSet& set)
{
    if (set.IsEmpty())
        return false;
    // Told before the values change, so a kind can compare the set with what it holds.
    if (CPlvList* list = _GetAnchorList()) {
        // A null list makes _PropagationRequired depend on the anchor alone, so the change is
        // passed on for any anchored control. This happens before the exchange, so a later failure
        // leaves the layout invalidated although the values were not all taken over.
        _InvalidatePlacement(nullptr, 0, nullptr);
        _InvalidateLink(list->_GetRootNerveCtxSafe(), list, set);
    }
    // The kind's table drives the exchange in both directions: false reads the set into the
    // control, true in _GetProperty writes the control into the set. A kind without a table has
    // only the nested property set.
    const KWZPARAMFIELD* table = _GetCtrlInfo()->m_exchange;
    if (table != nullptr && !KwzParamExchange(set, this, table, false))
        return false;

    // The control's own items travel as a nested set. When it is missing or has no items the call
    // still succeeds, and no property set is created for nothing.
    CKwzParameterSet nested;
    if (!set.GetItemSet(PLVSET_CTRL_PROPERTY, nested) || nested.GetItemCount() == 0)
        return true;
    if (!_EnsurePropertySet())
        return false;
    return m_properties.Merge(nested);
}

bool CPlvCtrl::_GetProperty(CKwzParameterSet& set)
{
    if (set.IsEmpty())
        return false;
    const KWZPARAMFIELD* table = _GetCtrlInfo()->m_exchange;
    if (table != nullptr && !KwzParamExchange(set, this, table, true))
        return false;
    if (m_properties.IsEmpty())
        return true;

    // Whether the caller supplied the nested set decides what follows: a supplied one is emptied
    // and refilled, a missing one is created only when the store mode is 0.
    CKwzParameterSet nested;
    const bool present = set.GetItemSet(PLVSET_CTRL_PROPERTY, nested);
    // A non-zero store mode asks only for the items the caller listed.
    if (!present && set.GetInt(KWZ_PF_STORE_MODE_ID) != 0)
        return true;
    if (!present) {
        if (!set.CreateItemSet(PLVSET_CTRL_PROPERTY, PLVSET_CTRL_PROPERTY, nested))
            return false;
    } else {
        nested.RemoveAll(PLVSET_CTRL_PROPERTY);
    }
    return nested.Merge(m_properties);
}

CPlvList* CPlvCtrl::_GetFirstList(int)
{
    return nullptr;
}

CPlvList* CPlvCtrl::_GetLastList(int)
{
    return nullptr;
}

CPlvList* CPlvCtrl::_GetNextList(CPlvList*, int)
{
    return nullptr;
}

CPlvList* CPlvCtrl::_GetPrevList(CPlvList*, int)
{
    return nullptr;
}

CPlvList* CPlvCtrl::_GetAnchorList()
{
    return nullptr;
}

CPlvPara* CPlvCtrl::_GetAnchorPara()
{
    return nullptr;
}

CPlvCtrl* CPlvCtrl::_GetNextLink()
{
    return m_next;
}

CPlvCtrl* CPlvCtrl::_GetPrevLink()
{
    return m_prev;
}

CPlvSoma* CPlvCtrl::_GetOwnerSoma()
{
    // The climb starts at the control itself, so an item's own component answers its own item.
    // Each step outwards needs both an anchor list and a base control for that list; the first one
    // missing ends the search with null.
    CPlvCtrl* ctrl = this;
    while (!ctrl->_IsSomaComponent()) {
        CPlvList* list = ctrl->_GetAnchorList();
        ctrl = list != nullptr ? list->_GetBaseCtrl() : nullptr;
        if (ctrl == nullptr)
            return nullptr;
    }
    // The cast rests on the class record: a kind that reports itself as a soma component must
    // derive from CPlvSomaComponent.
    return static_cast<CPlvSomaComponent*>(ctrl)->_GetSoma();
}

CPlvNeuron* CPlvCtrl::_GetOwnerNeuron()
{
    CPlvSoma* soma = _GetOwnerSoma();
    return soma != nullptr ? soma->_GetParentNeuron() : nullptr;
}

CPlvNerve* CPlvCtrl::_GetOwnerNerve()
{
    CPlvNeuron* topic = _GetOwnerNeuron();
    return topic != nullptr ? topic->_GetParentNerve() : nullptr;
}

bool CPlvCtrl::_IsChildOf(const CPlvCtrl* other)
{
    // The climb begins at the parent, so the control is not compared with itself at the start. A
    // null other gives false, since a missing parent ends the loop before the comparison.
    CPlvList* list = _GetAnchorList();
    while (list != nullptr) {
        CPlvCtrl* parent = list->_GetParentCtrl();
        if (parent == nullptr)
            return false;
        if (parent == other)
            return true;
        list = parent->_GetAnchorList();
    }
    return false;
}

bool CPlvCtrl::_PropagationRequired(const CPlvList* list)
{
    // A null list stands for no particular source, so being anchored is then enough.
    return _GetAnchorList() != nullptr && (list == nullptr || list->_GetParentCtrl() != this);
}

bool CPlvCtrl::_PropagationRequired(const CPlvNerve* nerve)
{
    if (_IsSomaComponent())
        return true;
    return _GetAnchorList() != nullptr && (nerve == nullptr || nerve->_GetParentCtrl() != this);
}

// The two passes must be read in the order they were written. In the header pass, the id read must
// equal _GetArchiveID, so an override of that method has to answer the same value when saving and
// loading.
void CPlvCtrl::_Archive(CKwzDataBlock& block, bool header)
{
    if (header) {
        if (block.IsStoring()) {
            block << _GetArchiveID();
            return;
        }
        uint32_t id = 0;
        block >> id;
        if (id != _GetArchiveID())
            KwzRaiseError(kErrorWrongRecord);
        return;
    }

    // A control without properties writes no record at all, which is why loading peeks at the next
    // record first and returns without consuming anything when it is a different one.
    if (block.IsStoring()) {
        if (m_properties.IsEmpty())
            return;
        block.BeginRecord(PLVCTRL_RECORD_PROPERTIES);
        const bool saved = PlvSaveParameterSet(block, m_properties, block.GetShapeMapperCtx(), nullptr);
        block.EndRecord();
        // A set that does not fit the stored form would come back empty: fail the save
        // rather than lose the properties quietly.
        if (!saved)
            KwzRaiseError(kErrorCreate);
        return;
    }

    if (block.PeekRecord() != PLVCTRL_RECORD_PROPERTIES)
        return;
    if (block.ReadRecord(PLVCTRL_RECORD_PROPERTIES) != PLVCTRL_RECORD_PROPERTIES) {
        KwzRaiseError(kErrorWrongRecord);
        return;
    }
    const bool loaded = PlvLoadParameterSet(block, m_properties, block.GetShapeMapperCtx(), nullptr);
    // The record is closed before the result is judged, so the block is in step even when an error
    // is raised.
    block.EndRecord();
    if (!loaded)
        KwzRaiseError(kErrorWrongRecord);
}

void CPlvCtrl::_XMLArchive(CKwzXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (block.IsStoring()) {
        if (m_properties.IsEmpty() || parent == nullptr)
            return;
        CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:ctrl"));
        if (!element) {
            KwzRaiseError(kErrorCreate);
            return;
        }
        // The new element becomes the current parent while the set is written, so the set lands
        // inside it. The old parent is restored before the result is checked, and the element is
        // appended only after success, so a failed save adds nothing to the tree.
        block._SetParentElement(element);
        const bool saved = PlvSaveParameterSetPLVX(block, m_properties);
        block._SetParentElement(parent);
        if (!saved) {
            KwzRaiseError(kErrorCreate);
            return;
        }
        parent->appendChild(element);
        return;
    }

    if (parent == nullptr)
        return;
    // Only the parent's own child: a topic's element also holds the nested branches of
    // its children, whose controls must not lend it their properties.
    CKwzComPtr<IKWZXMLElement> node(CKwzXMLBlock::_FindChildElement(parent, L"m:ctrl"));
    if (!node)
        return;
    CKwzComPtr<IKWZXMLElement> set(CKwzXMLBlock::_FindChildElement(node, L"m:parameterSet"));
    if (!set)
        return;
    // Read into a copy, so a broken element leaves the properties as they were.
    CKwzParameterSet loaded;
    if (PlvLoadParameterSetPLVX(block, set, loaded))
        m_properties = loaded;
}

void CPlvCtrl::_Refresh() {}

void CPlvCtrl::_EnumBinData(IKwzShapeMapperCtx* collector)
{
    if (!m_properties.IsEmpty())
        KwzParamSetEnumBinData(collector, m_properties);
}

bool CPlvCtrl::_CreateList(bool, int, bool, CPlvRootNerveCtx*)
{
    return false;
}

CPlvList* CPlvCtrl::_GetSubList(int index)
{
    // The base knows only the two symbolic indices and routes them to the virtual first and last
    // list; a real index answers null unless a kind overrides this.
    if (index == -1)
        return _GetFirstList(0);
    if (index == -2)
        return _GetLastList(0);
    return nullptr;
}

int CPlvCtrl::_GetSubListIndex(CPlvList*)
{
    return -1;
}

bool CPlvCtrl::_ValidateID(PLVCTRLLINKINFO*)
{
    return false;
}

void CPlvCtrl::_InvalidateLink(CPlvRootNerveCtx* ctx, CPlvList* list, CKwzParameterSet& set)
{
    // A filled set means a property change, which does not alter the order of the controls in the
    // base's view. A kind whose links depend on its values overrides this and inspects the set.
    if (set.IsEmpty())
        _InvalidateCtrlLink(ctx, list);
}

void CPlvCtrl::_InvalidateCtrlLink(CPlvRootNerveCtx* ctx, CPlvList* list)
{
    // Control characters are mapped to one bit each of a 32-bit mask: character 23 gives 1 << 23,
    // or 0x800000. The & 31 keeps the shift within the range the language defines.
    if (ctx != nullptr && list != nullptr)
        list->_Invalidate(PLVLISTUPDATE_RELINK, 1u << (_GetCtrlCh() & 31), ctx);
}

void CPlvCtrl::_InvalidatePlacement(CPlvCtrl*, int, CPlvList* list)
{
    if (!_PropagationRequired(list))
        return;
    // A column definition whose section shows on an earlier page through a shape object
    // anchored beside it lays the pages out again from there.
    CPlvListPos position;
    // For example, if the column definition has index 5 but its section already shows on page 2,
    // the columns are invalidated from 2 and the method is done. With no index found, or no
    // earlier page, the ordinary invalidation at the anchor below applies.
    if (_GetCtrlCh() == KWZ_CH_COLDEF && position._SetCtrlPos(this)) {
        CPlvList* anchor = position._GetList();
        const int32_t index = anchor->_FindColDesIndex(position._GetPara(), position._GetPos(), false);
        const int page = index != -1 ? PlvGetLowestShownPage(this, position, index) : -1;
        if (page != -1 && page < index) {
            anchor->_InvalidateColDes(static_cast<uint32_t>(page), nullptr, true);
            return;
        }
    }
    _InvalidateAnchor(list, _GetCtrlCh() == kReservedCtrlCh);
}

void CPlvCtrl::_InvalidateAnchor(CPlvList* list, bool flag)
{
    CPlvListPos position;
    // A control that has no position in text has nothing to invalidate, so the call then does
    // nothing.
    if (position._SetCtrlPos(this))
        position._InvalidatePos(list, flag);
}

void CPlvCtrl::_Notify(CPlvNerve*, uint32_t, void*) {}

CPlvList* CPlvCtrl::_CalcPlacement(CPlvList*, int, IPlvMarkerCore*, int*, int64_t*, int64_t*)
{
    return nullptr;
}

CPlvNerve* CPlvCtrl::_CalcPlacementAt(CPlvNerve*, IPlvMarkerCore*, int64_t*, int64_t*)
{
    return nullptr;
}

int CPlvCtrl::_GetPlacementIndex(const CPlvListPos&, IPlvMarkerCore*)
{
    return -1;
}

int CPlvCtrl::_GetPlacementIndexAt(const CPlvNervePos&, IPlvMarkerCore*)
{
    return -1;
}

void CPlvCtrl::_SaveSnapshot(CKwzArchive&, CKwzParameterSet&) {}

void CPlvCtrl::_RestoreSnapshot(CKwzArchive&, CKwzParameterSet&) {}

void CPlvCtrl::_SaveShapeSnapshot(CKwzArchive&, CKwzParameterSet&) {}

void CPlvCtrl::_RestoreShapeSnapshot(CKwzArchive&) {}

const wchar_t* CPlvCtrl::_GetText()
{
    return nullptr;
}

bool CPlvCtrl::_SetText(const wchar_t*)
{
    return false;
}

uint32_t CPlvCtrl::_GetArchiveID() const
{
    return _GetCtrlID();
}

bool CPlvCtrl::_AddMenuItems(int32_t menuKind, IPlvMenuBuilder* builder)
{
    if (builder == nullptr)
        return false;
    wchar_t desc[kMenuTextSize] = {};
    GetUserDesc(desc);
    wchar_t caption[kMenuTextSize] = {};
    if (desc[0] != L'\0') {
        wchar_t format[kMenuTextSize] = {};
        // The format comes from the string resources, with the English text as the fallback. A
        // control without a description skips this and still gets its menu entry, with an empty
        // caption.
        const bool loaded = PlvLoadString("engine", "ENGINE_IDS_FIELD_MODIFY_FORMAT", format, kMenuTextSize);
        const std::wstring text =
            CommonMain::Util::StringUtil::ReplaceStringArg(loaded ? format : L"Modify %s(&M)...", desc);
        CommonMain::Util::StringUtil::UniStrToHexStr(text.c_str(), caption, kMenuTextSize);
    }
    builder->AddMenuItem(menuKind, -1, PLVCTRL_CMD_MODIFY, caption, 1, 0);
    return true;
}

uint32_t CPlvCtrl::_GetItemID() const
{
    return 0;
}

void CPlvCtrl::_SetItemID(uint32_t) {}

uint32_t CPlvCtrl::_GetCtrlSerial() const
{
    return m_serial;
}

void CPlvCtrl::_SetCtrlSerial(uint32_t serial)
{
    m_serial = serial;
}

int CPlvCtrl::_GetBaseLineRatio(const CPlvCharShape*)
{
    return -1;
}

void CPlvCtrl::_UpdateAnchorLink()
{
    // The condition also declares the list, so an unanchored control skips the update.
    if (CPlvList* list = _GetAnchorList())
        list->_UpdateLink();
}

bool CPlvCtrl::_EnsurePropertySet()
{
    // An empty wrapper means that no set exists. Writers call this first and give up on false,
    // with last error 2 telling that the creation failed.
    if (!m_properties.IsEmpty())
        return true;
    IKwzParameterSet* set = KwzCreateParameterSet(PLVSET_CTRL_PROPERTY);
    if (set == nullptr) {
        _IntSetLastError(kErrorCreate);
        return false;
    }
    m_properties = set;
    return true;
}

void CPlvCtrl::_RemovePropertyItem(uint32_t id)
{
    if (m_properties.IsEmpty())
        return;
    m_properties.RemoveItem(id);
    // Dropping the emptied set brings the control back to the state of never having had
    // properties, so both archive forms write nothing for it.
    if (m_properties.GetItemCount() == 0)
        m_properties = CKwzParameterSet();
}

const wchar_t* CPlvCtrl::_GetNestedString(uint32_t setID, uint32_t item) const
{
    CKwzParameterSet nested;
    if (m_properties.IsEmpty() || !m_properties.GetItemSet(setID, nested))
        return nullptr;
    return nested.GetString(item);
}

bool CPlvCtrl::_SetNestedString(uint32_t setID, uint32_t item, const wchar_t* text)
{
    // Clearing removes the whole nested set with any other items in it, not just the one string.
    if (text == nullptr || text[0] == L'\0') {
        _RemovePropertyItem(setID);
        return true;
    }
    if (!_EnsurePropertySet())
        return false;
    CKwzParameterSet nested;
    // The same number serves as the item's id in the own set and as the id of the nested set,
    // which is what lets _GetNestedString and the removal above find it by setID alone.
    if (!m_properties.CreateItemSet(setID, setID, nested))
        return false;
    return nested.SetString(item, text);
}
