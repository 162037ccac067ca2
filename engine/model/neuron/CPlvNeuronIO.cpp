// The stored forms of a topic inside the branch frame: the header record with its items'
// control ids and its GUID, the body record of its own fields, then each item's header
// and body records; and the "m:topic" element with its attributes, "m:layout",
// "m:pictureLayout" and one element per item. Also the ids a topic reports before a save.
#include "engine/model/neuron/CPlvNeuron.h"

#include <algorithm>
#include <vector>

#include "drawing/IPresentShape.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/files/IPlvNativeFile.h"
#include "engine/model/nerve/CPlvDocumentCtx.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/PlvMasterTokens.h"
#include "engine/model/shape/PlvStoredShapeID.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CPlvPara.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {

// _ReadMainSoma and _ReadItem return one of these two codes, or 0 on success. The code travels up
// to _ArchiveHeader or _ReadXML, which hands it to KwzRaiseError after the reading has stopped.
constexpr uint32_t kErrorCreate = 2;
constexpr uint32_t kErrorBadData = 6;

// Files older than this keep no internal zone for rounded rectangles.
constexpr uint32_t kZoneFileVersion = 0x10000030;
constexpr uint32_t kCatalogRoundRectangle = 2;
constexpr int32_t kMaxSpacing = 2834600;
// The largest value an int32_t holds. The zone is kept in wider fields, but _WriteXMLLayout casts
// it to int32_t, so a zone read within this limit can be written back unchanged.
constexpr int32_t kMaxZone = 0x7FFFFFFF;
// The bytes of record 75 without the master info, which only transfers carry.
constexpr int64_t kBodySize = 108;

// Value 0 is a real entry here and in the growth sides below, so the closing entry can be told
// apart by its null name only, not by its value.
const tagENUMLIST kKinds[] = {{0, L"Topic"}, {1, L"Floating"}, {2, L"Callout"}, {0, nullptr}};
const tagENUMLIST kGrowthSides[] = {
    {255, L"None"},    {0, L"SplitHorz"}, {1, L"Left"}, {2, L"Right"},
    {3, L"SplitVert"}, {4, L"Up"},        {5, L"Down"}, {0, nullptr},
};
// The topic and the fourteen item kinds, by the names of their elements.
const tagENUMLIST kElementKinds[] = {
    {PLVCTRLID_NEURON, L"Topic"},
    {PLVCTRLID_TEXTBOX, L"TextBox"},
    {PLVCTRLID_PICTURE, L"Picture"},
    {PLVCTRLID_ICONMARKER, L"IconMarker"},
    {PLVCTRLID_TEXTMARKER, L"TextMarker"},
    {PLVCTRLID_RESOURCE, L"Resource"},
    {PLVCTRLID_NOTE, L"Note"},
    {PLVCTRLID_LABEL, L"Label"},
    {PLVCTRLID_HYPERLINK, L"Hyperlink"},
    {PLVCTRLID_BOOKMARK, L"Bookmark"},
    {PLVCTRLID_COMMENT, L"Comment"},
    {PLVCTRLID_ATTACHMENT, L"Attachment"},
    {PLVCTRLID_RELATIONSHIP, L"Relationship"},
    {PLVCTRLID_CALLOUT, L"Callout"},
    {PLVCTRLID_BOUNDARY, L"Boundary"},
    {0, nullptr},
};

// These names are used by both the writing and the reading code. A changed spelling would make
// elements and attributes of existing documents go unfound.
constexpr wchar_t kUUID[] = L"m:uuid";
constexpr wchar_t kElementCtrl[] = L"m:elementCtrl";
constexpr wchar_t kSubElement[] = L"m:subElement";
constexpr wchar_t kMainElement[] = L"m:mainElement";
constexpr wchar_t kLayout[] = L"m:layout";
constexpr wchar_t kPictureLayout[] = L"m:pictureLayout";

// The document run a block belongs to; null for a copy inside the process.
template <class Block>
const CPlvDocumentCtx* DocumentOf(Block& block)
{
    // The block classes do not expose the document run in their own type, so it is looked up at
    // run time. The cast gives null when the object behind the block is not part of a document
    // run.
    return dynamic_cast<const CPlvDocumentCtx*>(&block);
}

template <class Block>
IPlvNativeFile* MainCtxOf(Block& block)
{
    const CPlvDocumentCtx* document = DocumentOf(block);
    // Null has two sources: no document run, or a run without a main context. Callers treat both
    // alike.
    return document != nullptr ? document->_GetMainCtx() : nullptr;
}

// A transfer inside the process (the clipboard's binary form, undo, copies) keeps what a
// file load recomputes: a block without a document counts as one.
template <class Block>
bool IsClipboardTransfer(Block& block)
{
    IPlvNativeFile* file = MainCtxOf(block);
    return file == nullptr || file->_IsClipboard();
}

template <class Block>
uint32_t FileVersionOf(Block& block)
{
    IPlvNativeFile* file = MainCtxOf(block);
    // Without a file the threshold version itself is returned. It is not below the threshold, so
    // the step for older files in _OnLoaded stays off.
    return file != nullptr ? file->GetFileVersion() : kZoneFileVersion;
}

// Only the fourteen item kinds may stand on a topic; anything else a file names is bad
// data, however it is registered.
bool IsItemKind(uint32_t ctrlID)
{
    // The table also names the topic itself, which the lookup alone would accept. The first test
    // keeps a file from listing a topic as an item of a topic.
    return ctrlID != PLVCTRLID_NEURON && CKwzXMLBlock::_GetEnumListItemToken(kElementKinds, ctrlID) != nullptr;
}

