/*
 * Binds a marker to a sign of its sheet's sign manager and shows that sign's picture. m_sign names
 * the sign, and _AttachSign moves the sign's reference count along with it; _Clone counts the
 * copy, while _ReleaseCtrl and _Reset give a reference back. A property set names either a sign or
 * a picture, for which _SignForImage finds or makes a sign. Both stored forms end in
 * _CompleteLoad, which binds without counting. Drawing uses the mapping record made in the
 * constructor.
 */
#include "engine/model/sign/CPlvIconMarker.h"

#include <algorithm>
#include <cwchar>
#include <new>
#include <string>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/sign/PlvItemSigns.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/ctrl/PlvXMLParentScope.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/PlvBinDataManagerSlot.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
constexpr uint32_t kInvalidMap = 0x100;
// The marker's diagram: a picture frame.
constexpr uint32_t kDiagramKind = 401;
constexpr uint32_t kDiagramFlags = 0x10202;
// A keyword naming a new sign is taken from the first 1024 characters of the text, up
// to the first ";" or ",", and cut to 60 characters.
constexpr size_t kKeywordSource = 1024;
constexpr size_t kKeywordLength = 60;
constexpr uint16_t kTypeUInt32 = 9;
// The picture exists only as binary data.
constexpr const wchar_t* kDataOnlyPath = L"...";

// The step through CPlvSomaComponent fixes the path from marker to CPlvCtrl, and _Clone casts back
// along the same path. A failed allocation gives null.
CPlvCtrl* MakeIconMarker(const PLVCTRLINFO*)
{
    auto* marker = new (std::nothrow) CPlvIconMarker;
    return marker != nullptr ? static_cast<CPlvSomaComponent*>(marker) : nullptr;
}

// The name of a new sign: the first token of the text, else the engine's default name.
std::wstring NewSignName(const wchar_t* text)
{
    std::wstring source(text != nullptr ? text : L"");
    source.resize(std::min(source.size(), kKeywordSource));
    // Leading separators are skipped, so ";;star,red" gives "star". Text that is empty or made of
    // separators alone leaves the token empty and leads to the default name.
    const size_t begin = source.find_first_not_of(L";,");
    std::wstring token;
    // If no separator follows, npos - begin is still longer than the rest of the text, and substr
    // stops at its end.
    if (begin != std::wstring::npos)
        token = source.substr(begin, source.find_first_of(L";,", begin) - begin);
    token.resize(std::min(token.size(), kKeywordLength));
    if (!token.empty())
        return token;
    wchar_t name[PLVSIGN_TEXT_SIZE] = {};
    PlvLoadString("engine", "ENGINE_IDS_MARKER_NEW_NAME", name, static_cast<int>(PLVSIGN_TEXT_SIZE));
    return name;
}
}  // namespace

const PLVCTRLINFO* CPlvIconMarker::_ClassInfo()
{
    static const PLVCTRLINFO info = PlvMakeCtrlInfo(PLVCTRLID_ICONMARKER, MakeIconMarker);
    return &info;
}

CPlvIconMarker::CPlvIconMarker()
{
    _CreateMappingData();
}

CPlvIconMarker::~CPlvIconMarker() = default;

// ---- Binding a sign -----------------------------------------------------------------------------

bool CPlvIconMarker::_AttachSign(const _GUID& sign, bool addReference)
{
    IPlvSignManager* signs = PlvSignsOf(PlvSheetOfItem(*this));
    IPlvBinDataManager* data = PlvGetBinDataManager();
    IPlvSignItem* next = signs != nullptr && data != nullptr ? signs->FindItem(sign) : nullptr;
    if (next == nullptr)
        return false;
    // The picture is bound first: a sign whose picture cannot be had leaves the marker
    // and both reference counts as they were.
    uint32_t id = next->GetBinID();
    // Marks an id that came from AddResource in this call. That reference is released again after
    // the picture is set, while an id the sign already had is not released here.
    bool obtained = false;
    // A sign marked as data only has no file to load, so without an id it falls through to the
    // failure below.
    if (next->_GetImagePath().Compare(kDataOnlyPath) != 0 && id == 0) {
        id = data->AddResource(sign, next->_GetImagePath());
        obtained = true;
    }
    if (id == 0)
        return false;
    if (obtained) {
        wchar_t path[PLVBINDATA_PATH_SIZE] = {};
        data->GetFile(id, path);
    }
    _SetPictureBinData(data, id);
    if (obtained)
        data->ReleaseData(id);
    // The counts move last, when nothing can fail any more. If the sheet has no sign under the old
    // id, there is nothing to release.
    if (IPlvSignItem* previous = signs->FindItem(m_sign))
        previous->_ReleaseRefer();
    if (addReference)
        next->_AddRefer();
    m_sign = sign;
    return true;
}

