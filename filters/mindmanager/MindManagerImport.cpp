/*
 * Drives one import from package to finished sheet and holds the unit, colour and date conversions
 * for the foreign values. Import makes the sheet and its child marker, opens the package, loads
 * the document and runs the passes, then lets everything go in one common tail, whatever failed
 * before. The passes work on the shared state, so the document, the marker and the limits must
 * stand before they start and stay until the last one ends. Discovery uses the same package object
 * but only asks for part names.
 */
#include "filters/mindmanager/MindManagerImport.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>

#include "engine/edit/IPlvMarker.h"
#include "filters/library/CImportTargetSheet.h"
#include "filters/library/PlvDocGroupTexts.h"
#include "filters/library/PlvImportValues.h"
#include "filters/mindmanager/MindManagerXml.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzStrUtil.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {

constexpr wchar_t kDocument[] = L"Document.xml";
constexpr wchar_t kEncryptedDocument[] = L"Document.xml.zencr";
constexpr const wchar_t* kSchemaParts[] = {
    L"xsd/MindManagerApplication.xsd",
    L"xsd/MindManagerCore.xsd",
    L"xsd/MindManagerDelta.xsd",
    L"xsd/MindManagerPrimitive.xsd",
};

// 7200 / 25.4 = 283.465 units of 1/7200 inch a millimetre, in thousandths.
constexpr int32_t kUnitsPerMillimetreTimes1000 = 283465;

// The hexadecimal digits at the start of the text, as many as fit 32 bits (the low
// ones kept), as a C scanner's "%x" reads them.
uint32_t LeadingHex(const wchar_t* text)
{
    uint32_t value = 0;
    if (text == nullptr)
        return 0;
    // Only blanks and tabs are skipped; any other character that is no hexadecimal digit ends the
    // scan, so a text starting with "#" gives 0.
    while (*text == L' ' || *text == L'\t')
        ++text;
    for (;; ++text) {
        const wchar_t c = *text;
        uint32_t digit = 0;
        if (c >= L'0' && c <= L'9')
            digit = static_cast<uint32_t>(c - L'0');
        else if (c >= L'a' && c <= L'f')
            digit = static_cast<uint32_t>(c - L'a' + 10);
        else if (c >= L'A' && c <= L'F')
            digit = static_cast<uint32_t>(c - L'A' + 10);
        else
            return value;
        // The shift pushes older digits out at the top: "123456789" leaves 0x23456789.
        value = (value << 4) | digit;
    }
}

// Truncation toward zero into 32 bits, the far ends standing for what lies beyond.
int32_t ToInt32(double value)
{
    // std::clamp would let a NaN through, and casting that to an integer is undefined.
    if (std::isnan(value))
        return 0;
    // Both 32-bit limits are exact as doubles, so the clamped value always fits the cast.
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(value), kLow, kHigh));
}

}  // namespace

MindManagerImport::MindManagerImport() = default;

MindManagerImport::~MindManagerImport()
{
    Cleanup();
}

bool MindManagerImport::Init()
{
    if (m_state.initialised)
        Cleanup();
    // The tables alone decide the result; the texts and numbering letters below are filled in
    // either case.
    m_state.initialised = _LoadMapperTables();
    m_state.iconMarkerGroup = _GUID{};
    m_state.textMarkerGroup = _GUID{};
    m_state.unknownIconSign = _GUID{};
    _LoadTexts();
    m_state.numberingLetters = {{L'1', 0}, {L'A', 1}, {L'a', 2}, {L'I', 3}, {L'i', 4}};
    return m_state.initialised;
}

void MindManagerImport::_LoadTexts()
{
    m_state.attachMaxSize = PlvDocGroupAttachMaxSize();
    m_state.unknownIconPath = PlvDocGroupUnknownIconPath();
    m_state.iconMarkerGroupName = PlvDocGroupText("PV_DOCGROUP_IDS_MINDMANAGER_UNKNOWN_ICONMARKER_GROUPNAME");
    m_state.textMarkerGroupName = PlvDocGroupText("PV_DOCGROUP_IDS_MINDMANAGER_UNKNOWN_TEXTMARKER_GROUPNAME");
    m_state.unknownIconName = PlvDocGroupText("PV_DOCGROUP_IDS_MINDMANAGER_UNKNOWN_ICONNAME");
    m_state.defaultIconName = PlvDocGroupText("PV_DOCGROUP_IDS_MINDMANAGER_DEFAULT_ICONNAME");
}

bool MindManagerImport::_LoadMapperTables()
{
    return m_state.mapper.LoadTables(PV_RESOURCE_SET_MINDMANAGER);
}

bool MindManagerImport::Discovery(const wchar_t* path)
{
    const wchar_t* dot = path != nullptr ? std::wcsrchr(path, L'.') : nullptr;
    // The extension is tested before the package is opened, so other files are not touched. The
    // last dot counts: "a.mmap.bak" is refused.
    if (dot == nullptr || CommonMain::Util::StringUtil::Ustricmp(dot, L".mmap") != 0 || !_OpenPackage(path))
        return false;
    bool answer = _HasPart(kDocument) || _HasPart(kEncryptedDocument);
    for (const wchar_t* part : kSchemaParts)
        answer = answer && _HasPart(part);
    // Past the opening test there is no early return, so the package is closed for either answer.
    _ClosePackage();
    return answer;
}