void DestroyItem(CPlvSomaComponent* item)
{
    // The control is released while the item still exists; after the delete there would be nothing
    // left to release it through.
    item->_ReleaseCtrl(nullptr);
    delete item;
}

// The numbering id a file names; "none" or an unknown id leaves the topic unnumbered.
uint32_t LiveOutlineShapeID(IKwzShapeMapperCtx* mapper, uint32_t stored)
{
    const uint32_t id = KwzFromFileID(mapper, KWZ_IDMAP_NUMBERING, stored);
    // A mapped id that does not fit in 16 bits becomes 0, the value for an unnumbered topic.
    return id > 0xFFFF ? 0 : id;
}

}  // namespace

// ---- Catalogue and spacing ----------------------------------------------------------------------

bool CPlvNeuron::_IsValidNeuronCatalog(uint32_t catalog) const
{
    // A catalogue above the drawn ones (10) suits no topic.
    if (catalog > PLVNEURON_MAX_CATALOG)
        return false;
    const bool callout = _GetKindNeuron() == PLVNEURON_KIND_CALLOUT;
    // The catalogues are split in two ranges at PLVNEURON_MAX_PLAIN_CATALOG: callouts must lie
    // above it, the other kinds at or below it. The same number is therefore valid for one kind
    // and invalid for another, and the answer changes when the kind does.
    return callout ? catalog > PLVNEURON_MAX_PLAIN_CATALOG : catalog <= PLVNEURON_MAX_PLAIN_CATALOG;
}

// Replaces an unsuitable catalogue by the first one of the callout range for a callout, or by 1
// for other kinds. The kind has to be set before this runs, or the check is made against the wrong
// range.
void CPlvNeuron::_ValidateNeuronCatalog()
{
    if (!_IsValidNeuronCatalog(m_catalog))
        m_catalog = _GetKindNeuron() == PLVNEURON_KIND_CALLOUT ? PLVNEURON_MAX_PLAIN_CATALOG + 1 : 1;
}

void CPlvNeuron::_ClampSpacing()
{
    // Stored spacings outside the range are pulled to its nearest end: -50 becomes 0 and 3000000
    // becomes 2834600.
    m_spacingToParent = std::clamp(m_spacingToParent, 0, kMaxSpacing);
    m_spacingSiblings = std::clamp(m_spacingSiblings, 0, kMaxSpacing);
}

// ---- Items while reading -------------------------------------------------------------------------

void CPlvNeuron::_DiscardItemsForReading()
{
    // The topic owns its items, so a read into a topic that already has some must delete them
    // first. Pointers to the old items taken before the read are dead afterwards.
    for (CPlvSomaComponent* item : m_somas) {
        if (item != nullptr)
            DestroyItem(item);
    }
    m_somas.clear();
    if (m_mainSoma != nullptr) {
        DestroyItem(m_mainSoma);
        // The pointer is cleared because a record without a main item creates no new one, and the
        // later steps test this field for null.
        m_mainSoma = nullptr;
    }
    _SetSomaMaskDirty(true);
}

uint32_t CPlvNeuron::_ReadMainSoma(bool present)
{
    // A missing main item is legal and counts as success; only a failed creation is an error.
    if (!present || _CreateMainSoma() != nullptr)
        return 0;
    return kErrorCreate;
}

uint32_t CPlvNeuron::_ReadItem(uint32_t ctrlID)
{
    // The kind is checked before the registry lookup, so a registered control that is not an item
    // kind ends as bad data, while an allowed kind that cannot be made ends as a creation error.
    if (!IsItemKind(ctrlID))
        return kErrorBadData;
    const PLVCTRLINFO* info = PLVCTRLINFO::_Lookup(ctrlID);
    CPlvSomaComponent* item = info != nullptr ? _CreateSoma(info) : nullptr;
    if (item == nullptr)
        return kErrorCreate;
    // From here the topic owns the item. The list keeps the order of the file, which later matches
    // each item to its own record or element.
    m_somas.push_back(item);
    _SetSomaMaskDirty(true);
    return 0;
}

// ---- Binary form ----------------------------------------------------------------------------------

void CPlvNeuron::_ArchiveInstID(CKwzArchive& archive)
{
    if (archive.IsStoring()) {
        archive << m_instUUID;
        return;
    }
    _GUID guid{};
    // Reading goes through a local and _SetInstUUID rather than straight into the field, so the
    // setter sees the new id. The XML form does the same.
    archive >> guid;
    _SetInstUUID(guid);
}

void CPlvNeuron::_Archive(CKwzDataBlock& block, bool header)
{
    // This form drops the success flag. Callers that need to know whether a read failed have to
    // call _ArchiveNeuron.
    _ArchiveNeuron(block, header);
}

bool CPlvNeuron::_ArchiveNeuron(CKwzDataBlock& block, bool header)
{
    return header ? _ArchiveHeader(block) : _ArchiveBody(block);
}

