/*
 * Keeps which image a shape shows and how it is recoloured and adjusted, both as table entries and
 * as editing contexts with a state for each property. The image id is counted by the host's
 * manager, so it changes through _SetBinData or _AdoptBinData, while the scalar fields follow one
 * property table. _Assign counts a reference to the colour and _OnRelease gives it back; plain
 * copying does neither. The table and XML forms translate the image id through the block's mapper,
 * and the self-contained form carries it directly.
 */
#include "drawing/records/CPresentPicture.h"

#include <cstddef>

#include "drawing/records/IPresentRecordHost.h"
#include "drawing/records/PresentColorValue.h"
#include "drawing/records/PresentRecordIO.h"
#include "drawing/type/DrawingEnums.h"
#include "engine/book/IKwzBinDataManager.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

using Present::Drawing::RecolorType;

namespace {

using Fields = PRESENTPICTUREFIELDS;

// Recolour, colour and the three adjustments: properties 1 to 5.
constexpr PRESENTPROP kPictureProps[] = {
    {offsetof(Fields, recolor), 1, PRESENT_CODE_BYTE},       {offsetof(Fields, recolorColor), 8, PRESENT_CODE_COLOR},
    {offsetof(Fields, brightness), 2, PRESENT_CODE_SHORT},   {offsetof(Fields, contrast), 2, PRESENT_CODE_SHORT},
    {offsetof(Fields, transparency), 2, PRESENT_CODE_SHORT},
};

// The colour entry alone, so that _SerializeFull can pass just this field to the colour step that
// ends its record.
constexpr PRESENTPROP kColorProp[] = {kPictureProps[1]};

// A new id of the same image, the caller's to give back; without a manager the id
// itself (nothing is counted then).
uint32_t Duplicate(uint32_t id)
{
    IKwzBinDataManager* manager = PresentGetBinDataManager();
    if (id == 0 || !manager)
        return id;
    return manager->AddRefData(id);
}

// Counterpart of Duplicate: an id of 0 or an absent manager was never counted, so there is nothing
// to release.
void GiveBack(uint32_t id)
{
    if (IKwzBinDataManager* manager = PresentGetBinDataManager(); manager && id != 0)
        manager->ReleaseData(id);
}

}  // namespace

// ---- Record ---------------------------------------------------------------------------

CPresentPicture::CPresentPicture(const CPresentPicture& other)
    : CKwzShapeRefCnt(), m_nBinData(Duplicate(other.m_nBinData)), m_fields(other.m_fields)
{
}

// The colour is copied without counting a reference to it; _Assign adds that for table entries.
CPresentPicture& CPresentPicture::operator=(const CPresentPicture& other)
{
    _SetBinData(other.m_nBinData);
    m_fields = other.m_fields;
    return *this;
}

CPresentPicture::~CPresentPicture()
{
    GiveBack(m_nBinData);
}

// The new id is obtained before _AdoptBinData releases the old one. Setting the id already held
// therefore works: the image keeps at least one reference throughout.
void CPresentPicture::_SetBinData(uint32_t id)
{
    _AdoptBinData(Duplicate(id));
}

// No reference is added, so the caller must hold one for this id and must not give it back
// afterwards. Passing 0 just drops the current image.
void CPresentPicture::_AdoptBinData(uint32_t id)
{
    GiveBack(m_nBinData);
    m_nBinData = id;
}

// A temporary context built from this record has every property marked specified, so the set
// receives all six, not a selection.
bool CPresentPicture::GetParameterSet(IKwzParameterSet* set)
{
    if (!set)
        return false;
    CKwzParameterSet held(set, true);
    return CPresentPictureCtx(*this)._GetParameterSet(set);
}

bool CPresentPicture::_Init(int kind)
{
    _AdoptBinData(0);
    m_fields = Fields{};
    // The default recolour colour depends on the kind: scheme colour 4 for kind 0, scheme colour 5
    // for any other.
    m_fields.recolorColor = PresentSchemeColor(kind == 0 ? 4 : 5);
    return true;
}

