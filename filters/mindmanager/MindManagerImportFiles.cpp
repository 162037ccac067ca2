#include "filters/mindmanager/MindManagerImportFiles.h"

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/PlvLeftOutFiles.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/soma/CPlvSomaAttachment.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/library/CFilterTempFile.h"
#include "filters/library/CImportPicture.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/library/PlvImportFileName.h"
#include "filters/mindmanager/MindManagerImport.h"
#include "filters/mindmanager/MindManagerXml.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The first child element of the element; null without one.
CKwzComPtr<IKWZXMLElement> FirstChildElement(IKWZXMLElement* element)
{
    CKwzComPtr<IKWZXMLElement> first;
    MmEachChildElement(element, [&first](IKWZXMLElement* child) {
        first = CKwzComPtr<IKWZXMLElement>(child, true);
        return false;
    });
    return first;
}

// The package part a payload text names: from its first "bin" on; empty for none.
std::wstring PayloadPart(const wchar_t* text)
{
    const wchar_t* part = text != nullptr ? std::wcsstr(text, L"bin") : nullptr;
    return part != nullptr ? part : L"";
}

// The last component of a name as written, whichever separator it uses.
std::wstring LastComponent(const std::wstring& name)
{
    const size_t separator = name.find_last_of(L"/\\");
    return separator == std::wstring::npos ? name : name.substr(separator + 1);
}

int32_t ReadLength(IKWZXMLElement* element, const wchar_t* name)
{
    double millimetres = 0;
    return element != nullptr && MmReadDouble(element, name, millimetres) == MmValue::kRead
               ? MindManagerImport::_MillimetresToUnits(millimetres)
               : 0;
}

}  // namespace

// ---- Pictures

MindManagerImportFiles::MindManagerImportFiles(MindManagerImportState& shared) : m_state(shared) {}

bool MindManagerImportFiles::_ReadOneImage(IKWZXMLElement* element, CPlvNeuron* topic)
{
    // Whitespace between the elements of a written file is no picture element.
    const CKwzComPtr<IKWZXMLElement> picture = FirstChildElement(element);
    if (!picture)
        return true;
    const CKwzComPtr<IKWZXMLElement> size = MmFirstBelow(picture, L"ap:ImageSize");
    const CKwzComPtr<IKWZXMLElement> data = MmFirstBelow(picture, L"ap:ImageData");
    const CKwzComPtr<IKWZXMLElement> uri = FirstChildElement(data);
    const std::wstring part = PayloadPart(MmElementText(uri));
    if (part.empty())
        return true;
    CFilterTempFile file;
    const std::wstring extension = PlvImportExtension(part);
    const bool kept =
        m_state.package.ExtractPart(part.c_str(), extension.empty() ? L"tmp" : extension.c_str(), file) &&
        PlvImportPlaceCaret(m_state.marker, topic) &&
        CImportPicture::Insert(m_state.marker, file, ReadLength(size, L"Width"), ReadLength(size, L"Height"));
    // A picture the package cannot give is left out and told of.
    if (!kept)
        PlvLeftOutFiles::Note();
    return kept;
}

// ---- Attached files

bool MindManagerImportFiles::_ReadAttachmentGroup(IKWZXMLElement* element, CPlvNeuron* topic)
{
    const std::vector<AttachmentInfo> files = _ReadAttachments(element);
    return files.empty() || _InsertAttachments(files, topic);
}

std::vector<MindManagerImportFiles::AttachmentInfo> MindManagerImportFiles::_ReadAttachments(IKWZXMLElement* element)
{
    // The sizes the package records count, in a total that cannot wrap: a declared size
    // may be anything.
    std::vector<AttachmentInfo> files;
    uint64_t total = 0;
    MmEachChildElement(element, [&](IKWZXMLElement* child) {
        const wchar_t* name = MmAttr(child, L"FileName");
        if (name == nullptr)
            return true;
        // A file whose part the package lacks is left out; the others are still kept.
        const std::wstring part = PayloadPart(MmElementText(FirstChildElement(child)));
        const uint32_t size = part.empty() ? 0 : m_state.package.GetPartSize(part.c_str());
        total += size;
        if (total > m_state.attachMaxSize)
            return false;
        if (size != 0)
            files.push_back({PlvImportSafeName(LastComponent(name), part), part});
        return true;
    });
    return files;
}

bool MindManagerImportFiles::_InsertAttachments(const std::vector<AttachmentInfo>& files, CPlvNeuron* topic)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvBinDataManager* data = engine != nullptr ? engine->_GetBinDataManager() : nullptr;
    if (data == nullptr)
        return false;
    // A file the package cannot give is left out and told of; the others are kept.
    std::vector<std::pair<uint32_t, const std::wstring*>> kept;
    for (const AttachmentInfo& file : files) {
        CFilterTempFile extracted;
        const std::wstring extension = PlvImportExtension(file.payload);
        const uint32_t id =
            m_state.package.ExtractPart(file.payload.c_str(), extension.empty() ? L"tmp" : extension.c_str(), extracted)
                ? extracted.HandOver(*data)
                : 0;
        if (id != 0)
            kept.emplace_back(id, &file.name);
        else
            PlvLeftOutFiles::Note();
    }
    const auto count = static_cast<int64_t>(kept.size());
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ATTACHMENT), false);
    CKwzParameterArray payloads, names;
    bool stored = count > 0 && !set.IsEmpty() && set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_FILES, count, payloads) &&
                  set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_PATHS, count, names);
    for (int64_t i = 0; i < count; ++i) {
        const auto& [id, name] = kept[static_cast<size_t>(i)];
        stored = stored && payloads.SetBinData(i, id, data) && names.SetString(i, name->c_str());
        data->ReleaseData(id);
    }
    return count == 0 || (stored && PlvImportPlaceCaret(m_state.marker, topic) &&
                          m_state.marker->_InsertSoma(0, PLVCTRLID_ATTACHMENT, set.GetInterface(), 0));
}