// Finds the sign manager through the given nerve's sheet and passes mode on to it. The answer is
// false just for a null nerve; a sheet without a sign manager still gives true.
bool CPlvIconMarker::_RefSigns(CPlvNerve* nerve, int mode)
{
    if (nerve == nullptr)
        return false;
    if (IPlvSignManager* signs = PlvSignsOf(PlvSheetOfNerve(nerve)))
        signs->_ReferSign(m_sign, mode);
    return true;
}

// ---- Life cycle ---------------------------------------------------------------------------------

bool CPlvIconMarker::_InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    return _InitCtrlWithDefaults(ctx, set);
}

int CPlvIconMarker::_SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    // The base class goes first, so the fixed square of PLVICONMARKER_SIZE set below stands over
    // any size it may have chosen.
    CPlvSoma::_SetDefault(ctx, set);
    _SetWidth(PLVICONMARKER_SIZE);
    _SetHeight(PLVICONMARKER_SIZE);
    const CKwzPoint origin(0, 0);
    _MoveToPoint(origin);
    _InitSize(PLVICONMARKER_SIZE, PLVICONMARKER_SIZE);
    _ClearRenderCache();
    _SetTranslateFactor(origin);
    return 0;
}

void CPlvIconMarker::_ReleaseCtrl(CPlvRootNerveCtx* ctx)
{
    IPlvSignManager* signs = ctx != nullptr ? PlvSignsOf(ctx->_GetSheet()) : nullptr;
    // The reference is given back before the base class releases its part, and just if the manager
    // still knows the sign.
    if (signs != nullptr && signs->FindItem(m_sign) != nullptr)
        _RefSigns(ctx->_GetRootNerve(), PLVSIGNREF_RELEASE);
    CPlvSoma::_ReleaseCtrl(ctx);
}

void CPlvIconMarker::_Reset(CPlvRootNerveCtx* ctx)
{
    // Without a context there is no nerve to reach the sign manager through, so the count stays as
    // it is.
    if (ctx != nullptr)
        _RefSigns(ctx->_GetRootNerve(), PLVSIGNREF_RELEASE);
    CPlvSoma::_Reset(ctx);
}

// Copies the marker into the sheet of ctx and counts one more use of the sign there. Within one
// sign manager that is a plain extra reference. Between two managers the sign itself is first
// copied into the target's general icon group, unless the target already has one with the same id.
// If either manager is missing, the copy keeps the id uncounted.
CPlvCtrl* CPlvIconMarker::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvSoma::_Clone(ctx);
    if (ctrl == nullptr)
        return nullptr;
    auto* copy = static_cast<CPlvIconMarker*>(static_cast<CPlvSomaComponent*>(ctrl));
    IPlvSheetMap* target = ctx != nullptr ? ctx->_GetSheet() : nullptr;
    IPlvSignManager* from = PlvSignsOf(PlvSheetOfItem(*this));
    IPlvSignManager* to = PlvSignsOf(target);
    if (from != nullptr && to != nullptr && from != to) {
        IPlvSignGroup* group = from->_FindSignGroup(m_sign, nullptr, false);
        IPlvSignItem* source = group != nullptr ? group->FindItem(m_sign) : nullptr;
        if (source != nullptr && to->FindItem(m_sign) == nullptr) {
            const CPlvSheetSignHandler handler(target);
            if (handler._Get() != nullptr)
                handler._Get()->CopySignItem(to->_GetGeneralIconGroup(), source);
        }
        // The sign is looked up again because the result of the copying is not tested; if it did
        // not arrive in the target, nothing is counted.
        if (source != nullptr)
            if (IPlvSignItem* copied = to->FindItem(m_sign))
                copied->_AddRefer();
    } else if (from != nullptr && from == to) {
        if (IPlvSignItem* sign = from->FindItem(m_sign))
            sign->_AddRefer();
    }
    // Set directly, since any reference for the copy was counted above and _AttachSign would add a
    // second one.
    copy->m_sign = m_sign;
    return copy;
}

