// The stored forms of a sheet's map master: records 57 and 58 followed by the masters'
// own records, and the "m:mapMaster" element.
#include <memory>
#include <new>

#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/styles/masters/CPlvMapMaster.h"
#include "engine/styles/masters/PlvMasterIO.h"
#include "foundation/CKwzComPtr.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

// The settings record comes first and the counts record second, both one level below the caller's;
// reader and writer must agree on this order.
constexpr uint32_t kTagSettings = 57;
constexpr uint32_t kTagCounts = 58;
// The largest level count the XML form reads.
constexpr int32_t kMaxXMLCount = 1024;
constexpr uint32_t kOutOfMemory = 2;

// TypeName indexes this table by type, so each entry must stand at the position equal to its type
// value. The names serve three purposes in the XML: values of m:defaultFloating, attribute names
// in m:type and element names for the levels.
const tagENUMLIST kMasterTypeTokens[] = {
    {PLVMASTER_TOPIC, L"m:central"},     {PLVMASTER_CALLOUT, L"m:callout"},
    {PLVMASTER_FLOATING, L"m:floating"}, {PLVMASTER_FLOATING_ORGCHART, L"m:floatingOrgChart"},
    {PLVMASTER_ORGCHART, L"m:orgChart"}, {0, nullptr},
};
const tagENUMLIST kBoundaryTokens[] = {
    {0, L"None"}, {1, L"Trumpet"}, {2, L"Polygon"}, {3, L"Rectangle"}, {4, L"Summary"}, {0, nullptr},
};
const tagENUMLIST kBoundaryCatalogTokens[] = {
    {0, L"Straight"}, {1, L"Zigzag"},       {2, L"Scallops"}, {3, L"Waves"}, {4, L"Curved"},
    {5, L"Elbow"},    {6, L"Shearedelbow"}, {7, L"Arc"},      {8, L"Curve"}, {0, nullptr},
};
const tagENUMLIST kRelationshipCatalogTokens[] = {
    {0, L"Bezier"}, {1, L"Straight"}, {2, L"Angled"}, {3, L"Curved"}, {0, nullptr},
};
// The value 1 has no token. CPlvMapMasterManager turns whatever is not 0 into the item's single
// high bit, so 2 ends up as 1 there.
const tagENUMLIST kZorderTokens[] = {
    {0, L"Low"},
    {2, L"High"},
    {0, nullptr},
};

// The index is not checked: type must be below PLVMASTER_TYPE_COUNT, which the loops that call
// this ensure.
const wchar_t* TypeName(uint32_t type)
{
    return kMasterTypeTokens[type].name;
}

// A new default master, or null after raising out of memory.
std::unique_ptr<CPlvTopicMaster> NewMaster()
{
    // The nothrow form gives null instead of an exception, so both readers can stop on a null
    // master.
    std::unique_ptr<CPlvTopicMaster> master(new (std::nothrow) CPlvTopicMaster);
    if (!master)
        KwzRaiseError(kOutOfMemory);
    return master;
}

// The corrections a read level 0 takes: a callout outline for the callout type.
void CorrectCalloutLevel(uint32_t type, uint32_t level, CPlvTopicMaster& master)
{
    // Only level 0 of the callout type is touched, and only when its outline is below the first
    // callout catalog. Deeper callout levels and the other types keep what was read.
    CPlvMasterNeuronForm& form = master._GetNeuronForm();
    if (type == PLVMASTER_CALLOUT && level == 0 && form._GetNeuronCatalog() < PLVMAPMASTER_FIRST_CALLOUT_CATALOG)
        form._SetNeuronCatalog(PLVMAPMASTER_FIRST_CALLOUT_CATALOG);
}

// Makes element the block's parent while fn runs.
template <class Fn>
void WithParent(CKwzXMLBlock& block, IKWZXMLElement* element, Fn fn)
{
    // The previous parent is put back after fn, so calls can nest: map master, then a level, then
    // whatever the level's master writes.
    IKWZXMLElement* previous = block._SetParentElement(element);
    fn();
    block._SetParentElement(previous);
}

}  // namespace

// ---- Binary form --------------------------------------------------------------------------------

bool CPlvMapMaster::_Serialize(CKwzDataBlock& block)
{
    return block.IsStoring() ? _WriteBinary(block) : _ReadBinary(block);
}