// Fills a table entry. Unlike operator=, it counts a reference to the colour, which _OnRelease
// later gives back.
bool CPresentPicture::_Assign(const CPresentPicture& other)
{
    *this = other;
    PresentColorAddRef(m_fields.recolorColor);
    return true;
}

// The cheap field comparison comes first; the manager is asked about the image data only when the
// fields agree and the ids differ. Without a manager, different ids count as different images.
bool CPresentPicture::_IsEqual(const CPresentPicture& other) const
{
    if (!PresentPropsEqual(&m_fields, &other.m_fields, kPictureProps))
        return false;
    if (m_nBinData == other.m_nBinData)
        return true;
    IKwzBinDataManager* manager = PresentGetBinDataManager();
    return manager && manager->IsEquivalent(m_nBinData, other.m_nBinData);
}

uint64_t CPresentPicture::_Hash() const
{
    // Different ids may show the same image, so the id stays out of the hash.
    return PresentPropsHash(&m_fields, kPictureProps);
}

void CPresentPicture::_OnRelease()
{
    // This leaves the id at 0, so the destructor does not release the image a second time.
    _AdoptBinData(0);
    PresentReleaseCachedObject(PRESENT_TBL_PICTURE, m_nCacheIndex);
    PresentColorRelease(m_fields.recolorColor);
}

void CPresentPicture::_CollectIds(IKwzShapeMapperCtx& collector) const
{
    if (m_nBinData != 0)
        collector.AddID(PRESENT_TBL_BINDATA, m_nBinData);
    PresentCollectColorIds(collector, m_fields.recolorColor);
}

namespace {

// Both binary forms share this, which keeps the order brightness, contrast, transparency the same
// for reading and writing.
void SerializeAdjustments(CKwzDataBlock& block, Fields& fields)
{
    if (block.IsStoring())
        block << fields.brightness << fields.contrast << fields.transparency;
    else
        block >> fields.brightness >> fields.contrast >> fields.transparency;
}

}  // namespace

// Table form: image index, recolour, adjustments, colour. The image is written as a 16-bit stored
// index rather than a live id, with 0 for no image.
bool CPresentPicture::_Serialize(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = PresentRecordMapper(block.GetShapeMapperCtx());
    if (!PresentBeginRecord(block, PRESENT_TAG_PICTURE))
        return false;
    if (block.IsStoring()) {
        const uint32_t stored = m_nBinData != 0 ? PresentToStoredIndex(mapper, PRESENT_TBL_BINDATA, m_nBinData) : 0;
        block << static_cast<uint16_t>(stored) << m_fields.recolor;
    } else {
        uint16_t stored = 0;
        block >> stored >> m_fields.recolor;
        // A stored 0 leaves the id as it was; any other index is mapped to a live id, of which the
        // record takes its own reference.
        if (stored != 0)
            _SetBinData(PresentToLiveID(mapper, PRESENT_TBL_BINDATA, stored));
    }
    SerializeAdjustments(block, m_fields);
    PresentSerializeColorTable(block, m_fields.recolorColor);
    return PresentEndRecord(block);
}

