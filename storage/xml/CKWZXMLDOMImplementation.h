// The DOM implementation: makes documents, empty, from a file or from text in memory.
#pragma once

#include "storage/xml/CKWZXMLImplBase.h"
#include "storage/xml/IKWZXML.h"
#include "storage/xml/TiXmlExDocument.h"

// Owned by the factory: AddRef and Release count nothing and answer 1.
class CKWZXMLDOMImplementation : public CKWZXMLImplBase<TiXmlExImplementation>,
                                 public virtual IKWZXMLDOMImplementation,
                                 public virtual IKWZXMLDOMImplementationLS {
public:
    // The base stores the pointer without freeing it, so the destructor below deletes it.
    CKWZXMLDOMImplementation() : CKWZXMLImplBase<TiXmlExImplementation>(new TiXmlExImplementation) {}
    ~CKWZXMLDOMImplementation() override { delete m_target; }

    // Two copies would delete the same m_target.
    CKWZXMLDOMImplementation(const CKWZXMLDOMImplementation&) = delete;
    CKWZXMLDOMImplementation& operator=(const CKWZXMLDOMImplementation&) = delete;

    // Replaces the base's counting, whose last Release runs delete this; here the factory's
    // unique_ptr does the deleting.
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    int32_t hasFeature(const wchar_t*, const wchar_t*) override { return 0; }
    IKWZXMLNode* createDocumentType(const wchar_t*, const wchar_t*, const wchar_t*) override { return nullptr; }
    // A null path gives a document with just a declaration. The qualified name and the doctype are
    // ignored.
    IKWZXMLDocument* createDocument(const wchar_t* path, const wchar_t* qualifiedName, IKWZXMLNode* doctype) override;
    // Null text gives an empty document, not a null answer.
    IKWZXMLDocument* parseDocument(const char* text) override;
    IKWZXMLDocument* readDocument(std::string bytes) override;

    // The four LS calls make nothing, so callers get null from each.
    IUnknown* createLSParser(uint16_t, const wchar_t*) override { return nullptr; }
    IUnknown* createLSSerializer() override { return nullptr; }
    IUnknown* createLSInput() override { return nullptr; }
    IUnknown* createLSOutput() override { return nullptr; }
};