// Writes the two records, then the topic masters by type and level, then marker, resource and note
// text. The reader has no names to go by, so this order is the format. The lock label's style is
// not stored in either form.
bool CPlvMapMaster::_WriteBinary(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    block.IncLevel();
    block.BeginRecord(kTagSettings);
    // Shape ids are turned into file ids through the mapper; the other values go out as they are.
    // _ReadBinary has to take the seven values in this same order.
    block << PlvShapeIDToFile(mapper, m_boundaryShape) << PlvShapeIDToFile(mapper, m_relationshipShape)
          << m_defaultFloating << m_boundary << m_boundaryCatalog << m_relationshipCatalog << m_relationshipZorder;
    bool done = block.EndRecord();
    block.BeginRecord(kTagCounts);
    // One count per type, in type order, which tells the reader how many masters follow the
    // record.
    for (const CPlvTopicMasterTbl& table : m_tables)
        block << static_cast<uint32_t>(table.size());
    done = block.EndRecord() && done;
    block.DecLevel();
    for (CPlvTopicMasterTbl& table : m_tables) {
        // The call stands before done so that a failed master does not keep the later ones from
        // being written; the failure is still returned at the end.
        for (std::unique_ptr<CPlvTopicMaster>& master : table)
            done = master->_Serialize(block) && done;
    }
    return m_textMarker._Serialize(block) && m_resource._Serialize(block) && m_noteText._Serialize(block) && done;
}

// Each step runs only if the one before it succeeded. A failure in the middle leaves the values
// read so far in the members, so a false result does not mean an unchanged master.
bool CPlvMapMaster::_ReadBinary(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    block.IncLevel();
    // The shape ids are read into locals because they are file ids, which mean something here only
    // after the mapper has translated them.
    uint32_t boundaryShape = 0;
    uint32_t relationshipShape = 0;
    uint32_t counts[PLVMASTER_TYPE_COUNT] = {};
    bool done = block.ReadRecord(kTagSettings) == kTagSettings;
    if (done) {
        block >> boundaryShape >> relationshipShape >> m_defaultFloating >> m_boundary >> m_boundaryCatalog >>
            m_relationshipCatalog >> m_relationshipZorder;
        done = block.EndRecord();
    }
    if (done) {
        _SetBoundaryShapeID(PlvShapeIDFromFile(mapper, boundaryShape));
        _SetRelationshipShapeID(PlvShapeIDFromFile(mapper, relationshipShape));
        done = block.ReadRecord(kTagCounts) == kTagCounts;
    }
    if (done) {
        for (uint32_t& count : counts)
            block >> count;
        done = block.EndRecord();
    }
    // Reached on failure as well, so that the level raised at the top is lowered again before
    // returning.
    block.DecLevel();
    if (!done)
        return false;
    // The counts come from the file: each level must bring its records, and the read
    // stops at the first that does not.
    for (uint32_t type = 0; type < PLVMASTER_TYPE_COUNT; ++type) {
        // A count of zero keeps the levels the type already has. With counts of 3 and 0 for the
        // first two types, the first is replaced and the second stays as it was.
        if (counts[type] > 0)
            _ClearTopicMasterTbl(type);
        // The count is not capped as in the XML form: the records follow one another, so each
        // counted level must be consumed before the next type's can be read.
        for (uint32_t level = 0; level < counts[type]; ++level) {
            std::unique_ptr<CPlvTopicMaster> master = NewMaster();
            if (!master || !master->_Serialize(block))
                return false;
            // Corrected before it is added, while the local pointer still holds the master.
            CorrectCalloutLevel(type, level, *master);
            _AddTopicMaster(type, master);
        }
    }
    return m_textMarker._Serialize(block) && m_resource._Serialize(block) && m_noteText._Serialize(block);
}

// ---- XML form -----------------------------------------------------------------------------------

void CPlvMapMaster::_SerializePLVX(CKwzXMLBlock& block)
{
    // Without a mapper, storing still writes a bare element, while reading leaves the map master
    // untouched, since file shape ids could not be translated.
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring())
        _WriteXML(block, mapper);
    else if (mapper != nullptr)
        _ReadXML(block, mapper);
}