// Handles the contents of a header record that the caller has already opened. After the base part
// come a 16-bit flag for the main item, its 32-bit control id or 0, a 16-bit count, one 32-bit id
// per further item, and the GUID. Reading creates empty items from the ids; their contents follow
// in _ArchiveBody, so the header has to be read first.
bool CPlvNeuron::_ArchiveHeader(CKwzDataBlock& block)
{
    CPlvSomaComponent::_Archive(block, true);
    if (block.IsStoring()) {
        block << static_cast<uint16_t>(m_mainSoma != nullptr ? 1 : 0);
        block << (m_mainSoma != nullptr ? m_mainSoma->_GetCtrlID() : 0u);
        const std::vector<CPlvSomaComponent*> items = _GetSavedSomas();
        // _GetSavedSomas puts the main item in front when there is one, and it has already been
        // written above. With a main item and three others the list holds 4, first is 1, the count
        // written is 3 and the loop starts at index 1.
        const std::size_t first = m_mainSoma != nullptr ? 1 : 0;
        block << static_cast<uint16_t>(items.size() - first);
        for (std::size_t i = first; i < items.size(); ++i)
            block << items[i]->_GetCtrlID();
        _ArchiveInstID(block);
        return true;
    }
    // Old items go before the first id is read, so that the list ends up holding just the items of
    // this record, in its order.
    _DiscardItemsForReading();
    uint16_t hasMain = 0;
    uint32_t mainID = 0;
    block >> hasMain >> mainID;
    // The stored kind is not used: a topic's title is always a text box.
    uint32_t error = _ReadMainSoma(hasMain != 0);
    uint16_t count = 0;
    block >> count;
    // The first failure ends the loop, leaving the remaining ids unread. Items made before it stay
    // in m_somas.
    for (uint16_t i = 0; i < count && error == 0; ++i) {
        uint32_t ctrlID = 0;
        block >> ctrlID;
        error = _ReadItem(ctrlID);
    }
    if (error != 0) {
        // The rest of the record is skipped before the load fails.
        block.EndRecord();
        return KwzRaiseError(error);
    }
    _ArchiveInstID(block);
    return true;
}

// Stores or loads the topic's own fields and then, for each saved item, a header record and the
// item's body. When reading, the items must already exist from _ArchiveHeader. Each IncLevel is
// matched by a DecLevel on the error paths too, before the error is raised, so the block leaves at
// the level it came in with.
bool CPlvNeuron::_ArchiveBody(CKwzDataBlock& block)
{
    CPlvSomaComponent::_Archive(block, false);
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    block.IncLevel();
    if (block.IsStoring()) {
        block.BeginRecord(PLVNEURON_RECORD_BODY);
        _WriteBodyFields(block, mapper);
        block.EndRecord();
        block.DecLevel();
        // The topic is counted before its items are written, as in the XML form.
        _CountSaved(DocumentOf(block));
    } else {
        // The smallest record accepted: 108 bytes, or 112 for a transfer, which adds four bytes of
        // master info. The size is checked before a single field is read, so a short record
        // changes none of the fields in it. A longer record passes, and its extra bytes are left
        // unread.
        const int64_t size = kBodySize + (IsClipboardTransfer(block) ? 4 : 0);
        if (block.ReadRecord(PLVNEURON_RECORD_BODY) != PLVNEURON_RECORD_BODY || block._GetRemainRecordSize() < size) {
            block.EndRecord();
            block.DecLevel();
            return KwzRaiseError(kErrorBadData);
        }
        _ReadBodyFields(block, mapper);
        block.EndRecord();
        block.DecLevel();
    }
    // Reader and writer walk the list built by the same function that gave the header its count.
    // The first record therefore meets the first item, the second the second, and so on; a filter
    // applied on one side alone would shift them.
    for (CPlvSomaComponent* item : _GetSavedSomas()) {
        block.IncLevel();
        if (block.IsStoring()) {
            block.BeginRecord(PLVNEURON_RECORD_ITEM);
            item->_Archive(block, true);
            block.EndRecord();
        } else if (block.ReadRecord(PLVNEURON_RECORD_ITEM) != PLVNEURON_RECORD_ITEM) {
            block.DecLevel();
            return KwzRaiseError(kErrorBadData);
        } else {
            item->_Archive(block, true);
            block.EndRecord();
        }
        block.DecLevel();
        // The item's body runs at the same level as its header record. An item's own _Archive may
        // go deeper from there.
        block.IncLevel();
        item->_Archive(block, false);
        block.DecLevel();
    }
    // Runs after the items have their contents, and for file loads alone. A transfer skips it and
    // so keeps the master info it carried, which _OnLoaded would overwrite.
    if (!block.IsStoring() && !IsClipboardTransfer(block))
        _OnLoaded(FileVersionOf(block));
    return true;
}

// The record has no field names: position and width are the format. A change here needs the same
// change in _ReadBodyFields, and a change of the total length needs a new kBodySize.
void CPlvNeuron::_WriteBodyFields(CKwzDataBlock& block, IKwzShapeMapperCtx* mapper)
{
    block << m_catalog << m_fiberCatalog;
    block << PlvStoredShapeID(mapper, m_presentShapeIDs[PLVNEURON_SHAPE_TOPIC]);
    block << PlvStoredShapeID(mapper, m_presentShapeIDs[PLVNEURON_SHAPE_FIBER]);
    block << m_width << m_height;
    for (int32_t margin : m_insideMargins)
        block << margin;
    block << m_vertLocalOffset << m_horzLocalOffset << m_spacingToParent << m_spacingSiblings;
    block << m_growthDir << m_pictureWrap << m_pictureHorzAlign << m_pictureVertAlign << m_attributes;
    // The numbering id takes 16 bits in this record, and the reader takes back 16 bits. The XML
    // form writes the mapped id without this cut.
    block << static_cast<uint16_t>(KwzToFileID(mapper, KWZ_IDMAP_NUMBERING, m_outlineShapeID));
    block << m_outlineLevel;
    // The zone is stored as two 64-bit values, unlike the 32-bit lengths around it, and the reader
    // takes them through long long locals for that reason.
    block << static_cast<long long>(m_internalZoneSize.cx) << static_cast<long long>(m_internalZoneSize.cy);
    block << m_mappingGrowthSide;
    // The optional field stands in the middle of the record. Writer and reader must reach the same
    // answer here, or the rolled sizes and the wrap width after it would be read four bytes off.
    if (IsClipboardTransfer(block))
        block << m_masterInfo;
    block << m_rolledWidth << m_rolledHeight << m_unrolledWidth << m_unrolledHeight << m_textWrapWidth;
}