// ---- Properties ---------------------------------------------------------------------------------

bool CPlvIconMarker::_SetProperty(CKwzParameterSet& set)
{
    const _GUID sign = set.GetGUID(PLVICONMARKER_ITEM_SIGN);
    // A different, non-null id binds at once. If that fails, the set is refused before the base
    // class sees it.
    if (sign != m_sign && sign != _GUID{}) {
        if (!_AttachSign(sign, true))
            return false;
        _InvalidateTopic(kInvalidMap);
    }
    if (set.ItemExist(PLVICONMARKER_ITEM_SIGN))
        m_sign = sign;
    // A named sign takes precedence: the picture is considered just when the sign id is null.
    if (set.ItemExist(PLVICONMARKER_ITEM_IMAGE) && sign == _GUID{} && !_ApplyImage(set))
        return false;
    return CPlvSoma::_SetProperty(set);
}

// Binds the marker to a sign that shows the set's picture. A picture id of 0 changes nothing and
// counts as success. The sign manager and its general group are checked here because _SignForImage
// uses both without testing them.
bool CPlvIconMarker::_ApplyImage(CKwzParameterSet& set)
{
    const uint32_t id = set.GetBinData(PLVICONMARKER_ITEM_IMAGE);
    if (id == 0)
        return true;
    IPlvSignManager* signs = PlvSignsOf(PlvSheetOfItem(*this));
    IPlvSignGroup* general = signs != nullptr ? signs->_GetGeneralIconGroup() : nullptr;
    if (PlvGetBinDataManager() == nullptr || _GetParentNeuron() == nullptr || general == nullptr)
        return false;
    _GUID made{};
    const _GUID sign = _SignForImage(set, id, &made);
    if (sign == _GUID{})
        return false;
    if (_AttachSign(sign, true))
        return true;
    // made is non-null just when _SignForImage created a sign. If that sign could not be bound it
    // is removed again, whereas a sign that was found in the group is left alone.
    if (made != _GUID{}) {
        signs->_RemoveUnusedSign(*general->GetGUID(), made);
        signs->_SetDirty(true);
    }
    return false;
}

// Looks first for a sign of the general group with this binary id, so giving the same id again
// reuses one sign. Otherwise the sheet's handler inserts a new one, named after the keyword item.
// *made is written just for a new sign, and a null id as the answer means failure.
_GUID CPlvIconMarker::_SignForImage(CKwzParameterSet& set, uint32_t id, _GUID* made)
{
    IPlvSheetMap* sheet = PlvSheetOfItem(*this);
    IPlvSignGroup* general = PlvSignsOf(sheet)->_GetGeneralIconGroup();
    if (IPlvSignItem* found = general->_FindSignItemByBinID(id))
        return *found->GetGUID();
    IPlvSignManagerHandler* handler = PlvSignHandlerOf(sheet);
    CKwzParameterSet properties(KwzCreateParameterSet(PLVSET_SIGN), false);
    if (handler == nullptr || properties.IsEmpty())
        return _GUID{};
    const std::wstring name = NewSignName(set.GetString(PLVICONMARKER_ITEM_KEYWORD));
    // The set goes in with a null id; the id used from here on is read back from the inserted
    // sign.
    properties.SetGUID(PLVSIGN_ITEM_GUID, _GUID{});
    properties.SetUInt(PLVSIGN_ITEM_TYPE, kTypeUInt32, general->GetType());
    properties.SetString(PLVSIGN_ITEM_TEXT, name.c_str());
    properties.SetBinData(PLVSIGN_ITEM_IMAGE, id, PlvGetBinDataManager());
    IPlvSignItem* sign = handler->InsertSignItem(general, properties.GetInterface());
    if (sign == nullptr)
        return _GUID{};
    *made = *sign->GetGUID();
    return *made;
}

