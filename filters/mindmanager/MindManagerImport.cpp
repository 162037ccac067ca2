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
        value = (value << 4) | digit;
    }
}

// Truncation toward zero into 32 bits, the far ends standing for what lies beyond.
int32_t ToInt32(double value)
{
    if (std::isnan(value))
        return 0;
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
    if (initialised)
        Cleanup();
    initialised = _LoadMapperTables();
    iconMarkerGroup = _GUID{};
    textMarkerGroup = _GUID{};
    unknownIconSign = _GUID{};
    _LoadTexts();
    numberingLetters = {{L'1', 0}, {L'A', 1}, {L'a', 2}, {L'I', 3}, {L'i', 4}};
    return initialised;
}

void MindManagerImport::_LoadTexts()
{
    attachMaxSize = PlvDocGroupAttachMaxSize();
    unknownIconPath = PlvDocGroupUnknownIconPath();
    iconMarkerGroupName = PlvDocGroupText("PV_DOCGROUP_IDS_MINDMANAGER_UNKNOWN_ICONMARKER_GROUPNAME");
    textMarkerGroupName = PlvDocGroupText("PV_DOCGROUP_IDS_MINDMANAGER_UNKNOWN_TEXTMARKER_GROUPNAME");
    unknownIconName = PlvDocGroupText("PV_DOCGROUP_IDS_MINDMANAGER_UNKNOWN_ICONNAME");
    defaultIconName = PlvDocGroupText("PV_DOCGROUP_IDS_MINDMANAGER_DEFAULT_ICONNAME");
}

bool MindManagerImport::_LoadMapperTables()
{
    return mapper.LoadTables(PV_RESOURCE_SET_MINDMANAGER);
}

bool MindManagerImport::Discovery(const wchar_t* path)
{
    const wchar_t* dot = path != nullptr ? std::wcsrchr(path, L'.') : nullptr;
    if (dot == nullptr || CommonMain::Util::StringUtil::Ustricmp(dot, L".mmap") != 0 || !_OpenPackage(path))
        return false;
    bool answer = _HasPart(kDocument) || _HasPart(kEncryptedDocument);
    for (const wchar_t* part : kSchemaParts)
        answer = answer && _HasPart(part);
    _ClosePackage();
    return answer;
}

bool MindManagerImport::Import(CPlvBook* into, const wchar_t* path)
{
    currentKind = 0;
    book = into;
    target = std::make_unique<CImportTargetSheet>();
    bool answer = target->Make(book, PlvDocGroupSheetTitle());
    marker = answer ? target->GetMarker() : nullptr;
    typist = answer ? marker->_CreateChildMarker() : nullptr;
    answer = typist != nullptr;
    answer = answer && _OpenPackage(path);
    limits.emplace(path);
    // An encrypted document is never read; a package without the document has no map.
    answer = answer && _HasPart(kDocument);
    if (answer) {
        answer = _LoadPart(kDocument) && _RunPasses();
        topicsById.clear();
        parentStack.clear();
        pendingLinks.clear();
        _ReleaseDocument();
    }
    _ClosePackage();
    if (typist != nullptr)
        typist->Release();
    typist = nullptr;
    marker = nullptr;
    target.reset();
    answer = !limits->Exceeded() && answer;
    limits.reset();
    return answer;
}

bool MindManagerImport::_RunPasses()
{
    // A document of another vocabulary holds no map: nothing is read, and the import
    // says so rather than leaving an empty sheet as if it had worked.
    const wchar_t* tag = root->getTagName();
    if (tag == nullptr || std::wcscmp(tag, L"ap:Map") != 0)
        return false;
    InheritedBranchStyle style;
    const bool answer =
        _ReadStyleGroup(root) && _ReadMarkersSetGroup(root) && _ReadOneTopic(root, style) && _ReadRelationships(root);
    _ResolveHyperlinks();
    return answer;
}

void MindManagerImport::Cleanup()
{
    _ReleaseDocument();
    _ClosePackage();
}

bool MindManagerImport::_OpenPackage(const wchar_t* path)
{
    return path != nullptr && package.Open(path);
}

void MindManagerImport::_ClosePackage()
{
    package.Close();
}

bool MindManagerImport::_HasPart(const wchar_t* name)
{
    return name != nullptr && package.HasPart(name);
}

bool MindManagerImport::_LoadPart(const wchar_t* name)
{
    _ReleaseDocument();
    document = package.ReadXmlPart(name);
    if (document)
        root = document->getDocumentElement();
    return root;
}

void MindManagerImport::_ReleaseDocument()
{
    root = nullptr;
    document = nullptr;
}

bool MindManagerImport::_ReadOneTopic(IKWZXMLElement* map, InheritedBranchStyle& style)
{
    if (!MmFirstBelow(map, L"ap:OneTopic"))
        return false;
    // The first topic of the document is the central one, wherever it stands.
    CKwzComPtr<IKWZXMLElement> central = MmFirstBelow(map, L"ap:Topic");
    if (!central)
        return false;
    _ReadCentralBranchStyle(central, style);
    return _ReadTopic(central, 0, style) && _ReadRootFloatingTopics(central, style);
}

uint64_t MindManagerImport::_ParseColor(const wchar_t* text, uint16_t* transparency)
{
    const uint32_t argb = LeadingHex(text);
    if (transparency != nullptr) {
        const float alpha = static_cast<float>(argb >> 24);
        *transparency = static_cast<uint16_t>((255.0f - alpha) / 255.0f * 1000.0f);
    }
    return PlvImportPackedColor(argb);
}

int32_t MindManagerImport::_MillimetresToUnits(double millimetres)
{
    // Tenths of a millimetre first, as the foreign program rounds.
    const int32_t tenths = ToInt32(millimetres * 10.0);
    const int64_t units = (static_cast<int64_t>(tenths) * kUnitsPerMillimetreTimes1000 + 500) / 1000;
    return static_cast<int32_t>(
        std::clamp<int64_t>(units / 10, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t MindManagerImport::_PointsToCharHeight(const wchar_t* text)
{
    return ToInt32(_IntWtof(text) * 100.0);
}