// The image travels as its id, read back as a new id of the same data: the form serves
// the undo history and the clipboard inside this program, whose manager knows the id.
// A marker-1 form (an image exported into a storage) is read as well: its value and
// identifier are always consumed, and only a transfer the manager performs gives an id.
bool CPresentPicture::_SerializeFull(CKwzDataBlock& block)
{
    if (!PresentBeginRecord(block, PRESENT_TAG_PICTURE))
        return false;
    if (block.IsStoring()) {
        block << uint8_t{0} << m_nBinData;
    } else {
        uint8_t marker = 0;
        block >> marker;
        uint32_t id = 0;
        if (marker != 0) {
            uint32_t value = 0;
            _GUID identifier{};
            block >> value >> identifier;
            IKwzBinDataManager* manager = PresentGetBinDataManager();
            // The transfer is tried only when the manager reports a different context. Resetting
            // the id on failure keeps any value left by a failed transfer from being adopted.
            if (!manager || manager->IsSameContext() ||
                !manager->TransferData(nullptr, &id, &identifier, &value, false))
                id = 0;
            // A transferred id already belongs to this record, so it is adopted; duplicating it
            // would leave one reference that nobody gives back.
            _AdoptBinData(id);
        } else {
            block >> id;
            // The id read here belongs to whoever wrote it, so the record asks for its own.
            _SetBinData(id);
        }
    }
    if (block.IsStoring())
        block << m_fields.recolor;
    else
        block >> m_fields.recolor;
    // Here the colour precedes the adjustments, the reverse of the table form, so the two layouts
    // cannot be read in place of each other.
    PresentSerializeColorRaw(block, m_fields.recolorColor);
    SerializeAdjustments(block, m_fields);
    PresentRepeatColors(block, &m_fields, kColorProp);
    return PresentEndRecord(block);
}

// Adjustments are held in tenths of a percent, so a brightness of 255 stands for 25.5 %. When
// loading, a missing element ends the call before any field changes.
void CPresentPicture::_SerializePLVX(CKwzXMLBlock& block, uint32_t index)
{
    IKWZXMLElement* parent = block._GetParentElement();
    IKwzShapeMapperCtx* mapper = PresentRecordMapper(block.GetShapeMapperCtx());
    CKwzComPtr<IKWZXMLElement> element;
    if (block.IsStoring()) {
        element = PresentAppendElement(block, parent, L"m:presentPicture");
        block.SetAttribute(element, L"m:id", static_cast<int32_t>(index));
        if (mapper)
            block.SetAttribute(element, L"m:binDataid", PresentToStoredIndex(mapper, PRESENT_TBL_BINDATA, m_nBinData));
        PresentSetEnum<RecolorType>(block, element, L"m:recolor", m_fields.recolor);
        PresentSetTenths(block, element, L"m:brightness", m_fields.brightness, L"%");
        PresentSetTenths(block, element, L"m:contrast", m_fields.contrast, L"%");
        PresentSetTenths(block, element, L"m:transparency", m_fields.transparency, L"%");
    } else {
        element = PresentFindRecordElement(block, L"m:presentPicture", index);
        if (!element)
            return;
        // The image is replaced only if there is a mapper and the attribute is present and not 0;
        // otherwise the current id stays.
        if (int64_t stored = 0; mapper && PresentGetDecimal(element, L"m:binDataid", stored) && stored != 0)
            _SetBinData(PresentToLiveID(mapper, PRESENT_TBL_BINDATA, static_cast<uint32_t>(stored)));
        m_fields.recolor = PresentEnumOr<RecolorType>(element->getAttribute(L"m:recolor"), 0);
        PresentGetTenths(element, L"m:brightness", m_fields.brightness);
        PresentGetTenths(element, L"m:contrast", m_fields.contrast);
        PresentGetTenths(element, L"m:transparency", m_fields.transparency);
    }
    // The colour is stored beneath the picture element, so that element becomes the block's parent
    // for the call. The earlier parent must be restored, or later records would be placed or
    // sought inside this one.
    IKWZXMLElement* previous = block._SetParentElement(element);
    PresentSerializeColorXml(block, m_fields.recolorColor, nullptr);
    block._SetParentElement(previous);
}

// ---- Editing context ------------------------------------------------------------------

CPresentPictureCtx::CPresentPictureCtx(const CPresentPicture& record) : CPresentPicture(record)
{
    _SetAllStates(PRESENT_STATE_SPECIFIED);
}

// The inner _Assign copies the image and fields only, so the states have to be copied separately.
CPresentPictureCtx& CPresentPictureCtx::operator=(const CPresentPictureCtx& other)
{
    _Assign(other);
    m_states = other.m_states;
    return *this;
}