// Builds the whole element first and appends it to the parent last. If the root cannot be created
// or there is no parent, nothing is written.
void CPlvMapMaster::_WriteXML(CKwzXMLBlock& block, IKwzShapeMapperCtx* mapper)
{
    IKWZXMLElement* parent = block._GetParentElement();
    CKwzComPtr<IKWZXMLElement> root(block.CreateElementNS(L"m:mapMaster"));
    if (!root || parent == nullptr)
        return;
    if (mapper == nullptr) {
        parent->appendChild(root);
        return;
    }
    block.SetAttribute(root, L"m:defaultFloating", kMasterTypeTokens, m_defaultFloating);
    // The none id is written and read with a text of its own, so both directions must pass the
    // same text and value pair.
    block.SetAttribute(root, L"m:boundaryShapeID", PlvShapeIDToFile(mapper, m_boundaryShape), PLVFILEID_NONE_TEXT,
                       PLVFILEID_NONE);
    block.SetAttribute(root, L"m:relationshipShapeID", PlvShapeIDToFile(mapper, m_relationshipShape),
                       PLVFILEID_NONE_TEXT, PLVFILEID_NONE);
    block.SetAttribute(root, L"m:boundaryType", kBoundaryTokens, m_boundary);
    block.SetAttribute(root, L"m:boundaryCatalog", kBoundaryCatalogTokens, m_boundaryCatalog);
    block.SetAttribute(root, L"m:relationshipCatalog", kRelationshipCatalogTokens, m_relationshipCatalog);
    block.SetAttribute(root, L"m:zorder", kZorderTokens, m_relationshipZorder);
    WithParent(block, root, [&] {
        // The reader looks for no more levels than these counts allow, so a level element without
        // a count here would be ignored. Types without levels write 0.
        if (CKwzComPtr<IKWZXMLElement> counts(block.CreateElementNS(L"m:type")); counts) {
            for (uint32_t type = 0; type < PLVMASTER_TYPE_COUNT; ++type)
                block.SetAttribute(counts, TypeName(type), static_cast<int32_t>(m_tables[type].size()));
            root->appendChild(counts);
        }
        for (uint32_t type = 0; type < PLVMASTER_TYPE_COUNT; ++type) {
            CKwzComPtr<IKWZXMLElement> typeElement(block.CreateElementNS(TypeName(type)));
            if (!typeElement)
                continue;
            for (std::size_t level = 0; level < m_tables[type].size(); ++level) {
                wchar_t name[32];
                // Levels are told apart by name, not by position: three levels give m:level0,
                // m:level1 and m:level2.
                swprintf(name, 32, L"%ls%d", L"m:level", static_cast<int>(level));
                CKwzComPtr<IKWZXMLElement> levelElement(block.CreateElementNS(name));
                if (!levelElement)
                    continue;
                // The level's element is the block's parent while its master writes, so the
                // master's content lands inside it and not beside it.
                WithParent(block, levelElement, [&] { m_tables[type][level]->_SerializePLVX(block); });
                typeElement->appendChild(levelElement);
            }
            root->appendChild(typeElement);
        }
        const auto item = [&](const wchar_t* name, auto write) {
            CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(name));
            if (!element)
                return;
            WithParent(block, element, write);
            root->appendChild(element);
        };
        item(L"m:textMarker", [&] { m_textMarker._SerializePLVX(block); });
        item(L"m:resource", [&] { m_resource._SerializePLVX(block); });
        item(L"m:noteText", [&] { m_noteText._SerializePLVX(block); });
    });
    parent->appendChild(root);
}

