// A theme colour scheme: the twelve colours (dark 1, light 1, dark 2, light 2, accent 1
// to 6, hyperlink, followed hyperlink) from which a sheet's styles take their scheme
// colours, in the order of the drawing library's scheme palette. Schemes are stored once
// in the process-wide theme colour table and shared by id; documents carry them as
// record 21 and "m:themecolor" elements.
#pragma once

#include <cstdint>

#include "drawing/CPlvRawColor.h"
#include "engine/styles/colors/IPlvThemeColor.h"
#include "foundation/CKwzShapeTbl.h"

class CKwzArchive;
class CKwzDataBlock;
class CKwzParameterSet;
class CKwzXMLBlock;
namespace CommonMain {
class XMLRegistry;
}

inline constexpr uint32_t PLV_THEME_COLOR_COUNT = 12;
// The scheme's parameter set; its colours are the items from 16385 on, in index order.
inline constexpr uint32_t PLV_THEMECOLOR_ITEM_FIRST = 0x4001;
inline constexpr uint32_t PLV_THEMECOLOR_RECORD = 21;

class CPlvThemeColor : public CKwzShapeRefCnt, public IPlvThemeColor {
public:
    // Every colour 0.
    CPlvThemeColor() = default;
    // The twelve values of the other scheme, with a table header of its own.
    CPlvThemeColor(const CPlvThemeColor& other);
    CPlvThemeColor& operator=(const CPlvThemeColor&) = delete;
    ~CPlvThemeColor() override = default;

    // Held by value or by the table: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    bool GetProperties(IKwzParameterSet* set) override;
    uint64_t GetRawColor(uint32_t index) override { return _GetRawColor(index); }

    // The default scheme; answers true.
    bool _Init(int);
    void _SetDefault();
    bool _Assign(const CPlvThemeColor& other);
    // All twelve colour values are equal.
    bool _IsEqual(const CPlvThemeColor& other) const;
    void _OnRelease() {}

    // 0 for an index outside 0 to 11.
    uint64_t _GetRawColor(uint32_t index) const
    {
        return index < PLV_THEME_COLOR_COUNT ? static_cast<uint64_t>(m_colors[index]) : 0;
    }
    // Fills items 16385 to 16396 of a held set; false for an empty wrapper.
    bool _GetParameterSet(CKwzParameterSet& set) const;
    // Takes every colour item the set holds; the others keep their values.
    bool _SetParameterSet(const CKwzParameterSet& set);

    // Record 21 with the twelve colours in the colour context's form, in the block's
    // direction; false when the record read is not record 21.
    bool _Serialize(CKwzDataBlock& block);
    // Writing appends "m:themecolor" with "m:id" position and the twelve colours to the
    // block's parent element; reading takes the element at position of the block's node
    // list (nothing when there is none).
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t position);
    // The twelve colours in the self-contained form; answers true.
    bool _Serialize2(CKwzArchive& archive);

    // The colours as decimal values "Dark1" ... "FollowedHyperlink" of the open key.
    // Reading keeps the colours the key lacks and answers whether it held all twelve.
    bool _WriteRegistry(CommonMain::XMLRegistry& key) const;
    bool _ReadRegistry(const CommonMain::XMLRegistry& key);

private:
    CPlvRawColor m_colors[PLV_THEME_COLOR_COUNT];
};

// The process-wide theme colour table: built empty by static initialisation, filled
// with the default scheme at start and emptied at exit.
CKwzShapeTbl<CPlvThemeColor>* GetPlvThemeColorTbl();
// The table bound to the record type, for the id holders.
CKwzShapeTbl<CPlvThemeColor>* KwzShapeTblOf(const CPlvThemeColor*);
