/*
 * Translates between the ids of the engine's shared tables and the numbers by which a file names
 * them, for both the XML and the compound-storage form. When saving, AddID gathers the ids in use
 * together with those they refer to, _GetTable sorts them, and an id's position in its table
 * becomes its file id. When reading, records go into the shared tables and the ids they get are
 * appended in file order, so GetID can look them up by position. The compound-storage form needs
 * its counts archived before its tables, because they say how many records to read. m_state tells
 * the destructor whether the tables hold references that must be given back.
 */
#include "engine/files/CPlvFileShapeMapper.h"

#include <algorithm>
#include <cwchar>
#include <new>
#include <type_traits>

#include "drawing/records/CPresentShape.h"
#include "drawing/records/PresentRecordTables.h"
#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/files/CPlvBinDataMapper.h"
#include "engine/files/CPlvNativeFile.h"
#include "engine/model/nerve/CPlvDataBlock.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/resources/CPlvFontList.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/numbering/CPlvBulletShape.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/CPlvTabDef.h"
#include "foundation/CKwzComPtr.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/IKWZXMLDocument.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
// Last-error code of a failed allocation.
constexpr uint32_t kErrorMemory = 2;
// Last-error code of a record the shared table refused.
constexpr uint32_t kErrorTable = 2;
// Counts read from a file are clamped to what 16-bit file ids can name.
constexpr uint32_t kMaxRecords = 65535;
// Marks a numbering level or bullet without a character shape of its own; AddID passes over it
// instead of noting it as an id.
constexpr uint32_t kNoCharShape = CPlvCharShapeID::kInvalid;

// The record of the id-map counts in the compound-storage form.
constexpr uint32_t kTagCounts = 18;

// Kinds whose file ids count from 1, so that 0 names nothing.
bool IsOneBased(uint32_t kind)
{
    return kind == KWZ_IDMAP_THEMECOLOR || kind == KWZ_IDMAP_DRAWSHAPE || kind == KWZ_IDMAP_NUMBERING ||
           kind == KWZ_IDMAP_BULLET;
}

// Null and non-element nodes give null, so callers can walk mixed child nodes and skip what is not
// an element. The pointer carries no reference of its own: callers keep the node's smart pointer
// alive while they use it.
IKWZXMLElement* AsElement(IKWZXMLNode* node)
{
    return node != nullptr && node->getNodeType() == KWZXML_ELEMENT_NODE ? dynamic_cast<IKWZXMLElement*>(node)
                                                                         : nullptr;
}

CPlvFontList* EngineFontList()
{
    // The result is null when the engine's list is of another class, so users test it before they
    // touch a font.
    return dynamic_cast<CPlvFontList*>(PlvGetEngineFontList());
}

// Sets the block's parent element and node list for a scope and puts them back, also
// when the archive error leaves the scope.
class ScopedParent {
public:
    // The setters answer the previous values, and those are what the members keep. Without a list
    // argument the node list is null for the length of the scope.
    ScopedParent(CPlvXMLBlock& block, IKWZXMLElement* parent, IKWZXMLNodeList* list = nullptr)
        : m_block(block), m_parent(block._SetParentElement(parent)), m_list(block._SetNodeList(list))
    {
    }
    ~ScopedParent()
    {
        m_block._SetNodeList(m_list);
        m_block._SetParentElement(m_parent);
    }
    // A copy would put the old values back a second time, perhaps after another scope has set its
    // own.
    ScopedParent(const ScopedParent&) = delete;
    ScopedParent& operator=(const ScopedParent&) = delete;

private:
    CPlvXMLBlock& m_block;
    // The parent and list that were in force before the scope, not the ones it set.
    IKWZXMLElement* m_parent;
    IKWZXMLNodeList* m_list;
};

// A list element of the shape part, or null when the block's document cannot make one.
CKwzComPtr<IKWZXMLElement> NewList(CPlvXMLBlock& block, const wchar_t* name, int32_t count)
{
    CKwzComPtr<IKWZXMLElement> list(block.CreateElementNS(name));
    // A negative count leaves the m:count attribute out.
    if (list && count >= 0)
        block.SetAttribute(list, L"m:count", count);
    return list;
}

// Appends the list when something was written into it.
void AppendFilled(IKWZXMLElement* parent, IKWZXMLElement* list)
{
    // A list whose records were all absent has no children and is dropped, so no empty list
    // reaches the parent.
    if (parent != nullptr && list != nullptr && list->hasChildNodes())
        parent->appendChild(list);
}

}  // namespace

// ---- The mapper ---------------------------------------------------------------------------

CPlvFileShapeMapper::CPlvFileShapeMapper(CPlvNativeFile* file) : m_file(file) {}