// Without an m:mapMaster element nothing changes. Otherwise values are repaired as they come in,
// because the attributes may hold combinations the program does not use.
void CPlvMapMaster::_ReadXML(CKwzXMLBlock& block, IKwzShapeMapperCtx* mapper)
{
    // The holder goes into the lookup along with the name and has to stay in scope for as long as
    // the raw root pointer is used.
    CKwzComPtr<IKWZXMLNode> holder;
    IKWZXMLElement* root = PlvFindElement(block._GetParentElement(), L"m:mapMaster", holder);
    if (root == nullptr)
        return;
    block.GetAttribute(root, L"m:defaultFloating", kMasterTypeTokens, m_defaultFloating);
    // Only the two floating types can be the default for floating topics; a file that names
    // m:central or m:callout here gets the plain floating type.
    if (m_defaultFloating != PLVMASTER_FLOATING && m_defaultFloating != PLVMASTER_FLOATING_ORGCHART)
        m_defaultFloating = PLVMASTER_FLOATING;
    uint32_t boundaryShape = 0;
    uint32_t relationshipShape = 0;
    block.GetAttribute(root, L"m:boundaryShapeID", boundaryShape, PLVFILEID_NONE_TEXT, PLVFILEID_NONE);
    block.GetAttribute(root, L"m:relationshipShapeID", relationshipShape, PLVFILEID_NONE_TEXT, PLVFILEID_NONE);
    _SetBoundaryShapeID(PlvShapeIDFromFile(mapper, boundaryShape));
    _SetRelationshipShapeID(PlvShapeIDFromFile(mapper, relationshipShape));
    block.GetAttribute(root, L"m:boundaryType", kBoundaryTokens, m_boundary);
    block.GetAttribute(root, L"m:boundaryCatalog", kBoundaryCatalogTokens, m_boundaryCatalog);
    // Boundary type and catalog have to match: summaries use catalogs from the first summary one
    // upwards, other boundaries those below it. A summary with catalog 0 is raised to the first
    // summary catalog, and a rectangle with a summary catalog falls back to 0.
    const bool summary = m_boundary == PLVMAPMASTER_BOUNDARY_SUMMARY;
    if (summary && m_boundaryCatalog < PLVMAPMASTER_FIRST_SUMMARY_CATALOG)
        m_boundaryCatalog = PLVMAPMASTER_FIRST_SUMMARY_CATALOG;
    else if (!summary && m_boundaryCatalog >= PLVMAPMASTER_FIRST_SUMMARY_CATALOG)
        m_boundaryCatalog = 0;
    // Cleared first, so that a file without these attributes gives Bezier and Low rather than
    // whatever was set before.
    m_relationshipCatalog = 0;
    m_relationshipZorder = 0;
    block.GetAttribute(root, L"m:relationshipCatalog", kRelationshipCatalogTokens, m_relationshipCatalog);
    block.GetAttribute(root, L"m:zorder", kZorderTokens, m_relationshipZorder);

    WithParent(block, root, [&] {
        // All zero at first: without an m:type element no table is cleared and no level is read.
        uint32_t counts[PLVMASTER_TYPE_COUNT] = {};
        CKwzComPtr<IKWZXMLNode> typeHolder;
        if (IKWZXMLElement* countElement = PlvFindElement(root, L"m:type", typeHolder)) {
            for (uint32_t type = 0; type < PLVMASTER_TYPE_COUNT; ++type) {
                int32_t count = 0;
                // The count starts at 0 and is read with the bounds 0 and 1024.
                block.GetAttribute(countElement, TypeName(type), count, 0, kMaxXMLCount);
                counts[type] = static_cast<uint32_t>(count);
            }
        }
        // Must run inside WithParent, because _ReadXMLLevels takes the root from the block's
        // current parent.
        _ReadXMLLevels(block, counts);
        const auto item = [&](const wchar_t* name, auto read) {
            CKwzComPtr<IKWZXMLNode> itemHolder;
            // An item whose element is missing keeps its present style.
            if (IKWZXMLElement* element = PlvFindElement(root, name, itemHolder))
                WithParent(block, element, read);
        };
        item(L"m:textMarker", [&] { m_textMarker._SerializePLVX(block); });
        item(L"m:resource", [&] { m_resource._SerializePLVX(block); });
        item(L"m:noteText", [&] { m_noteText._SerializePLVX(block); });
    });
}

void CPlvMapMaster::_ReadXMLLevels(CKwzXMLBlock& block, const uint32_t counts[PLVMASTER_TYPE_COUNT])
{
    IKWZXMLElement* root = block._GetParentElement();
    for (uint32_t type = 0; type < PLVMASTER_TYPE_COUNT; ++type) {
        // As in the binary form, only a type that announces levels loses those it had.
        if (counts[type] > 0)
            _ClearTopicMasterTbl(type);
        CKwzComPtr<IKWZXMLNode> typeHolder;
        IKWZXMLElement* typeElement = PlvFindElement(root, TypeName(type), typeHolder);
        // Levels past the sixth would be dropped: they are not looked for.
        for (uint32_t level = 0;
             typeElement != nullptr && level < counts[type] && m_tables[type].size() < PLVMASTER_MAX_LEVELS; ++level) {
            wchar_t name[32];
            swprintf(name, 32, L"%ls%u", L"m:level", level);
            CKwzComPtr<IKWZXMLNode> levelHolder;
            IKWZXMLElement* levelElement = PlvFindElement(typeElement, name, levelHolder);
            // A missing level is skipped, not filled in: with a count of 3 but only m:level0 and
            // m:level2 present, two masters are added.
            if (levelElement == nullptr)
                continue;
            std::unique_ptr<CPlvTopicMaster> master = NewMaster();
            if (!master)
                return;
            WithParent(block, levelElement, [&] { master->_SerializePLVX(block); });
            // The top org-chart level must not carry a growth direction of its own, so it is reset
            // to 0; the binary reader makes no such change.
            if (level == 0 && type == PLVMASTER_ORGCHART && master->_GetNeuronForm()._GetGrowthDir() != 0)
                master->_GetNeuronForm()._SetGrowthDir(0);
            // Goes by the number in the element's name: if m:level0 is missing, the first master
            // added is not corrected.
            CorrectCalloutLevel(type, level, *master);
            _AddTopicMaster(type, master);
        }
    }
}