void CPlvNeuron::_ReadBodyFields(CKwzDataBlock& block, IKwzShapeMapperCtx* mapper)
{
    // Stored ids mean something only inside the file, so they wait in locals until _ApplyStoredIDs
    // maps them to live ones. The other fields go straight into the members.
    uint32_t storedShapes[2] = {};
    block >> m_catalog >> m_fiberCatalog >> storedShapes[0] >> storedShapes[1];
    block >> m_width >> m_height;
    for (int32_t& margin : m_insideMargins)
        block >> margin;
    block >> m_vertLocalOffset >> m_horzLocalOffset >> m_spacingToParent >> m_spacingSiblings;
    block >> m_growthDir >> m_pictureWrap >> m_pictureHorzAlign >> m_pictureVertAlign >> m_attributes;
    uint16_t outline = 0;
    block >> outline >> m_outlineLevel;
    long long zoneWidth = 0;
    long long zoneHeight = 0;
    block >> zoneWidth >> zoneHeight;
    m_internalZoneSize = CKwzSize(zoneWidth, zoneHeight);
    block >> m_mappingGrowthSide;
    if (IsClipboardTransfer(block))
        block >> m_masterInfo;
    block >> m_rolledWidth >> m_rolledHeight >> m_unrolledWidth >> m_unrolledHeight;
    // Needs the width and height read further up, because it may copy them.
    _FixRolledSize();
    block >> m_textWrapWidth;
    // A stored wrap width of 0 stands for no value and is replaced by the default.
    if (m_textWrapWidth == 0)
        m_textWrapWidth = PLVNEURON_DEFAULT_WRAP_WIDTH;
    _ApplyStoredIDs(mapper, outline, storedShapes);
}

// Both rolled lengths must be nonzero to count as stored. If either is 0 the four lengths are
// rebuilt together: a topic 5000 wide and 2000 high with rolled width 0 gets a rolled size of 5000
// by 2000, the fixed unrolled width, and an unrolled height of 2000. Stored unrolled lengths are
// overwritten in that case.
void CPlvNeuron::_FixRolledSize()
{
    if (m_rolledWidth != 0 && m_rolledHeight != 0)
        return;
    m_rolledWidth = m_width;
    m_rolledHeight = m_height;
    m_unrolledWidth = PLVNEURON_UNROLLED_WIDTH;
    m_unrolledHeight = m_height;
}

// The shared last step of both reading forms. It has to follow the reading of the kind, the
// catalogue and the spacings, since it checks the catalogue against the kind and limits the
// spacings to their range.
void CPlvNeuron::_ApplyStoredIDs(IKwzShapeMapperCtx* mapper, uint32_t outline, const uint32_t storedShapes[2])
{
    _SetOutlineShapeID(LiveOutlineShapeID(mapper, outline));
    _SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, PlvLiveShapeID(mapper, storedShapes[0]), false);
    _SetPresentShapeID(PLVNEURON_SHAPE_FIBER, PlvLiveShapeID(mapper, storedShapes[1]), false);
    _ValidateNeuronCatalog();
    _ClampSpacing();
}

void CPlvNeuron::_CountSaved(const CPlvDocumentCtx* document)
{
    // Only a document run counts; copies inside the process do not.
    IPlvSheetMap* sheet =
        document != nullptr && document->_GetMainCtx() != nullptr ? document->_GetCurrentSheet() : nullptr;
    if (sheet == nullptr)
        return;
    // Slot 0 counts topics of every kind. A floating topic or a callout is counted a second time
    // under its own kind number, so the slots overlap and their sum is not the number of topics.
    sheet->_CountSaved(0);
    const uint32_t kind = _GetKindNeuron();
    if (kind == PLVNEURON_KIND_FLOATING || kind == PLVNEURON_KIND_CALLOUT)
        sheet->_CountSaved(static_cast<int>(kind));
}

// Finishes a topic read from a file by resetting or recomputing what a transfer would have
// carried. Width, height, catalogue and zone must already be in place.
void CPlvNeuron::_OnLoaded(uint32_t fileVersion)
{
    m_masterInfo = 0xFFFFFFFF;
    // For a file of version 0x10000020, say, a rounded rectangle gets its whole width and height
    // as internal zone, and its main size and text are marked for recomputing. At 0x10000030 the
    // test fails and the stored zone stays.
    if (m_catalog == kCatalogRoundRectangle && fileVersion < kZoneFileVersion) {
        _SetInternalZoneSize(m_width, m_height);
        _SetInvalidFlags(PLVNEURON_INVALID_MAIN_SIZE | PLVNEURON_INVALID_MAIN_TEXT, false);
    }
    // A zone with either side 0 counts as not set, so the text rectangle is computed only when the
    // user's layout comes with a full zone.
    if (_GetUserDefinedLayout() && m_internalZoneSize.cx != 0 && m_internalZoneSize.cy != 0)
        m_rects[PLVNEURON_RECT_TEXTALIGN] = _CalcTextAlignBoundRect(0, true, PLVNEURON_SHEET_FLAGS);
    _InitSize(m_width, m_height, true);
    _SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
}