CPlvFileShapeMapper::~CPlvFileShapeMapper()
{
    // Only reading takes references: _Keep records one table entry for each reference it holds.
    // Ids gathered for saving are merely noted, so releasing them here would take away references
    // that belong to others. An id that was read twice stands in the table twice and is released
    // twice.
    if (m_state == kStateRead) {
        auto release = [this](uint32_t kind, auto* table) {
            const CMapTbl& ids = m_tables[kind];
            for (int32_t i = 0; table != nullptr && i < ids._GetCount(); ++i)
                table->_Dec(static_cast<int32_t>(ids._SafeGet(i)));
        };
        release(KWZ_IDMAP_THEMECOLOR, GetPlvThemeColorTbl());
        release(KWZ_IDMAP_DRAWSHAPE, GetPresentShapeTbl());
        release(KWZ_IDMAP_CHARSHAPE, static_cast<CKwzShapeTbl<CPlvCharShape>*>(GetPlvCharShapeTbl()));
        release(KWZ_IDMAP_NUMBERING, GetPlvNumberingShapeTbl());
        release(KWZ_IDMAP_BULLET, GetPlvBulletShapeTbl());
        release(KWZ_IDMAP_TABDEF, GetPlvTabDefTbl());
        release(KWZ_IDMAP_PARASHAPE, GetPlvParaShapeTbl());
    }
    for (CMapTbl& table : m_tables)
        table._RemoveAll();
}

PRESULT CPlvFileShapeMapper::QueryInterface(const _GUID&, void** object)
{
    *object = nullptr;
    // No interface is offered through this call; the out pointer is cleared first, so it must not
    // be null.
    return KWZ_E_NOINTERFACE;
}

IKwzShapeMapperCtx* CPlvFileShapeMapper::GetCtx(uint32_t level)
{
    // Level 0 is this mapper and level 1 its drawing part, a member, so that pointer lives no
    // longer than the mapper. Other levels have no context.
    if (level == 0)
        return this;
    return level == 1 ? &m_drawing : nullptr;
}

uint32_t CPlvFileShapeMapper::GetIDMapCount(uint32_t kind)
{
    // Only the low byte of the kind counts: 258 is taken as 2. What is still beyond the known
    // kinds reads as 0.
    kind %= 256;
    return kind < PLV_IDMAP_KINDS ? m_counts[kind] : 0;
}

void CPlvFileShapeMapper::SetIDMapCount(uint32_t kind, uint32_t count)
{
    // Wraps as in GetIDMapCount, so both reach the same slot; an unknown kind is ignored and
    // writes nothing past the array.
    kind %= 256;
    if (kind < PLV_IDMAP_KINDS)
        m_counts[kind] = count;
}

uint32_t CPlvFileShapeMapper::GetID(uint32_t kind, uint32_t fileId)
{
    // Payload ids are not held in m_tables; the file's payload mapper answers for them, and
    // without one the answer is 0.
    if (kind == KWZ_IDMAP_BINDATA) {
        CPlvBinDataMapper* payloads = _GetBinDataMapper();
        return payloads != nullptr ? payloads->_GetDataID(fileId) : 0;
    }
    if (kind >= PLV_IDMAP_KINDS)
        return 0;
    const CMapTbl& table = _GetTable(kind);
    // For kinds counted from 1, file id 3 is the entry at position 2 and 0 names nothing; for the
    // others, file id 3 is position 3. The cap at INT32_MAX keeps a huge file id from turning
    // negative in the cast, and a position past the end gives 0.
    if (IsOneBased(kind))
        return fileId == 0 ? 0 : table._SafeGet2(static_cast<int32_t>(std::min<uint32_t>(fileId, INT32_MAX)));
    return table._SafeGet(static_cast<int32_t>(std::min<uint32_t>(fileId, INT32_MAX)));
}

// The reverse of GetID, used when records are written. In a table holding 5, 7 and 9, id 7 gives 2
// for a kind counted from 1 and 1 for the others. An unknown id gives 0, which for kinds counted
// from 0 is also the number of the first entry.
uint32_t CPlvFileShapeMapper::GetIndex(uint32_t kind, uint32_t id)
{
    if (kind == KWZ_IDMAP_BINDATA) {
        CPlvBinDataMapper* payloads = _GetBinDataMapper();
        return payloads != nullptr ? payloads->_FindFileID(id) : 0;
    }
    if (kind >= PLV_IDMAP_KINDS)
        return 0;
    const CMapTbl& table = _GetTable(kind);
    return static_cast<uint32_t>(IsOneBased(kind) ? table._SafeFind2(id) : table._SafeFind(id));
}

