/*
 * Gets each new document from the one TiXmlExImplementation, fills it from a path, bytes or text,
 * and wraps it in a CKWZXMLDocument that owns it. The outcome of loading is not tested here: the
 * caller gets a document object either way and learns of refused text from its _GetLoadError.
 */
#include "storage/xml/CKWZXMLDOMImplementation.h"

#include "storage/xml/CKWZXMLDocument.h"
#include "storage/xml/TiXmlExNodeData.h"

IKWZXMLDocument* CKWZXMLDOMImplementation::createDocument(const wchar_t* path, const wchar_t*, IKWZXMLNode*)
{
    TiXmlExDocument* document;
    if (path) {
        const std::string utf8Path = TiXmlExUtf8(path);
        document = m_target->NewDocument(utf8Path.c_str());
        document->LoadPath(utf8Path.c_str());
    } else {
        document = m_target->NewDocument(nullptr);
        // Gives a new document its XML declaration; the other ways of making one add none here.
        document->LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    }
    return new CKWZXMLDocument(document, true);
}

IKWZXMLDocument* CKWZXMLDOMImplementation::readDocument(std::string bytes)
{
    TiXmlExDocument* document = m_target->NewDocument(nullptr);
    document->LoadBytes(std::move(bytes));
    return new CKWZXMLDocument(document, true);
}

IKWZXMLDocument* CKWZXMLDOMImplementation::parseDocument(const char* text)
{
    TiXmlExDocument* document = m_target->NewDocument(nullptr);
    if (text)
        document->ParseText(text);
    return new CKWZXMLDocument(document, true);
}