// The one definition of what gets saved and in which order: the main item first if there is one,
// then the others in list order, without empty entries and temporary notes. Header count, body
// records, XML elements and the id collection all rely on it, so they stay in step.
std::vector<CPlvSomaComponent*> CPlvNeuron::_GetSavedSomas() const
{
    std::vector<CPlvSomaComponent*> items;
    items.reserve(m_somas.size() + 1);
    if (m_mainSoma != nullptr)
        items.push_back(m_mainSoma);
    for (CPlvSomaComponent* item : m_somas) {
        if (item == nullptr)
            continue;
        CPlvSoma* soma = item->_GetSoma();
        // Only notes are tested for being temporary; other kinds are kept whatever their state. A
        // note without a soma is kept as well.
        if (item->_GetCtrlID() == PLVCTRLID_NOTE && soma != nullptr && soma->IsTemporary())
            continue;
        items.push_back(item);
    }
    return items;
}

// ---- XML form -----------------------------------------------------------------------------------

void CPlvNeuron::_XMLArchiveNeuronInstID(CKwzXMLBlock& block)
{
    IKWZXMLElement* element = block._GetParentElement();
    // Without a parent element there is nowhere to read from or write to, and the id stays as it
    // is.
    if (element == nullptr)
        return;
    if (block.IsStoring()) {
        block.SetAttributeUUID(element, kUUID, m_instUUID);
        return;
    }
    _GUID guid{};
    block.GetAttributeUUID(element, kUUID, guid);
    _SetInstUUID(guid);
}

void CPlvNeuron::_XMLArchive(CKwzXMLBlock& block)
{
    _XMLArchiveNeuron(block);
}

bool CPlvNeuron::_XMLArchiveNeuron(CKwzXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    // A missing parent is not reported as a failure: nothing is read or written and the result is
    // still true.
    if (parent == nullptr)
        return true;
    bool done = true;
    if (block.IsStoring())
        _WriteXML(block, parent);
    else
        done = _ReadXML(block, parent);
    // Items and the base class move the block's parent element while they work. Putting it back
    // lets the caller go on with the element it had set.
    block._SetParentElement(parent);
    return done;
}

// Writes the item kinds as a list of "m:elementCtrl" entries and, further down, the contents in
// holders of the same order. The reader needs that order, because a holder does not name its kind.
void CPlvNeuron::_WriteXML(CKwzXMLBlock& block, IKWZXMLElement* topic)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    const std::vector<CPlvSomaComponent*> saved = _GetSavedSomas();
    const std::size_t firstItem = m_mainSoma != nullptr ? 1 : 0;
    _XMLArchiveNeuronInstID(block);
    // The value is 0 or 1, since firstItem is 1 exactly when there is a main item.
    block.SetAttribute(topic, L"m:mainElementCount", static_cast<uint32_t>(firstItem));
    if (m_mainSoma != nullptr)
        block.SetAttribute(topic, L"m:mainElementKind", kElementKinds, m_mainSoma->_GetCtrlID());
    block.SetAttribute(topic, L"m:elementCount", static_cast<uint32_t>(saved.size() - firstItem));
    for (std::size_t i = firstItem; i < saved.size(); ++i) {
        CKwzComPtr<IKWZXMLElement> ctrl(_CreateXMLElement(block, kElementCtrl));
        block.SetAttribute(ctrl, L"m:val", kElementKinds, saved[i]->_GetCtrlID());
        topic->appendChild(ctrl);
    }
    block.SetAttribute(topic, L"m:topicCatalog", kPlvNeuronCatalogTokens, m_catalog);
    block.SetAttribute(topic, L"m:fiberCatalog", kPlvFiberCatalogTokens, m_fiberCatalog);
    // An id equal to PLV_STORED_NO_SHAPE is written as the word "none", and the reader passes the
    // same pair to turn it back. The two shape ids below work alike.
    block.SetAttribute(topic, L"m:outlineShapeID", KwzToFileID(mapper, KWZ_IDMAP_NUMBERING, m_outlineShapeID), L"none",
                       PLV_STORED_NO_SHAPE);
    block.SetAttribute(topic, L"m:topicPSID", PlvStoredShapeID(mapper, m_presentShapeIDs[0]), L"none",
                       PLV_STORED_NO_SHAPE);
    block.SetAttribute(topic, L"m:fiberPSID", PlvStoredShapeID(mapper, m_presentShapeIDs[1]), L"none",
                       PLV_STORED_NO_SHAPE);
    block.SetAttribute(topic, L"m:kind", kKinds, _GetKindNeuron());
    block.SetAttribute(topic, L"m:growthDirection", kPlvGrowthDirTokens, m_growthDir);
    block.SetAttribute(topic, L"m:outline", static_cast<uint32_t>(_GetOutline()));
    block.SetAttribute(topic, L"m:outlineDepth", _GetOutlineDepth());
    block.SetAttribute(topic, L"m:outlineLevel", static_cast<uint32_t>(m_outlineLevel));
    block.SetAttribute(topic, L"m:branchAnchor", kPlvFiberAnchorTokens, _GetFiberAnchor());
    block.SetAttribute(topic, L"m:autoTextWrap", _GetAutoTextWrap());
    block.SetAttribute(topic, L"m:noteUnroll", static_cast<uint32_t>(_GetNoteUnroll()));
    block.SetAttribute(topic, L"m:growthSplit", static_cast<uint32_t>(_GetMappingGrowthSplit()));
    block.SetAttribute(topic, L"m:userLayout", static_cast<uint32_t>(_GetUserDefinedLayout()));
    block.SetAttribute(topic, L"m:collapse", static_cast<uint32_t>(_GetCollapse()));
    block.SetAttribute(topic, L"m:growthSide", kGrowthSides, m_mappingGrowthSide);
    if (IsClipboardTransfer(block))
        block.SetAttribute(topic, L"m:masterInfo", m_masterInfo);

    CPlvSomaComponent::_XMLArchive(block);
    // The base class may have left another parent element in the block, so the topic is set again
    // before its children are built.
    block._SetParentElement(topic);
    _WriteXMLLayout(block, topic);
    CKwzComPtr<IKWZXMLElement> pictures(_CreateXMLElement(block, kPictureLayout));
    block.SetAttribute(pictures, L"m:pictureWrap", kPlvPictureWrapTokens, m_pictureWrap);
    block.SetAttribute(pictures, L"m:pictureHorzAlign", kPlvPictureHorzTokens, m_pictureHorzAlign);
    block.SetAttribute(pictures, L"m:pictureVertAlign", kPlvPictureVertTokens, m_pictureVertAlign);
    topic->appendChild(pictures);
    _CountSaved(DocumentOf(block));
    for (std::size_t i = 0; i < saved.size(); ++i) {
        // With a main item, a picture and a label, firstItem is 1 and the holders are one
        // "m:mainElement" followed by two "m:subElement". Without a main item they are all
        // "m:subElement".
        CKwzComPtr<IKWZXMLElement> holder(_CreateXMLElement(block, i < firstItem ? kMainElement : kSubElement));
        block._SetParentElement(holder);
        saved[i]->_XMLArchive(block);
        // The parent goes back to the topic after each item, so one item's holder is not left as
        // the parent for what follows.
        block._SetParentElement(topic);
        topic->appendChild(holder);
    }
}