void CPlvFileShapeMapper::OnParagraph(uint32_t code, CPlvPara* paragraph)
{
    if (code == KWZ_TEXTIDS_PARAGRAPH && paragraph != nullptr) {
        // The buffered character shapes are flushed before the runs are counted, as the loop reads
        // the runs by that count.
        paragraph->_FlushCharShapeBuf();
        for (uint32_t run = 0; run < paragraph->_GetCharShapeCount(); ++run)
            AddID(KWZ_IDMAP_CHARSHAPE, paragraph->_GetCharShapeBuf(run)->_GetID());
        AddID(KWZ_IDMAP_PARASHAPE, paragraph->_GetParaShapeID());
        return;
    }
    if (code != KWZ_TEXTIDS_SHEETSTYLES)
        return;
    // Set before the book is looked up, so the destructor releases nothing even when there is no
    // book to walk.
    m_state = kStateSaving;
    CPlvBook* book = m_file != nullptr ? m_file->_GetBook() : nullptr;
    if (book == nullptr)
        return;
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor)) {
        // The masters get this mapper to report their shapes to; a sheet whose manager is of
        // another class is passed over.
        if (auto* masters = dynamic_cast<CPlvMapMasterManager*>(sheet->_GetMapMasterManager()))
            masters->_CollectShapeIDs(*this);
    }
}

// Answers true only the first time an id of the kind is seen. AddID follows an id's references
// only on true, so a shape used by many paragraphs is expanded once. The seen set outlives _Sort,
// which empties just the list, so an id already merged does not become pending again.
bool CPlvFileShapeMapper::_Note(uint32_t kind, uint32_t id)
{
    Pending& pending = m_pending[kind];
    if (!pending.seen.insert(id).second)
        return false;
    pending.ids.push_back(id);
    return true;
}

// Notes an id and then what its record refers to: a paragraph shape leads to its numbering or
// bullet and its tab definition, those lead to character shapes, and a character shape to its two
// fonts. The chain ends there, so the recursion is at most a few calls deep. Without it a written
// record could name an entry absent from the file's tables.
void CPlvFileShapeMapper::AddID(uint32_t kind, uint32_t id)
{
    try {
        switch (kind) {
            case KWZ_IDMAP_BINDATA:
                if (CPlvBinDataMapper* payloads = _GetBinDataMapper(); payloads != nullptr && id != 0)
                    payloads->_AddSavingID(id);
                return;
            case KWZ_IDMAP_THEMECOLOR:
            case KWZ_IDMAP_DRAWSHAPE:
                // In kinds counted from 1, id 0 means none and is not noted; character and
                // paragraph shapes accept 0 as an ordinary id.
                if (id != 0)
                    _Note(kind, id);
                return;
            case KWZ_IDMAP_CHARSHAPE:
                if (_Note(kind, id)) {
                    if (const CPlvCharShape* shape = GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(id))) {
                        _Note(KWZ_IDMAP_FONT_MAJOR, shape->_GetFaceID(0));
                        _Note(KWZ_IDMAP_FONT_MINOR, shape->_GetFaceID(1));
                    }
                }
                return;
            case KWZ_IDMAP_NUMBERING:
                if (id != 0 && _Note(kind, id)) {
                    if (const CPlvNumberingShape* shape = GetPlvNumberingShapeTbl()->_Get(static_cast<int32_t>(id))) {
                        for (uint32_t level = 0; level < PLV_NUMBERING_LEVELS; ++level) {
                            const uint32_t charShape = shape->_GetShape(level)->_GetCharShapeID();
                            if (charShape != kNoCharShape)
                                AddID(KWZ_IDMAP_CHARSHAPE, charShape);
                        }
                    }
                }
                return;
            case KWZ_IDMAP_BULLET:
                if (id != 0 && _Note(kind, id)) {
                    if (const CPlvBulletShape* shape = GetPlvBulletShapeTbl()->_Get(static_cast<int32_t>(id))) {
                        const uint32_t charShape = shape->_GetShape()->_GetCharShapeID();
                        if (charShape != kNoCharShape)
                            AddID(KWZ_IDMAP_CHARSHAPE, charShape);
                    }
                }
                return;
            case KWZ_IDMAP_PARASHAPE:
                if (_Note(kind, id)) {
                    if (const CPlvParaShape* shape = GetPlvParaShapeTbl()->_Get(static_cast<int32_t>(id))) {
                        if (shape->_IsNumbering())
                            AddID(KWZ_IDMAP_NUMBERING, static_cast<uint32_t>(shape->_GetNumberingID()));
                        else if (shape->_IsBullet())
                            AddID(KWZ_IDMAP_BULLET, static_cast<uint32_t>(shape->_GetBulletID()));
                        _Note(KWZ_IDMAP_TABDEF, shape->_GetTabDefID());
                    }
                }
                return;
            default: return;
        }
    } catch (const std::bad_alloc&) {
        KwzRaiseError(kErrorMemory);
    }
}

