// The XML factory with its loader and saver.
#pragma once

#include <memory>

#include "storage/xml/CKWZXMLDOMImplementation.h"
#include "storage/xml/IKWZXML.h"

// Turns a path into a document by way of the factory's DOM implementation. It keeps no state, so
// the factory can hold it as a plain member.
class CKWZXMLLoader : public virtual IKWZXMLLoader {
public:
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    // Fixed answers: the loader lives inside CKWZXML, so releasing it must not delete it.
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    void* Reserved1() override { return nullptr; }
    IKWZXMLDocument* Load(const wchar_t* path) override;
    void* Reserved2() override { return nullptr; }
};

class CKWZXMLSaver : public virtual IKWZXMLSaver {
public:
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    int32_t Reserved1() override { return 0; }
    // The document must be one made by this DOM; anything else answers 0.
    int32_t Save(IKWZXMLDocument* document, const wchar_t* path) override;
    int32_t Reserved2() override { return 0; }
    // Replaces bytes with the document's file content; for a document that is not of this DOM,
    // bytes comes back empty and the answer is 0.
    int32_t Print(IKWZXMLDocument* document, std::string& bytes) override;
};

// One per process, reached through GetXMLFactory; destroyed by ReleaseXMLFactory.
class CKWZXML : public virtual IKWZXML {
public:
    CKWZXML() = default;
    ~CKWZXML() override = default;
    CKWZXML(const CKWZXML&) = delete;
    CKWZXML& operator=(const CKWZXML&) = delete;

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    IKWZXMLDOMImplementation* GetDOMImplementation() override;
    // Points into the factory, so it is valid until ReleaseXMLFactory.
    IKWZXMLLoader* GetLoader() override { return &m_loader; }
    IKWZXMLSaver* GetSaver() override { return &m_saver; }

private:
    // Stays null until the first GetDOMImplementation.
    std::unique_ptr<CKWZXMLDOMImplementation> m_implementation;
    CKWZXMLLoader m_loader;
    CKWZXMLSaver m_saver;
};
