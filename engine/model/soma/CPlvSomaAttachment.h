// The attachment of a topic ('#so;'): a small item, shown as the attachment sign, that
// attaches files. Each file is a counted reference to a payload of the engine's
// binary-data manager; beside the files the item keeps a path text per file, as the
// user chose it. Paths are only stored: nothing here opens, reads or creates a file.
// The two lists are parallel by index, but each stored form carries its own count.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/sign/CPlvBinData.h"
#include "engine/model/soma/CPlvSomaMini.h"
#include "engine/model/soma/IPlvSomaAttachment.h"
#include "foundation/CKwzStringW.h"

class IKWZXMLElement;

// Record of the files and paths, and the parameter items that exchange them.
inline constexpr uint32_t PLVSOMAATTACHMENT_RECORD = 84;
// The most files or paths one parameter set gives the item.
inline constexpr int64_t PLVSOMAATTACHMENT_MAX_SET = 256;

class CPlvSomaAttachment : public CPlvSomaMini, public IPlvSomaAttachment {
public:
    static const PLVCTRLINFO* _ClassInfo();

    // The attachment sign, item id 11, no files.
    CPlvSomaAttachment();
    ~CPlvSomaAttachment() override;

    // ---- IUnknown, IPlvSoma and IPlvSomaAttachment ----------------------------------
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    void* GetKindInterface() override { return static_cast<IPlvSomaAttachment*>(this); }
    int32_t GetFileCount() override { return _GetFileCount(); }
    uint32_t GetFileBinDataID(int32_t index) override { return _GetFileBinDataID(index); }
    const wchar_t* GetFilePath(int32_t index) override { return _GetFilePath(index); }

    // ---- The control ----------------------------------------------------------------------
    const PLVCTRLINFO* _GetCtrlInfo() const override { return _ClassInfo(); }
    // The small item's initialisation and defaults, then the creation set.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // Every payload reference and path goes.
    void _ReleaseCtrl(CPlvRootNerveCtx* ctx) override;
    // The copy shares the payloads (one more reference each) and copies the paths.
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // Item 0x4001: the payloads (at most 256 taken, an empty array changes nothing);
    // item 0x4002: the paths, the same way. The topic is marked for layout.
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet& set) override;
    // Record 84 after the small item's records. Counts that the record's bytes cannot
    // hold are bad data (last error 6); a path too long for the record fails the save.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // "m:attachment" holding "m:element" and "m:attachmentData".
    void _XMLArchive(CKwzXMLBlock& block) override;
    // The payloads of the files are used by the document.
    void _EnumBinData(IKwzShapeMapperCtx* mapper) override;

    // ---- The attachment's own -----------------------------------------------------------
    CPlvSomaAttachment* _GetSomaAttachment() { return this; }
    int32_t _GetFileCount() const { return static_cast<int32_t>(m_files.size()); }
    uint32_t _GetFileBinDataID(int32_t index) const;
    const wchar_t* _GetFilePath(int32_t index) const;
    int32_t _GetPathCount() const { return static_cast<int32_t>(m_paths.size()); }

private:
    // Fill (fill) or apply the parameter item of the files and of the paths.
    bool _ExchangeBinData(CKwzParameterSet& set, bool fill);
    bool _ExchangePaths(CKwzParameterSet& set, bool fill);
    // The fields of record 84; false when a path is too long for its count (the paths
    // are then left out) or the record cannot hold the counts it gives.
    bool _WriteRecord(CKwzDataBlock& block, IKwzShapeMapperCtx* mapper);
    bool _ReadRecord(CKwzDataBlock& block, IKwzShapeMapperCtx* mapper);
    void _WriteElement(CKwzXMLBlock& block, IKWZXMLElement* attachment, IKwzShapeMapperCtx* mapper);
    void _ReadElement(CKwzXMLBlock& block, IKWZXMLElement* data, IKwzShapeMapperCtx* mapper);
    // Holds the payload of a file id of the document: a document's load holds one
    // reference for the item already; without an id mapper the id is the live id of a
    // copy inside the process, which takes one of its own.
    static void _TakeFileID(CPlvBinData& file, IKwzShapeMapperCtx* mapper, uint32_t fileID);

    std::vector<CPlvBinData> m_files;
    std::vector<CKwzStringW> m_paths;
};