// Merges the pending ids into the table in ascending order without duplicates, which the binary
// search in _Find relies on. Merging can move entries: with 5 and 9 in the table, adding 7 shifts
// 9 from position 1 to 2. Gathering therefore has to be finished before file ids are handed out or
// counts written.
void CPlvFileShapeMapper::_Sort(uint32_t kind)
{
    Pending& pending = m_pending[kind];
    // With nothing pending the table is left untouched. This also keeps a table that was read in
    // its file order, where the position is the file id.
    if (pending.ids.empty())
        return;
    CMapTbl& table = m_tables[kind];
    std::vector<uint32_t> ids;
    try {
        // The room is taken before anything is changed, so a failed allocation leaves both the
        // table and the pending ids as they were.
        ids.reserve(static_cast<size_t>(table._GetCount()) + pending.ids.size());
    } catch (const std::bad_alloc&) {
        KwzRaiseError(kErrorMemory);
        return;
    }
    for (int32_t i = 0; i < table._GetCount(); ++i)
        ids.push_back(table._SafeGet(i));
    ids.insert(ids.end(), pending.ids.begin(), pending.ids.end());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    pending.ids.clear();
    table._RemoveAll();
    for (uint32_t id : ids)
        if (!table._Add2(id))
            return;
}

// Merges pending ids before it hands out the table, so callers that count, search or write see one
// and the same list.
const CPlvFileShapeMapper::CMapTbl& CPlvFileShapeMapper::_GetTable(uint32_t kind)
{
    _Sort(kind);
    return m_tables[kind];
}

CPlvBinDataMapper* CPlvFileShapeMapper::_GetBinDataMapper() const
{
    return m_file != nullptr ? m_file->_GetBinDataMapper() : nullptr;
}

void CPlvFileShapeMapper::_UpdateIDMapCounts()
{
    // Has to run after the ids are gathered and before the counts are written, since
    // _ArchiveIDMapCounts stores m_counts as it finds them. Going through _GetTable makes each
    // count here equal the length of the list that is written later.
    for (uint32_t kind :
         {KWZ_IDMAP_FONT_MAJOR, KWZ_IDMAP_FONT_MINOR, KWZ_IDMAP_THEMECOLOR, KWZ_IDMAP_DRAWSHAPE, KWZ_IDMAP_CHARSHAPE,
          KWZ_IDMAP_TABDEF, KWZ_IDMAP_NUMBERING, KWZ_IDMAP_BULLET, KWZ_IDMAP_PARASHAPE})
        m_counts[kind] = static_cast<uint32_t>(_GetTable(kind)._GetCount());
    m_counts[10] = 0;
    m_drawing.EndCollect();
}

// ---- The shape part ------------------------------------------------------------------------

void CPlvFileShapeMapper::_SerializeSubTables(CPlvXMLBlock& block)
{
    // The state changes before the first record is read, so references taken by a read that breaks
    // off are still released.
    if (!block.IsStoring())
        m_state = kStateRead;
    m_drawing.SerializeTablesPLVX(&block);
}

void CPlvFileShapeMapper::_SerializeTables(CPlvXMLBlock& block)
{
    if (block.IsStoring()) {
        _WriteTables(block);
        return;
    }
    m_state = kStateRead;
    _ReadTables(block);
}

