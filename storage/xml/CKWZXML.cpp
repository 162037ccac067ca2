/*
 * Makes the XML factory on first request and connects loading and saving to the TinyXML documents
 * behind the interfaces. Loading goes through GetXMLFactory to the DOM implementation, which makes
 * and fills the document; saving unwraps the document object and lets its TiXmlExDocument produce
 * the bytes. ReleaseXMLFactory destroys the factory together with its loader, saver and DOM
 * implementation, so pointers to them end there.
 */
#include "storage/xml/CKWZXML.h"

#include "storage/xml/CKWZXMLNode.h"
#include "storage/xml/TiXmlExNodeData.h"

namespace {

std::unique_ptr<CKWZXML> g_factory;

PRESULT NoInterface(void** object)
{
    if (object)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

}  // namespace

PRESULT CKWZXMLLoader::QueryInterface(const _GUID&, void** object)
{
    return NoInterface(object);
}

IKWZXMLDocument* CKWZXMLLoader::Load(const wchar_t* path)
{
    IKWZXMLDOMImplementation* implementation = GetXMLFactory()->GetDOMImplementation();
    // A null path gives a new document; a path whose text is refused still gives a document
    // object, not null.
    return implementation ? implementation->createDocument(path, nullptr, nullptr) : nullptr;
}

PRESULT CKWZXMLSaver::QueryInterface(const _GUID&, void** object)
{
    return NoInterface(object);
}

namespace {

const TiXmlExDocument* DocumentOf(IKWZXMLDocument* document)
{
    // Null when the document is null, comes from another class or wraps no TiXmlExDocument; Save
    // and Print then answer 0.
    CKWZXMLNode* node = CKWZXMLNode::FromInterface(document);
    return node ? dynamic_cast<TiXmlExDocument*>(node->Target()) : nullptr;
}

}  // namespace

int32_t CKWZXMLSaver::Save(IKWZXMLDocument* document, const wchar_t* path)
{
    const TiXmlExDocument* target = DocumentOf(document);
    if (!target)
        return 0;
    return target->SaveCompact(TiXmlExUtf8(path).c_str()) ? 1 : 0;
}

int32_t CKWZXMLSaver::Print(IKWZXMLDocument* document, std::string& bytes)
{
    bytes.clear();
    const TiXmlExDocument* target = DocumentOf(document);
    if (!target)
        return 0;
    bytes = target->FileBytes();
    return 1;
}

PRESULT CKWZXML::QueryInterface(const _GUID&, void** object)
{
    return NoInterface(object);
}

IKWZXMLDOMImplementation* CKWZXML::GetDOMImplementation()
{
    if (!m_implementation)
        m_implementation = std::make_unique<CKWZXMLDOMImplementation>();
    return m_implementation.get();
}

int32_t InitXMLFactory()
{
    return 1;
}

IKWZXML* GetXMLFactory()
{
    // Also makes a fresh factory when asked again after ReleaseXMLFactory.
    if (!g_factory)
        g_factory = std::make_unique<CKWZXML>();
    return g_factory.get();
}

int32_t ReleaseXMLFactory()
{
    g_factory.reset();
    return 1;
}