void CPlvNeuron::_WriteXMLLayout(CKwzXMLBlock& block, IKWZXMLElement* topic)
{
    CKwzComPtr<IKWZXMLElement> layout(_CreateXMLElement(block, kLayout));
    const struct {
        const wchar_t* name;
        int32_t value;
    } lengths[] = {
        {L"m:width", m_width},
        {L"m:height", m_height},
        {L"m:widthRoll", m_rolledWidth},
        {L"m:heightRoll", m_rolledHeight},
        {L"m:widthUnroll", m_unrolledWidth},
        {L"m:heightUnroll", m_unrolledHeight},
        {L"m:textWrapWidth", m_textWrapWidth},
        {L"m:innerWidth", static_cast<int32_t>(m_internalZoneSize.cx)},
        {L"m:innerHeigth", static_cast<int32_t>(m_internalZoneSize.cy)},
        {L"m:marginLeft", m_insideMargins[0]},
        {L"m:marginRight", m_insideMargins[1]},
        {L"m:marginTop", m_insideMargins[2]},
        {L"m:marginBottom", m_insideMargins[3]},
        {L"m:vertLocalOffset", m_vertLocalOffset},
        {L"m:horzLocalOffset", m_horzLocalOffset},
        {L"m:spacingParent", m_spacingToParent},
        {L"m:spacingSiblings", m_spacingSiblings},
    };
    // One loop writes every length in millimetres. A new length needs a row in the table above and
    // a read under the same name in _ReadXMLLayout.
    for (const auto& length : lengths)
        block.SetAttributeUNIT(layout, length.name, length.value, PLVXML_UNIT_MM);
    topic->appendChild(layout);
}

IKWZXMLElement* CPlvNeuron::_CreateXMLElement(CKwzXMLBlock& block, const wchar_t* name)
{
    IKWZXMLElement* element = block.CreateElementNS(name);
    if (element == nullptr)
        KwzRaiseError(kErrorCreate);
    return element;
}

// Order matters here. Items are created first from their kinds, then the topic's attributes and
// layout are read, then the ids and ranges are settled, and only then do the items read their
// contents. An error among the kinds returns before the topic's attributes and layout are read.
bool CPlvNeuron::_ReadXML(CKwzXMLBlock& block, IKWZXMLElement* topic)
{
    _XMLArchiveNeuronInstID(block);
    CPlvSomaComponent::_XMLArchive(block);
    block._SetParentElement(topic);
    _DiscardItemsForReading();
    uint16_t hasMain = 0;
    block.GetAttribute(topic, L"m:mainElementCount", hasMain, 0, 0xFFFF);
    // The main item is created without regard to this kind. It serves as the starting value for
    // the item list, so a first entry without a readable kind takes the main item's kind, or a
    // text box if that is missing too.
    uint32_t kind = PLVCTRLID_TEXTBOX;
    block.GetAttribute(topic, L"m:mainElementKind", kElementKinds, kind);
    uint32_t error = _ReadMainSoma(hasMain != 0);
    if (error == 0)
        error = _ReadXMLItemKinds(block, topic, kind);
    if (error != 0)
        return KwzRaiseError(error);
    uint32_t outline = 0;
    uint32_t storedShapes[2] = {};
    _ReadXMLAttributes(block, topic, outline, storedShapes);
    _ReadXMLLayout(block, topic);
    CKwzComPtr<IKWZXMLElement> pictures(CKwzXMLBlock::_FindChildElement(topic, kPictureLayout));
    if (pictures) {
        block.GetAttribute(pictures, L"m:pictureWrap", kPlvPictureWrapTokens, m_pictureWrap);
        block.GetAttribute(pictures, L"m:pictureHorzAlign", kPlvPictureHorzTokens, m_pictureHorzAlign);
        block.GetAttribute(pictures, L"m:pictureVertAlign", kPlvPictureVertTokens, m_pictureVertAlign);
    }
    // Comes after the layout because it limits the spacings read there, and after the attributes
    // because the catalogue check needs the kind.
    _ApplyStoredIDs(block.GetShapeMapperCtx(), outline, storedShapes);
    _ReadXMLItems(block, topic);
    if (!IsClipboardTransfer(block))
        _OnLoaded(FileVersionOf(block));
    return true;
}