void CPlvFileShapeMapper::_WriteTables(CPlvXMLBlock& block)
{
    // Kept here because the scopes below replace the block's parent element; finished lists are
    // appended to this one.
    IKWZXMLElement* parent = block._GetParentElement();
    // Writes every id of a kind as a record inside a new list element; the record's id
    // attribute is its position (from 1 or 0), or -1 for the drawing records.
    auto writeList = [&](const wchar_t* listName, uint32_t kind, auto* table, int32_t base) {
        const CMapTbl& ids = _GetTable(kind);
        if (ids._GetCount() == 0 || table == nullptr)
            return;
        CKwzComPtr<IKWZXMLElement> list = NewList(block, listName, ids._GetCount());
        if (!list)
            return;
        ScopedParent scope(block, list);
        for (int32_t i = 0; i < ids._GetCount(); ++i) {
            // The id attribute follows the position in the table, not the number of records
            // written so far: with base 1 the entry at position 2 gets 3.
            if (auto* record = table->_Get(static_cast<int32_t>(ids._SafeGet(i))))
                record->_SerializePLVX(block, base < 0 ? UINT32_MAX : static_cast<uint32_t>(i + base));
        }
        AppendFilled(parent, list);
    };
    writeList(L"m:themecolor", KWZ_IDMAP_THEMECOLOR, GetPlvThemeColorTbl(), 1);

    // The fonts are always written, with both classes.
    CKwzComPtr<IKWZXMLElement> fonts(block.CreateElementNS(L"m:fonts"));
    if (fonts) {
        CPlvFontList* fontList = EngineFontList();
        for (uint32_t slot = 0; slot < 2; ++slot) {
            CKwzComPtr<IKWZXMLElement> info(block.CreateElementNS(L"m:fontInfo"));
            if (!info)
                continue;
            block.SetAttributeNS(info, L"m:lang", slot == 0 ? L"major" : L"minor");
            // Relies on the minor font kind following the major one directly. Faces are numbered
            // from 0 within each class.
            const CMapTbl& faces = _GetTable(KWZ_IDMAP_FONT_MAJOR + slot);
            if (faces._GetCount() > 0) {
                block.SetAttribute(info, L"m:count", faces._GetCount());
                ScopedParent scope(block, info);
                for (int32_t i = 0; fontList != nullptr && i < faces._GetCount(); ++i)
                    fontList->_SerializeFontPLVX(block, slot, faces._SafeGet(i), static_cast<uint32_t>(i));
            }
            fonts->appendChild(info);
        }
        if (parent != nullptr)
            parent->appendChild(fonts);
    }

    writeList(L"m:drawdefs", KWZ_IDMAP_DRAWSHAPE, GetPresentShapeTbl(), -1);
    writeList(L"m:chardefs", KWZ_IDMAP_CHARSHAPE, static_cast<CKwzShapeTbl<CPlvCharShape>*>(GetPlvCharShapeTbl()), 0);
    writeList(L"m:numberdefs", KWZ_IDMAP_NUMBERING, GetPlvNumberingShapeTbl(), 1);
    writeList(L"m:paradefs", KWZ_IDMAP_PARASHAPE, GetPlvParaShapeTbl(), 0);
}

// Ties a fresh table reference to this mapper: once its id is in m_tables, the destructor gives it
// back. When the id cannot be stored, the reference is dropped at once, as nothing else would
// remember it. An id of -1 means the shared table refused the record, so there is nothing to
// release.
template <class Table>
void CPlvFileShapeMapper::_Keep(uint32_t kind, Table* table, int32_t id)
{
    if (id == -1) {
        KwzRaiseError(kErrorTable);
        return;
    }
    if (!m_tables[kind]._Add2(static_cast<uint32_t>(id)))
        table->_Dec(id);
}

void CPlvFileShapeMapper::_ReadTables(CPlvXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (parent == nullptr)
        return;
    // Lists are matched by tag name, so their order under the parent does not steer the reading,
    // and unknown elements are skipped.
    for (CKwzComPtr<IKWZXMLNode> node(parent->getFirstChild()); node; node = node->getNextSibling()) {
        IKWZXMLElement* list = AsElement(node);
        const wchar_t* name = list != nullptr ? list->getTagName() : nullptr;
        if (name == nullptr)
            continue;
        if (std::wcscmp(name, L"m:themecolor") == 0)
            _ReadRecords<CPlvThemeColor>(block, list, L"m:themecolor", KWZ_IDMAP_THEMECOLOR, GetPlvThemeColorTbl());
        else if (std::wcscmp(name, L"m:fonts") == 0)
            _ReadFonts(block, list);
        else if (std::wcscmp(name, L"m:drawdefs") == 0)
            _ReadDrawDefs(block, list);
        else if (std::wcscmp(name, L"m:chardefs") == 0)
            _ReadRecords<CPlvCharShape>(block, list, L"m:charshape", KWZ_IDMAP_CHARSHAPE,
                                        static_cast<CKwzShapeTbl<CPlvCharShape>*>(GetPlvCharShapeTbl()));
        else if (std::wcscmp(name, L"m:numberdefs") == 0)
            _ReadRecords<CPlvNumberingShape>(block, list, L"m:number", KWZ_IDMAP_NUMBERING, GetPlvNumberingShapeTbl());
        else if (std::wcscmp(name, L"m:paradefs") == 0)
            _ReadRecords<CPlvParaShape>(block, list, L"m:parashape", KWZ_IDMAP_PARASHAPE, GetPlvParaShapeTbl());
    }
}

