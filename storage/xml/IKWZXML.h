// The XML factory of the engine: one process-wide object handing out the DOM
// implementation, a loader and a saver. None of these objects counts references:
// AddRef and Release answer 1, and the factory is destroyed only by ReleaseXMLFactory.
#pragma once

#include <string>

#include "storage/xml/IKWZXMLDocument.h"

class IKWZXMLDOMImplementation : public virtual IUnknown {
public:
    virtual int32_t hasFeature(const wchar_t* feature, const wchar_t* version) = 0;
    virtual IKWZXMLNode* createDocumentType(const wchar_t* qualifiedName, const wchar_t* publicId,
                                            const wchar_t* systemId) = 0;
    // Never null. With a path the file is read as UTF-8 and the document's node value is
    // the path; without, the document holds only the declaration (version "1.0",
    // encoding "UTF-8"). A file that cannot be read or parsed still gives a document,
    // empty or holding what was parsed before the error: getDocumentElement tells.
    virtual IKWZXMLDocument* createDocument(const wchar_t* path, const wchar_t* qualifiedName,
                                            IKWZXMLNode* doctype) = 0;
    // Never null: NUL-terminated UTF-8 text parsed as for createDocument (line ends
    // included: CR LF and a lone CR are read as LF).
    virtual IKWZXMLDocument* parseDocument(const char* text) = 0;
    // Never null: the bytes of a file held in memory, read as createDocument reads a
    // file (line ends included); the document's node value is empty.
    virtual IKWZXMLDocument* readDocument(std::string bytes) = 0;
};

// The load-and-save entry points; the same object as the DOM implementation.
class IKWZXMLDOMImplementationLS : public virtual IUnknown {
public:
    virtual IUnknown* createLSParser(uint16_t mode, const wchar_t* schemaType) = 0;
    virtual IUnknown* createLSSerializer() = 0;
    virtual IUnknown* createLSInput() = 0;
    virtual IUnknown* createLSOutput() = 0;
};

class IKWZXMLLoader : public virtual IUnknown {
public:
    virtual void* Reserved1() = 0;
    // createDocument(path, null, null) on the factory's DOM implementation.
    virtual IKWZXMLDocument* Load(const wchar_t* path) = 0;
    virtual void* Reserved2() = 0;
};

class IKWZXMLSaver : public virtual IUnknown {
public:
    virtual int32_t Reserved1() = 0;
    // Writes the whole document as compact UTF-8 XML to the file at path; 1 when the
    // file was opened and written without error, 0 otherwise.
    virtual int32_t Save(IKWZXMLDocument* document, const wchar_t* path) = 0;
    virtual int32_t Reserved2() = 0;
    // The bytes Save would write, into bytes; 1, or 0 (bytes empty) for a document not
    // made by this DOM.
    virtual int32_t Print(IKWZXMLDocument* document, std::string& bytes) = 0;
};

class IKWZXML : public virtual IUnknown {
public:
    // Made on the first call, the same object afterwards; the caller does not release it.
    virtual IKWZXMLDOMImplementation* GetDOMImplementation() = 0;
    virtual IKWZXMLLoader* GetLoader() = 0;
    virtual IKWZXMLSaver* GetSaver() = 0;
};

// Answers 1 and does nothing else.
int32_t InitXMLFactory();
// The process's factory, made on first use (again after ReleaseXMLFactory).
IKWZXML* GetXMLFactory();
// Destroys the factory with its DOM implementation and answers 1. Documents still held
// stay valid: they do not depend on the factory.
int32_t ReleaseXMLFactory();