uint32_t CPlvNeuron::_ReadXMLItemKinds(CKwzXMLBlock& block, IKWZXMLElement* topic, uint32_t kind)
{
    uint16_t count = 0;
    block.GetAttribute(topic, L"m:elementCount", count, 0, 0xFFFF);
    // An entry without a readable kind repeats the kind before it.
    CKwzComPtr<IKWZXMLElement> entry(count != 0 ? CKwzXMLBlock::_FindChildElement(topic, kElementCtrl) : nullptr);
    // Stops at the stored count or at the last entry, whichever comes first: a count of 3 with two
    // entries makes two items, and entries beyond the count are ignored. The kinds Picture,
    // unreadable, Note give Picture, Picture, Note.
    for (uint16_t i = 0; i < count && entry; ++i) {
        block.GetAttribute(entry, L"m:val", kElementKinds, kind);
        if (const uint32_t error = _ReadItem(kind); error != 0)
            return error;
        entry = CKwzComPtr<IKWZXMLElement>(CKwzXMLBlock::_FindNextSiblingElement(entry, kElementCtrl));
    }
    return 0;
}

void CPlvNeuron::_ReadXMLAttributes(CKwzXMLBlock& block, IKWZXMLElement* topic, uint32_t& outline,
                                    uint32_t storedShapes[2])
{
    block.GetAttribute(topic, L"m:topicCatalog", kPlvNeuronCatalogTokens, m_catalog);
    block.GetAttribute(topic, L"m:fiberCatalog", kPlvFiberCatalogTokens, m_fiberCatalog);
    block.GetAttribute(topic, L"m:outlineShapeID", outline, L"none", PLV_STORED_NO_SHAPE);
    block.GetAttribute(topic, L"m:topicPSID", storedShapes[0], L"none", PLV_STORED_NO_SHAPE);
    block.GetAttribute(topic, L"m:fiberPSID", storedShapes[1], L"none", PLV_STORED_NO_SHAPE);

    // The setters below put the flags back one by one. Starting from 0 keeps flags of the topic's
    // earlier state from surviving when their attribute is missing.
    m_attributes = 0;
    uint32_t kind = 0;
    if (block.GetAttribute(topic, L"m:kind", kKinds, kind))
        _SetKindNeuron(kind);
    block.GetAttribute(topic, L"m:growthDirection", kPlvGrowthDirTokens, m_growthDir);
    int32_t flag = 0;
    // The same variable serves several attributes, so the result of the read is tested before the
    // value. If "m:outline" is 1 and "m:growthSplit" is missing, flag may still hold 1, but the
    // failed read switches the split off.
    _SetOutline(block.GetAttribute(topic, L"m:outline", flag, 0, 0) && flag != 0);
    int32_t depth = 0;
    if (block.GetAttribute(topic, L"m:outlineDepth", depth, 0, PLVNEURON_MAX_OUTLINE_DEPTH))
        _SetOutlineDepth(static_cast<uint32_t>(depth));
    m_outlineLevel = 0;
    block.GetAttribute(topic, L"m:outlineLevel", m_outlineLevel, 0, 0);
    uint32_t anchor = 0;
    if (block.GetAttribute(topic, L"m:branchAnchor", kPlvFiberAnchorTokens, anchor))
        _SetFiberAnchor(anchor);
    bool wrap = false;
    _SetAutoTextWrap(block.GetAttribute(topic, L"m:autoTextWrap", wrap) && wrap);
    _SetMappingGrowthSplit(block.GetAttribute(topic, L"m:growthSplit", flag, 0, 0) && flag != 0);
    _SetUserDefinedLayout(block.GetAttribute(topic, L"m:userLayout", flag, 0, 0) && flag != 0);
    _SetCollapse(block.GetAttribute(topic, L"m:collapse", flag, 0, 0) && flag != 0);
    block.GetAttribute(topic, L"m:growthSide", kGrowthSides, m_mappingGrowthSide);
    // The master info belongs to transfers. In a file load the attribute is not looked at, and
    // _OnLoaded sets the field afterwards.
    if (IsClipboardTransfer(block)) {
        uint32_t master = 0;
        if (block.GetAttribute(topic, L"m:masterInfo", master, 0u, 0u))
            m_masterInfo = master;
    }
}