// Reads each record into a scratch object, adds it to the shared table and keeps the id it gets.
// Records are taken in list order because their place in m_tables becomes the number by which
// GetID finds them.
template <class T, class Table>
void CPlvFileShapeMapper::_ReadRecords(CPlvXMLBlock& block, IKWZXMLElement* list, const wchar_t* recordName,
                                       uint32_t kind, Table* table)
{
    CKwzComPtr<IKWZXMLNodeList> records(list->getElementsByTagName(recordName));
    const uint32_t count = records ? std::min(records->getLength(), kMaxRecords) : 0;
    uint32_t read = 0;
    for (uint32_t i = 0; table != nullptr && i < count && m_tables[kind]._GetCount() < int32_t{kMaxRecords}; ++i) {
        CKwzComPtr<IKWZXMLNode> node(records->item(static_cast<int32_t>(i)));
        IKWZXMLElement* element = AsElement(node);
        if (element == nullptr)
            continue;
        T scratch;
        {
            // Theme colours take their element from the node list, the others from the
            // parent element.
            ScopedParent scope(block, element, records);
            scratch._SerializePLVX(block, i);
        }
        const int32_t id = table->_New(scratch);
        // Given up only after _New has taken the record in; from here on the id stands for it.
        scratch._OnRelease();
        _Keep(kind, table, id);
        ++read;
    }
    m_counts[kind] = read;
}

void CPlvFileShapeMapper::_ReadFonts(CPlvXMLBlock& block, IKWZXMLElement* fonts)
{
    CPlvFontList* fontList = EngineFontList();
    CKwzComPtr<IKWZXMLNodeList> infos(fonts->getElementsByTagName(L"m:fontInfo"));
    const uint32_t count = infos ? infos->getLength() : 0;
    for (uint32_t i = 0; fontList != nullptr && i < count; ++i) {
        CKwzComPtr<IKWZXMLNode> node(infos->item(static_cast<int32_t>(i)));
        IKWZXMLElement* info = AsElement(node);
        const wchar_t* lang = info != nullptr ? info->getAttribute(L"m:lang") : nullptr;
        // The class comes from m:lang, not from the order of the elements. An unknown or missing
        // value ends the font reading altogether.
        uint32_t slot = 0;
        if (lang != nullptr && std::wcscmp(lang, L"major") == 0)
            slot = 0;
        else if (lang != nullptr && std::wcscmp(lang, L"minor") == 0)
            slot = 1;
        else
            return;
        uint32_t declared = 0;
        if (!block.GetAttribute(info, L"m:count", declared, 0, kMaxRecords) || declared == 0)
            continue;
        const uint32_t kind = KWZ_IDMAP_FONT_MAJOR + slot;
        m_counts[kind] = declared;
        CKwzComPtr<IKWZXMLNodeList> faces(info->getElementsByTagName(L"m:Font"));
        if (!faces || faces->getLength() == 0)
            return;
        const uint32_t present = std::min(faces->getLength(), kMaxRecords);
        for (uint32_t j = 0; j < present && m_tables[kind]._GetCount() < int32_t{kMaxRecords}; ++j) {
            CKwzComPtr<IKWZXMLNode> faceNode(faces->item(static_cast<int32_t>(j)));
            IKWZXMLElement* face = AsElement(faceNode);
            if (face == nullptr)
                continue;
            ScopedParent scope(block, face);
            const int32_t faceId = fontList->_SerializeFontPLVX(block, slot, 0, j);
            // _Add2 appends without looking for duplicates, on purpose here: two faces that
            // resolve to the same font must still take two positions, or later file numbers would
            // point at the wrong face.
            m_tables[kind]._Add2(static_cast<uint32_t>(faceId));
        }
    }
}

void CPlvFileShapeMapper::_ReadDrawDefs(CPlvXMLBlock& block, IKWZXMLElement* list)
{
    uint32_t declared = 0;
    // Without a usable m:count the whole list is passed over.
    if (!block.GetAttribute(list, L"m:count", declared, 0, kMaxRecords))
        return;
    CKwzShapeTbl<CPresentShape>* table = GetPresentShapeTbl();
    CKwzComPtr<IKWZXMLNodeList> records(list->getElementsByTagName(L"m:presentShape"));
    // Only the records the list holds are read: a count beyond them makes nothing up.
    const uint32_t count = records ? std::min(declared, records->getLength()) : 0;
    // One scope serves the whole loop: the records are picked from the node list by the index
    // given to _SerializePLVX. If 10 are declared and 4 present, 4 are read; if 2 are declared, 2.
    ScopedParent scope(block, list, records);
    uint32_t read = 0;
    for (uint32_t i = 0; i < count && m_tables[KWZ_IDMAP_DRAWSHAPE]._GetCount() < int32_t{kMaxRecords}; ++i) {
        CPresentShape scratch;
        scratch._SerializePLVX(block, i);
        _Keep(KWZ_IDMAP_DRAWSHAPE, table, table->_New(scratch));
        ++read;
    }
    m_counts[KWZ_IDMAP_DRAWSHAPE] = read;
}

