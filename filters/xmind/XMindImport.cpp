#include "filters/xmind/XMindImport.h"

#include <string>

#include "engine/book/CPlvBook.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/shell/PlvLoadString.h"
#include "filters/library/CImportLimits.h"
#include "filters/library/CImportTargetSheet.h"
#include "filters/library/PlvDocGroupTexts.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/xmind/XMindLinks.h"
#include "filters/xmind/XMindRelationships.h"
#include "filters/xmind/XMindTopicReader.h"
#include "filters/xmind/XMindXml.h"
#include "storage/xml/IKWZXMLDocument.h"

namespace {

bool HasXMindExtension(const std::wstring& path)
{
    const size_t dot = path.rfind(L'.');
    return dot != std::wstring::npos && XMindEquals(path.substr(dot), L".xmind");
}

}  // namespace

XMindImport::XMindImport()
{
    m_shared.package = &m_package;
    m_shared.styles = &m_styles;
    m_shared.mapper = &m_mapper;
}

XMindImport::~XMindImport()
{
    Cleanup();
}

bool XMindImport::Init()
{
    if (m_initialised)
        Cleanup();
    m_initialised = m_mapper.LoadTables(PV_RESOURCE_SET_XMIND);
    m_shared.unknownIconPath = PlvDocGroupUnknownIconPath();
    m_shared.unknownIconGroupName = PlvDocGroupText("PV_DOCGROUP_IDS_XMIND_UNKNOWN_ICONMARKER_GROUPNAME");
    m_shared.labelGroupName = PlvDocGroupText("PV_DOCGROUP_IDS_XMIND_UNKNOWN_TEXTMARKER_GROUPNAME");
    m_shared.unknownIconName = PlvDocGroupText("PV_DOCGROUP_IDS_XMIND_UNKNOWN_ICONNAME");
    return m_initialised;
}

void XMindImport::Cleanup()
{
    m_shared.pendingLinks.clear();
    m_shared.topicLinks.clear();
    m_shared.titles.clear();
    m_targets.clear();
    m_styles.Clear();
    m_package.Close();
}

bool XMindImport::Discovery(const wchar_t* path)
{
    if (path == nullptr || !HasXMindExtension(path) || !m_package.Open(path))
        return false;
    const bool content = m_package.HasPart(L"content.xml");
    m_package.Close();
    return content;
}

bool XMindImport::Import(CPlvBook* book, const wchar_t* path)
{
    if (book == nullptr || !m_package.Open(path))
        return false;
    // The later form keeps the map in "content.json"; its "content.xml" is only a
    // placeholder that must not pass for the user's map.
    if (m_package.HasPart(L"content.json")) {
        PlvSetErrorMesgID(PLV_DOCGROUPS_TABLE, PV_DOCGROUP_IDS_XMIND_LATER_FORM);
        m_package.Close();
        return false;
    }
    CImportLimits limits(path);
    m_shared.limits = &limits;
    if (CKwzComPtr<IKWZXMLDocument> styles = m_package.ReadXmlPart(L"styles.xml")) {
        CKwzComPtr<IKWZXMLElement> root(styles->getDocumentElement());
        m_styles.Read(root);
    } else if (m_package.HasPart(L"styles.xml")) {
        // Styles that cannot be read whole would show the map otherwise than it is.
        Cleanup();
        return false;
    }
    CKwzComPtr<IKWZXMLDocument> content = m_package.ReadXmlPart(L"content.xml");
    CKwzComPtr<IKWZXMLElement> root(content ? content->getDocumentElement() : nullptr);
    const bool read = root && _ReadContent(book, root);
    Cleanup();
    m_shared.limits = nullptr;
    return !limits.Exceeded() && read;
}

bool XMindImport::_ReadContent(CPlvBook* book, IKWZXMLElement* root)
{
    CKwzComPtr<IKWZXMLNodeList> sheets(root->getElementsByTagName(L"sheet"));
    const uint32_t count = sheets ? sheets->getLength() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        CKwzComPtr<IKWZXMLNode> node(sheets->item(static_cast<int32_t>(i)));
        auto target = std::make_unique<CImportTargetSheet>();
        // A sheet that gets no sheet or controller of the book is skipped. Its central
        // topic counts against the import's topics.
        if (XMindAsElement(node) == nullptr || !m_shared.limits->AllowTopicBelow(nullptr))
            break;
        if (!target->Make(book, L""))
            continue;
        XMindSheet sheet;
        sheet.shared = &m_shared;
        sheet.sheet = target->GetSheet();
        sheet.marker = target->GetMarker();
        _ReadSheet(XMindAsElement(node), sheet);
        // Attached topics are laid out afresh; floating ones keep their places.
        sheet.marker->_ResetTopicPositions(1);
        m_targets.push_back(std::move(target));
    }
    // Each sheet made from the template became the book's active one; the map opens on
    // the file's first sheet.
    if (!m_targets.empty())
        m_targets.front()->GetSheet()->SetActive();
    XMindLinks::ResolveHyperlinks(m_shared);
    return !m_targets.empty();
}

void XMindImport::_ReadSheet(IKWZXMLElement* element, XMindSheet& sheet)
{
    std::vector<CKwzComPtr<IKWZXMLElement>> relationships;
    XMindEachChild(element, [&](IKWZXMLElement* child) {
        if (XMindNameIs(child, L"title")) {
            const std::wstring title = XMindNodeText(child);
            if (!title.empty())
                sheet.sheet->SetTitle(title.c_str(), 1);
        } else if (XMindNameIs(child, L"topic")) {
            if (PlvImportPlaceCaret(sheet.marker, sheet.marker->_GetHeadNeuron()))
                XMindTopicReader(sheet).ReadTopic(child);
        } else if (XMindNameIs(child, L"relationships")) {
            relationships.emplace_back(child, true);
        }
    });
    // Relationships join topics of this sheet, so they wait until every topic exists.
    for (const CKwzComPtr<IKWZXMLElement>& list : relationships)
        XMindRelationships(sheet).ReadRelationships(list);
}