// The set is emptied first so that no old items survive beside the specified ones. If the image
// cannot be written, the call stops with the set cleared and the scalars not yet written.
bool CPresentPictureCtx::_GetParameterSet(IKwzParameterSet* set)
{
    set->RemoveAll(set->GetSetID());
    if (_GetState(kBinData) == PRESENT_STATE_SPECIFIED) {
        IKwzBinDataManager* manager = PresentGetBinDataManager();
        CKwzParam value;
        if (!manager || !value.InitBinData(m_nBinData, manager, false) || !set->SetItemValue(PropID(kBinData), value))
            return false;
    }
    // Entry 0 of the table is property kRecolor (1), so kContrast (4) is entry 3. The enum and the
    // table must keep the same order.
    return _WriteScalars(set, kPictureProps, kRecolor, &m_fields);
}

// Items absent from the set leave the image and its state alone. The result is true even when
// nothing was found; only nothingFound tells the caller that.
bool CPresentPictureCtx::_SetParameterSet(IKwzParameterSet* set, bool* nothingFound)
{
    bool found = false;
    if (CKwzParam value; set->GetItemValue(PropID(kBinData), value)) {
        _SetBinData(static_cast<uint32_t>(value.value));
        _SetState(kBinData, PRESENT_STATE_SPECIFIED);
        found = true;
    }
    // The scalars are read before found is tested: with the operands swapped, finding an image
    // would skip them all.
    found = _ReadScalars(set, kPictureProps, kRecolor, &m_fields) || found;
    if (nothingFound)
        *nothingFound = !found;
    return true;
}

// Only specified properties reach the record, so those unset or mixed keep the record's own
// values. The record takes its own id of the image.
bool CPresentPictureCtx::_ApplyTo(CPresentPicture& record)
{
    if (_GetState(kBinData) == PRESENT_STATE_SPECIFIED)
        record._SetBinData(m_nBinData);
    _ApplyScalars(kPictureProps, kRecolor, &m_fields, &record.m_fields);
    return true;
}

// The first record merged supplies the image, and a later one with another id turns the state to
// mixed. Neither branch handles mixed, so further merges cannot undo it.
void CPresentPictureCtx::_Merge(const CPresentPicture& record)
{
    if (_GetState(kBinData) == PRESENT_STATE_UNSET) {
        _SetBinData(record.m_nBinData);
        _SetState(kBinData, PRESENT_STATE_SPECIFIED);
    } else if (_GetState(kBinData) == PRESENT_STATE_SPECIFIED && m_nBinData != record.m_nBinData) {
        _SetState(kBinData, PRESENT_STATE_MIXED);
    }
    _MergeScalars(kPictureProps, kRecolor, &m_fields, &record.m_fields);
}

// An image that is unset or mixed puts no condition on the record.
bool CPresentPictureCtx::_IsMatch(const CPresentPicture& record)
{
    if (_GetState(kBinData) == PRESENT_STATE_SPECIFIED && m_nBinData != record.m_nBinData)
        return false;
    return _MatchScalars(kPictureProps, kRecolor, &m_fields, &record.m_fields);
}

// Calls the plain copy rather than CPresentPicture::_Assign, because a context counts no reference
// to its colour.
bool CPresentPictureCtx::_Assign(const CPresentPicture& record)
{
    CPresentPicture::operator=(record);
    return true;
}

// The states come first, and if they fail the record is not processed at all.
bool CPresentPictureCtx::_Serialize(CKwzDataBlock& block)
{
    return _SerializeStates(block, PRESENT_TAG_PICTURE_CTX) && _SerializeFull(block);
}

// The single picture table, built on the first call, so it is ready even for code that runs during
// static initialisation.
CKwzShapeTbl<CPresentPicture>* GetPresentPictureTbl()
{
    static CKwzShapeTbl<CPresentPicture> table(PRESENT_TBL_PICTURE, PRESENT_TBL_MAX_ID, KwzShapeRecordEnd::Drop);
    return &table;
}

// The argument only selects this overload by its type and is never read, so a null pointer will
// do.
CKwzShapeTbl<CPresentPicture>* KwzShapeTblOf(const CPresentPicture*)
{
    return GetPresentPictureTbl();
}