// Binary search, valid only while the items ascend. On a miss it answers -1, and insertAt receives
// the place that would keep the order: 7 in a table of 5 and 9 gives 1.
int32_t CPlvFileShapeMapper::CMapTbl::_Find(uint32_t id, int32_t* insertAt) const
{
    const auto at = std::lower_bound(m_items.begin(), m_items.end(), id);
    const auto position = static_cast<int32_t>(at - m_items.begin());
    if (insertAt != nullptr)
        *insertAt = position;
    return at != m_items.end() && *at == id ? position : -1;
}

// Keeps the table sorted and unique; an id already present counts as success. The insert place is
// an index, not an iterator, so it stays valid when _Reserve moves the storage.
bool CPlvFileShapeMapper::CMapTbl::_Add(uint32_t id)
{
    int32_t at = 0;
    if (_Find(id, &at) >= 0)
        return true;
    if (!_Reserve())
        return false;
    m_items.insert(m_items.begin() + at, id);
    return true;
}

// Appends without sorting or checking for duplicates. It suits ids that arrive in file order and
// the already sorted list of _Sort.
bool CPlvFileShapeMapper::CMapTbl::_Add2(uint32_t id)
{
    if (!_Reserve())
        return false;
    m_items.push_back(id);
    return true;
}

void CPlvFileShapeMapper::CMapTbl::_RemoveAll()
{
    // Swapping with an empty vector frees the storage too, where clear would keep the capacity.
    std::vector<uint32_t>().swap(m_items);
}

uint32_t CPlvFileShapeMapper::CMapTbl::_SafeGet(int32_t i) const
{
    return i >= 0 && i < _GetCount() ? m_items[static_cast<size_t>(i)] : 0;
}

uint32_t CPlvFileShapeMapper::CMapTbl::_SafeGet2(int32_t i) const
{
    // Counts from 1: 1 is the first entry, and 0 or less gives 0.
    return i > 0 ? _SafeGet(i - 1) : 0;
}

int32_t CPlvFileShapeMapper::CMapTbl::_SafeFind(uint32_t id) const
{
    // A miss becomes 0 instead of -1, so the result can be used as an unsigned number.
    return std::max(_Find(id), 0);
}

int32_t CPlvFileShapeMapper::CMapTbl::_SafeFind2(uint32_t id) const
{
    // The miss value -1 plus one gives 0, the number that names nothing.
    return id == 0 ? 0 : _Find(id) + 1;
}

// Makes room before an item is added, so that a failed allocation is reported here rather than
// thrown from the insert. Storage grows by whole blocks: a full table of 2 * kBlock items reserves
// 3 * kBlock. Between multiples of kBlock the earlier reservation still has room.
bool CPlvFileShapeMapper::CMapTbl::_Reserve()
{
    const int32_t count = _GetCount();
    if (count % kBlock != 0 || count < _GetCapacity())
        return true;
    try {
        m_items.reserve(static_cast<size_t>(count / kBlock + 1) * kBlock);
    } catch (const std::bad_alloc&) {
        return KwzRaiseError(kErrorMemory);
    }
    return true;
}

// ---- The compound-storage form --------------------------------------------------------------

bool CPlvFileShapeMapper::_IsSubList() const
{
    return m_file != nullptr && m_file->_IsOnlineSubList();
}

uint32_t CPlvFileShapeMapper::_ReadCount(uint32_t kind) const
{
    // Bounds the reading loops: a stored count of 70000 is taken as 65535.
    return std::min(m_counts[kind], kMaxRecords);
}

void CPlvFileShapeMapper::_ArchiveIDMapCounts(CPlvDataBlock& block)
{
    block.IncLevel();
    if (block.IsStoring()) {
        block.BeginRecord(kTagCounts);
        for (uint32_t count : m_counts)
            block << static_cast<int32_t>(count);
    } else {
        block.ReadRecord(kTagCounts);
        for (uint32_t& count : m_counts) {
            int32_t read = 0;
            block >> read;
            // A negative count becomes 0. Cast directly, -5 would turn into 4294967291, and
            // _ReadCount would still let 65535 records be read.
            count = static_cast<uint32_t>(std::max(read, 0));
        }
    }
    // The drawing counts belong to the same record, so they come before EndRecord; an online
    // sub-list goes without them both ways.
    if (!_IsSubList())
        m_drawing.SerializeCounts(&block);
    block.EndRecord();
    block.DecLevel();
}