void CPlvNeuron::_ReadXMLLayout(CKwzXMLBlock& block, IKWZXMLElement* topic)
{
    CKwzComPtr<IKWZXMLElement> layout(CKwzXMLBlock::_FindChildElement(topic, kLayout));
    // A topic without an "m:layout" element keeps the sizes, margins and spacings it already has.
    if (layout) {
        block.GetAttributeUNIT(layout, L"m:width", m_width, PLVSOMA_MIN_SIZE, PLVXML_MAX_LENGTH);
        block.GetAttributeUNIT(layout, L"m:height", m_height, PLVSOMA_MIN_SIZE, PLVXML_MAX_LENGTH);
        // Set to 0 so that a missing attribute reads as no stored size and _FixRolledSize rebuilds
        // the lengths. Otherwise the topic's earlier rolled size would pass as a stored one.
        m_rolledWidth = 0;
        m_rolledHeight = 0;
        block.GetAttributeUNIT(layout, L"m:widthRoll", m_rolledWidth, 0, PLVXML_MAX_LENGTH);
        block.GetAttributeUNIT(layout, L"m:heightRoll", m_rolledHeight, 0, PLVXML_MAX_LENGTH);
        block.GetAttributeUNIT(layout, L"m:widthUnroll", m_unrolledWidth, 0, PLVXML_MAX_LENGTH);
        block.GetAttributeUNIT(layout, L"m:heightUnroll", m_unrolledHeight, 0, PLVXML_MAX_LENGTH);
        _FixRolledSize();
        block.GetAttributeUNIT(layout, L"m:textWrapWidth", m_textWrapWidth, PLVSOMA_MIN_SIZE, PLVXML_MAX_LENGTH);
        if (m_textWrapWidth == 0)
            m_textWrapWidth = PLVNEURON_DEFAULT_WRAP_WIDTH;
        // Starting from the present zone lets a missing attribute keep its side while the other
        // one is replaced.
        int64_t zone[2] = {m_internalZoneSize.cx, m_internalZoneSize.cy};
        block.GetAttributeUNIT(layout, L"m:innerWidth", zone[0], 0, kMaxZone);
        block.GetAttributeUNIT(layout, L"m:innerHeigth", zone[1], 0, kMaxZone);
        m_internalZoneSize = CKwzSize(zone[0], zone[1]);
        static const wchar_t* const kMargins[4] = {L"m:marginLeft", L"m:marginRight", L"m:marginTop",
                                                   L"m:marginBottom"};
        // The order of the names is the index order of m_insideMargins: left, right, top, bottom.
        // _WriteXMLLayout uses the same indices.
        for (int side = 0; side < 4; ++side)
            block.GetAttributeUNIT(layout, kMargins[side], m_insideMargins[side], 0, PLVXML_MAX_LENGTH);
        // The limit applied here is the general one for lengths; _ApplyStoredIDs later narrows
        // both spacings to kMaxSpacing.
        block.GetAttributeUNIT(layout, L"m:spacingParent", m_spacingToParent, 0, PLVXML_MAX_LENGTH);
        block.GetAttributeUNIT(layout, L"m:spacingSiblings", m_spacingSiblings, 0, PLVXML_MAX_LENGTH);
        block.GetAttributeUNIT(layout, L"m:vertLocalOffset", m_vertLocalOffset, 0, 0);
        block.GetAttributeUNIT(layout, L"m:horzLocalOffset", m_horzLocalOffset, 0, 0);
    }
}

void CPlvNeuron::_ReadXMLItems(CKwzXMLBlock& block, IKWZXMLElement* topic)
{
    if (m_mainSoma != nullptr) {
        CKwzComPtr<IKWZXMLElement> main(CKwzXMLBlock::_FindChildElement(topic, kMainElement));
        if (main) {
            block._SetParentElement(main);
            m_mainSoma->_XMLArchive(block);
            block._SetParentElement(topic);
        }
    }
    // The j-th "m:subElement" belongs to the j-th item; an item whose element is missing
    // stays as made.
    CKwzComPtr<IKWZXMLElement> element(CKwzXMLBlock::_FindChildElement(topic, kSubElement));
    // The list was emptied and refilled earlier in the same read, so it has no null entries here,
    // and its order is that of the "m:elementCtrl" entries.
    for (CPlvSomaComponent* item : m_somas) {
        if (!element)
            break;
        block._SetParentElement(element);
        item->_XMLArchive(block);
        block._SetParentElement(topic);
        element = CKwzComPtr<IKWZXMLElement>(CKwzXMLBlock::_FindNextSiblingElement(element, kSubElement));
    }
}

// ---- Ids before a save ----------------------------------------------------------------------------

void CPlvNeuron::_EnumBinData(IKwzShapeMapperCtx* mapper)
{
    if (mapper == nullptr)
        return;
    CPlvSomaComponent::_EnumBinData(mapper);
    // The figure's and the branch line's own records (fills, lines, pictures) go into
    // the document with them.
    if (IKwzShapeMapperCtx* records = mapper->GetCtx(1)) {
        for (int type : {PLVNEURON_SHAPE_TOPIC, PLVNEURON_SHAPE_FIBER}) {
            // Id 0 means no shape, so it is not looked up. A nonzero id may still lead to no
            // shape, which the next test covers.
            IPresentShape* shape = m_presentShapeIDs[type] != 0 ? _GetPresentShape(type) : nullptr;
            if (shape != nullptr)
                shape->_CollectIds(*records);
        }
    }
    // The ids are registered before the save because the writers later translate them through the
    // mapper, by PlvStoredShapeID and KwzToFileID.
    mapper->AddID(KWZ_IDMAP_DRAWSHAPE, m_presentShapeIDs[PLVNEURON_SHAPE_TOPIC]);
    mapper->AddID(KWZ_IDMAP_DRAWSHAPE, m_presentShapeIDs[PLVNEURON_SHAPE_FIBER]);
    mapper->AddID(KWZ_IDMAP_NUMBERING, m_outlineShapeID);
    // Uses the saved list rather than m_somas, so a temporary note brings no ids or paragraphs
    // into the document.
    for (CPlvSomaComponent* item : _GetSavedSomas()) {
        item->_EnumBinData(mapper);
        for (CPlvList* list = item->_GetFirstList(0); list != nullptr; list = item->_GetNextList(list, 0)) {
            CKwzPara* head = list->_GetHeadPara();
            // The walk ends at a null link or on coming back to the head, so it works for a ring
            // of paragraphs as well as an open chain. The step to the next one comes before the
            // comparison; testing first would stop at the head without going on.
            for (CKwzPara* para = head; para != nullptr;) {
                mapper->OnParagraph(KWZ_TEXTIDS_PARAGRAPH, static_cast<CPlvPara*>(para));
                para = para->_GetNext();
                if (para == head)
                    break;
            }
        }
    }
}
