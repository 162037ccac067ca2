// One sign of a sheet's sign manager: type, GUID, picture, keyword and image path, with
// the count of markers that refer to it. Signs are held by value by their group; every
// copy owns its own reference of the picture's binary data.
#pragma once

#include <cstdint>

#include "engine/model/sign/CPlvBinData.h"
#include "engine/styles/IPlvSignManager.h"
#include "foundation/CKwzStringW.h"

class CKwzArchive;
class CKwzDataBlock;
class CKwzParameterSet;
class CKwzXMLBlock;
class IKWZXMLElement;
class IKwzShapeMapperCtx;
struct KWZPARAMFIELD;

// What a sign's parameter set (524) exchanges.
struct PLVSIGNITEMPROPS {
    uint32_t type = 0;
    _GUID guid{};
    wchar_t keyword[PLVSIGN_TEXT_SIZE] = {};
    CPlvBinData image;
    CKwzStringW imagePath;

    // The handler of item 0x4003: applying a binary-data id takes a new reference of it
    // and the path the manager keeps for it; storing writes nothing.
    bool _ApplyBinData(bool store, CKwzParameterSet& set, uint32_t id);
};

class CPlvSignItem final : public IPlvSignItem {
public:
    CPlvSignItem() = default;
    CPlvSignItem(const CPlvSignItem& other) = default;
    CPlvSignItem& operator=(const CPlvSignItem& other);
    ~CPlvSignItem() override = default;

    // Owned by value: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    const _GUID* GetGUID() override { return &m_props.guid; }
    uint32_t GetType() override { return m_props.type; }
    void* GetUserData() override { return m_userData; }
    const wchar_t* GetKeyword() override { return m_props.keyword; }
    uint32_t GetBinID() override { return m_props.image; }
    bool IsReference() override { return _IsReference(); }
    bool GetProperty(IKwzParameterSet* set) override;
    bool GetDeleteState() override { return _GetDeleteState(); }

    const _GUID& _GetGUID() const { return m_props.guid; }
    uint32_t _GetType() const { return m_props.type; }
    const wchar_t* _GetKeyword() const { return m_props.keyword; }
    uint32_t _GetBinID() const { return m_props.image; }
    const CKwzStringW& _GetImagePath() const override { return m_props.imagePath; }
    bool _IsReference() const { return m_referCount != 0; }
    uint32_t _GetReferCount() const { return m_referCount; }
    bool _GetDeleteState() const { return (m_flags & 1) != 0; }
    // At most 60 characters are kept.
    void _SetKeyword(const wchar_t* text);
    // The picture with a new reference of id.
    void _SetBinID(uint32_t id) { m_props.image = id; }
    bool _SetImagePath(const wchar_t* path) { return m_props.imagePath = path; }
    void _SetDeleteState(bool on) { m_flags = on ? m_flags | 1 : m_flags & ~1u; }
    uint32_t _AddRefer() override { return ++m_referCount; }
    // Never below 0.
    void _ReleaseRefer() override
    {
        if (m_referCount != 0)
            --m_referCount;
    }
    // The GUID, the type unless it is 0xFFFFFFFF, the keyword unless it is null.
    void _Set(const _GUID& guid, uint32_t type, const wchar_t* keyword);
    bool _GetProperty(CKwzParameterSet& set);
    bool _SetProperty(CKwzParameterSet& set);
    // Makes other a copy of this sign for another manager or book: the picture by a new
    // reference with the path the binary-data manager keeps for it, type, GUID and the
    // whole keyword; the reference count only when asked. False when the picture cannot
    // be resolved.
    bool _CopyTo(CPlvSignItem& other, bool keepReferences) const;

    // Record 69 in the block's direction; the picture goes by its file id. False when
    // the record could not be read.
    bool _Serialize(CKwzDataBlock& block);
    // Writing appends "m:signItem" to the block's parent element (only with an id
    // mapper); reading takes the sign element itself.
    void _SerializePLVX(CKwzXMLBlock& block, IKWZXMLElement* element);

    // The snapshot an undo item keeps: type, GUID, the picture's id with one more
    // reference (answered, so the item can release it), the keyword buffer and the image
    // path. Reading takes the picture with a new reference of its own.
    uint32_t _SaveSnapshot(CKwzArchive& archive) const;
    void _LoadSnapshot(CKwzArchive& archive);

private:
    // The picture of a file id read from a document: taken over from the id mapper, or
    // referenced anew when there is none (a copy inside the process); the payload gets
    // the sign's GUID as its resource.
    void TakeStoredImage(IKwzShapeMapperCtx* mapper, uint32_t fileID);

    static const KWZPARAMFIELD s_exchange[];

    PLVSIGNITEMPROPS m_props;
    uint32_t m_referCount = 0;
    void* m_userData = nullptr;
    uint32_t m_flags = 0;  // bit 0: deleted by the user while referenced
};