bool CPlvIconMarker::_GetProperty(CKwzParameterSet& set)
{
    set.SetGUID(PLVICONMARKER_ITEM_SIGN, m_sign);
    IPlvSignManager* signs = PlvSignsOf(PlvSheetOfItem(*this));
    // If the manager does not know the sign, the set gets the sign id without picture or keyword.
    if (IPlvSignItem* sign = signs != nullptr ? signs->FindItem(m_sign) : nullptr) {
        const CKwzStringW& path = sign->_GetImagePath();
        // A sign with an empty path or the data-only mark is written with picture id 0, even if it
        // holds an id.
        const bool stored = !path.IsEmpty() && path.Compare(kDataOnlyPath) != 0;
        set.SetBinData(PLVICONMARKER_ITEM_IMAGE, stored ? sign->GetBinID() : 0, PlvGetBinDataManager());
        set.SetString(PLVICONMARKER_ITEM_KEYWORD, sign->GetKeyword());
    }
    return CPlvSoma::_GetProperty(set);
}

// ---- Stored forms -------------------------------------------------------------------------------

void CPlvIconMarker::_CompleteLoad(const _GUID& read)
{
    // Loading binds without adding a reference, unlike _SetProperty. A null id, the id already
    // held or a sign that cannot be bound leaves m_sign as it was; the size flag is cleared in
    // each case.
    if (read != m_sign && read != _GUID{} && _AttachSign(read, false)) {
        _InvalidateTopic(kInvalidMap);
        _SetHasInvalidPlacement(true);
    }
    _SetHasSize(false);
}

void CPlvIconMarker::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvSoma::_Archive(block, header);
    // The header pass carries no marker record, so it ends after the base class's part.
    if (header || !_BeginKindRecord(block, PLVICONMARKER_RECORD))
        return;
    if (block.IsStoring()) {
        block._WriteGUID(m_sign);
        _EndKindRecord(block);
        return;
    }
    const _GUID read = block._ReadGUID();
    // The record is closed before the sign is bound, so a failed binding cannot disturb where
    // reading goes on.
    _EndKindRecord(block);
    _CompleteLoad(read);
}

void CPlvIconMarker::_XMLArchive(CKwzXMLBlock& block)
{
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element = _NewKindElement(block, L"m:iconMarker");
        if (!element)
            return;
        {
            // The inner braces limit the parent scope to the base class's part; the id is then set
            // on the element itself, and the finished element is appended last.
            PlvXMLParentScope inside(block, element);
            CPlvSoma::_XMLArchive(block);
        }
        block.SetAttributeUUID(element, L"m:uuid", m_sign);
        _AppendKindElement(block, element);
        return;
    }
    // Without a marker element the id stays null and the base class reads nothing, so
    // _CompleteLoad does no more than clear the size flag.
    _GUID read{};
    if (CKwzComPtr<IKWZXMLElement> element = _FindKindElement(block, L"m:iconMarker")) {
        {
            PlvXMLParentScope inside(block, element);
            CPlvSoma::_XMLArchive(block);
        }
        block.GetAttributeUUID(element, L"m:uuid", read);
    }
    _CompleteLoad(read);
}

// ---- Layout and drawing -------------------------------------------------------------------------

bool CPlvIconMarker::_Layout(CPlvSomaPlacement*, int32_t, int32_t, CKwzSize* size, bool, void*)
{
    // The marker is resized to the size passed in, and the caller gets back the box that resulted,
    // which is measured afresh and not assumed equal to the request.
    _ResizeTo(*size);
    const CKwzRect box = _GetRect(0);
    *size = CKwzSize(box.Width(), box.Height());
    _SetHasInvalidPlacement(false);
    _SetHasInvalidSize(false);
    return true;
}

// Runs once, from the constructor. m_mappingData owns the record, which is initialised with the
// address of m_diagrams and so belongs to this one marker.
void CPlvIconMarker::_CreateMappingData()
{
    auto record = std::make_unique<PLVMAPPINGDATA>();
    PLVMAPPINGDATA::MappingDataInit(record.get(), &m_diagrams, 0, 0, 0);
    m_mappingData.push_back(std::move(record));
}

void CPlvIconMarker::_CreateDiagram(IPresentCanvas* canvas, int view)
{
    _CreateItemDiagram(canvas, view, kDiagramKind, kDiagramFlags);
}

bool CPlvIconMarker::_UpdateDiagram(IPresentCanvas* canvas, int view)
{
    // Sketches at the marker's present width and height, so a resize shows at the next update.
    return _SketchItem(canvas, view, _GetWidth(), _GetHeight(), nullptr, 0);
}