void CPlvFileShapeMapper::_ArchiveSubTables(CPlvDataBlock& block)
{
    if (!block.IsStoring()) {
        m_state = kStateRead;
    } else if (_IsSubList()) {
        // A sub-list stores no drawing tables, yet the state is set so that the destructor treats
        // the ids as gathered, not as owned.
        m_state = kStateSaving;
        return;
    }
    m_drawing.SerializeTables(&block);
}

// Writes or reads one kind as a plain run of records. Nothing in the run marks its end here, so
// the reader depends on the count archived earlier for the same kind.
template <class T, class Table>
void CPlvFileShapeMapper::_ArchiveRecords(CPlvDataBlock& block, uint32_t kind, Table* table)
{
    if (block.IsStoring()) {
        const CMapTbl& ids = _GetTable(kind);
        for (int32_t i = 0; table != nullptr && i < ids._GetCount(); ++i) {
            if (auto* record = table->_Get(static_cast<int32_t>(ids._SafeGet(i)))) {
                record->_Serialize(block);
                continue;
            }
            // The counts promise a record for every id: one the table lost is written as
            // the default record, so the reader finds every record it was told of.
            T missing;
            missing._Serialize(block);
            missing._OnRelease();
        }
        return;
    }
    const uint32_t count = _ReadCount(kind);
    for (uint32_t i = 0; table != nullptr && i < count; ++i) {
        T scratch;
        // Readers that answer report a record that is not theirs: the table ends there.
        bool read = true;
        if constexpr (std::is_same_v<decltype(scratch._Serialize(block)), bool>)
            read = scratch._Serialize(block);
        else
            scratch._Serialize(block);
        if (!read) {
            // The scratch record is released on this path too. Those kept before it stay in
            // m_tables and are given back by the destructor.
            scratch._OnRelease();
            KwzRaiseError(kErrorTable);
            return;
        }
        const int32_t id = table->_New(scratch);
        scratch._OnRelease();
        _Keep(kind, table, id);
    }
}

// Reading and writing share this one order, as the records follow each other without a directory.
// Kinds come after those their records refer to: fonts before character shapes, character shapes
// before numbering and bullets, and paragraph shapes last. While a record is read, the tables it
// points into are thus already filled.
void CPlvFileShapeMapper::_ArchiveTables(CPlvDataBlock& block)
{
    const bool subList = _IsSubList();
    if (!block.IsStoring())
        m_state = kStateRead;
    // Theme colours and drawing shapes are left out of a sub-list when writing and when reading;
    // changing one side alone would shift all records that follow.
    if (!subList)
        _ArchiveRecords<CPlvThemeColor>(block, KWZ_IDMAP_THEMECOLOR, GetPlvThemeColorTbl());
    CPlvFontList* fontList = EngineFontList();
    for (uint32_t slot = 0; slot < 2 && fontList != nullptr; ++slot) {
        const uint32_t kind = KWZ_IDMAP_FONT_MAJOR + slot;
        if (block.IsStoring()) {
            const CMapTbl& faces = _GetTable(kind);
            for (int32_t i = 0; i < faces._GetCount(); ++i)
                fontList->_SerializeFont(block, slot, faces._SafeGet(i));
            continue;
        }
        const uint32_t count = _ReadCount(kind);
        // The face's id is appended even when it repeats, so position i stays the file's number
        // for it.
        for (uint32_t i = 0; i < count; ++i)
            m_tables[kind]._Add2(static_cast<uint32_t>(fontList->_SerializeFont(block, slot, 0)));
    }
    if (!subList)
        _ArchiveRecords<CPresentShape>(block, KWZ_IDMAP_DRAWSHAPE, GetPresentShapeTbl());
    _ArchiveRecords<CPlvCharShape>(block, KWZ_IDMAP_CHARSHAPE,
                                   static_cast<CKwzShapeTbl<CPlvCharShape>*>(GetPlvCharShapeTbl()));
    _ArchiveRecords<CPlvTabDef>(block, KWZ_IDMAP_TABDEF, GetPlvTabDefTbl());
    _ArchiveRecords<CPlvNumberingShape>(block, KWZ_IDMAP_NUMBERING, GetPlvNumberingShapeTbl());
    _ArchiveRecords<CPlvBulletShape>(block, KWZ_IDMAP_BULLET, GetPlvBulletShapeTbl());
    _ArchiveRecords<CPlvParaShape>(block, KWZ_IDMAP_PARASHAPE, GetPlvParaShapeTbl());
}