bool MindManagerImport::Import(CPlvBook* into, const wchar_t* path)
{
    m_state.currentKind = 0;
    m_state.book = into;
    m_state.target = std::make_unique<CImportTargetSheet>();
    bool answer = m_state.target->Make(m_state.book, PlvDocGroupSheetTitle());
    m_state.marker = answer ? m_state.target->GetMarker() : nullptr;
    // The child marker is held by this import and released in the tail; the sheet's own marker is
    // only borrowed from the target.
    m_state.typist = answer ? m_state.marker->_CreateChildMarker() : nullptr;
    answer = m_state.typist != nullptr;
    answer = answer && _OpenPackage(path);
    // Made even when the sheet or the package failed, because the tail dereferences it
    // unconditionally.
    m_state.limits.emplace(path);
    // An encrypted document is never read; a package without the document has no map.
    answer = answer && _HasPart(kDocument);
    if (answer) {
        answer = _LoadPart(kDocument) && _RunPasses();
        // These tables serve one import and are emptied after failed passes too, so nothing
        // carries over to the next.
        m_state.topicsById.clear();
        m_state.parentStack.clear();
        m_state.pendingLinks.clear();
        _ReleaseDocument();
    }
    _ClosePackage();
    // Let go in the reverse of the order they were obtained: the child marker first, the target it
    // came from last.
    if (m_state.typist != nullptr)
        m_state.typist->Release();
    m_state.typist = nullptr;
    m_state.marker = nullptr;
    m_state.target.reset();
    // An exceeded limit fails the import even when every pass answered true.
    answer = !m_state.limits->Exceeded() && answer;
    m_state.limits.reset();
    return answer;
}

bool MindManagerImport::_RunPasses()
{
    // A document of another vocabulary holds no map: nothing is read, and the import
    // says so rather than leaving an empty sheet as if it had worked.
    const wchar_t* tag = m_state.root->getTagName();
    if (tag == nullptr || std::wcscmp(tag, L"ap:Map") != 0)
        return false;
    InheritedBranchStyle style;
    // The && chain fixes the order and stops at the first pass that fails.
    const bool answer = m_styles._ReadStyleGroup(m_state.root) && m_markers._ReadMarkersSetGroup(m_state.root) &&
                        _ReadOneTopic(m_state.root, style) && m_links._ReadRelationships(m_state.root);
    // Outside the chain, so it also runs after a failed pass, and before Import empties the topic
    // table and the pending links.
    m_links._ResolveHyperlinks();
    return answer;
}

void MindManagerImport::Cleanup()
{
    _ReleaseDocument();
    _ClosePackage();
}

bool MindManagerImport::_OpenPackage(const wchar_t* path)
{
    return path != nullptr && m_state.package.Open(path);
}

void MindManagerImport::_ClosePackage()
{
    m_state.package.Close();
}

bool MindManagerImport::_HasPart(const wchar_t* name)
{
    return name != nullptr && m_state.package.HasPart(name);
}

bool MindManagerImport::_LoadPart(const wchar_t* name)
{
    // Dropping the old document first leaves the root null if the new part cannot be read, and
    // that null is the failure answer.
    _ReleaseDocument();
    m_state.document = m_state.package.ReadXmlPart(name);
    if (m_state.document)
        m_state.root = m_state.document->getDocumentElement();
    return m_state.root;
}

void MindManagerImport::_ReleaseDocument()
{
    m_state.root = nullptr;
    m_state.document = nullptr;
}

bool MindManagerImport::_ReadOneTopic(IKWZXMLElement* map, InheritedBranchStyle& style)
{
    if (!MmFirstBelow(map, L"ap:OneTopic"))
        return false;
    // The first topic of the document is the central one, wherever it stands.
    CKwzComPtr<IKWZXMLElement> central = MmFirstBelow(map, L"ap:Topic");
    if (!central)
        return false;
    // Comes before both tree calls, since they take the same style object.
    m_tree._ReadCentralBranchStyle(central, style);
    return m_tree._ReadTopic(central, 0, style) && m_tree._ReadRootFloatingTopics(central, style);
}

uint64_t MindManagerImport::_ParseColor(const wchar_t* text, uint16_t* transparency)
{
    const uint32_t argb = LeadingHex(text);
    if (transparency != nullptr) {
        // Transparency is the inverse of alpha: 0xFF gives 0, 0x00 gives 1000, and 0x80 gives 127
        // / 255 * 1000, cut to 498.
        const float alpha = static_cast<float>(argb >> 24);
        *transparency = static_cast<uint16_t>((255.0f - alpha) / 255.0f * 1000.0f);
    }
    return PlvImportPackedColor(argb);
}

int64_t MindManagerImport::_ParseDateTime(const wchar_t* text)
{
    // "2010-05-17T08:30:00" splits at these separators into the six numbers needed.
    return PlvImportDateText(text, L"T-:");
}

int32_t MindManagerImport::_MillimetresToUnits(double millimetres)
{
    // Tenths of a millimetre first, as the foreign program rounds.
    const int32_t tenths = ToInt32(millimetres * 10.0);
    // The product needs 64 bits. For 10 mm, 100 tenths give 28347 after rounding, and the division
    // by 10 below cuts that to 2834. The clamp is needed because large inputs still exceed 32 bits
    // then.
    const int64_t units = (static_cast<int64_t>(tenths) * kUnitsPerMillimetreTimes1000 + 500) / 1000;
    return static_cast<int32_t>(
        std::clamp<int64_t>(units / 10, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t MindManagerImport::_PointsToCharHeight(const wchar_t* text)
{
    // A size of 10.5 points becomes 1050; what lies beyond 1/100 point is cut, not rounded.
    return ToInt32(_IntWtof(text) * 100.0);
}
