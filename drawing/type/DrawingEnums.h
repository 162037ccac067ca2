// The small choices of the drawing attributes (a dash style, an arrow size, a hatch
// pattern, a bevel), each a one-byte value with a table of the names that the shape
// records write into a document's XML. Lookups are exact and case-sensitive; the first
// entry that matches wins, so a value with two names answers the first.
#pragma once

#include <cstdint>

#include "drawing/type/ClassTypeEnum.h"

namespace Present::Drawing {

// One entry of a name table; a table ends with an entry of no name and the value 255.
struct EnumName {
    const wchar_t* name;
    uint8_t value;
};

inline constexpr uint8_t kUnknownEnumValue = 255;

// The name of the first entry holding value; null when none does.
const wchar_t* _LookupEnumName(const EnumName* table, uint8_t value);
// The value of the first entry named name; kUnknownEnumValue for null or no match.
uint8_t _LookupEnumValue(const EnumName* table, const wchar_t* name);

// The lookups shared by every enumeration E, which provides its table as E::kNames.
template <class E>
class NamedEnum : public Type::ClassTypeEnum<uint8_t> {
public:
    constexpr NamedEnum() = default;
    constexpr NamedEnum(uint8_t value) : ClassTypeEnum(value) {}

    static const wchar_t* GetName(const E& value) { return _LookupEnumName(E::kNames, uint8_t(value)); }
    // By the low byte of key.
    static const wchar_t* GetName(int key) { return _LookupEnumName(E::kNames, static_cast<uint8_t>(key)); }
    static uint8_t FromName(const wchar_t* name) { return _LookupEnumValue(E::kNames, name); }
};

class BevelType : public NamedEnum<BevelType> {
public:
    enum : uint8_t {
        None,
        Circle,
        RelaxedInset,
        Cross,
        CoolSlant,
        Angle,
        SoftRound,
        Convex,
        Slope,
        Divot,
        Riblet,
        HardEdge,
        ArtDeco
    };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

class MaterialType : public NamedEnum<MaterialType> {
public:
    enum : uint8_t {
        Matte,
        WarmMatte,
        Plastic,
        Metal,
        DarkEdge,
        SoftEdge,
        Flat,
        Wireframe,
        Powder,
        TranslucentPowder,
        Clear,
        None
    };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

class LightRigType : public NamedEnum<LightRigType> {
public:
    enum : uint8_t {
        ThreePoint,
        Balance,
        Soft,
        Harsh,
        Flood,
        Contrast,
        Morning,
        Sunrise,
        Sunset,
        Chilly,
        Freezing,
        Flat,
        TwoPoint,
        Glow,
        BrightRoom,
        None
    };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

class CameraPresetType : public NamedEnum<CameraPresetType> {
public:
    enum : uint8_t { None, ObliqueBottomRight = 25 };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

class FillType : public NamedEnum<FillType> {
public:
    enum : uint8_t { None = 0, Solid = 1, Gradient = 2, Texture = 3, Hatch = 4, Auto = 5 };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

class GradientType : public NamedEnum<GradientType> {
public:
    enum : uint8_t { Linear, Radial, Rectangular, Path };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

// Where a radial or rectangular gradient has its focus.
class GradientDirection : public NamedEnum<GradientDirection> {
public:
    enum : uint8_t { BottomRight, BottomLeft, Center, TopRight, TopLeft };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

class TexturePosition : public NamedEnum<TexturePosition> {
public:
    enum : uint8_t { Stretch, Tile, Center, Fit, Fill };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

// Row = value / 3 from the top, column = value % 3 from the left.
class TextureAlignment : public NamedEnum<TextureAlignment> {
public:
    enum : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

class MirrorType : public NamedEnum<MirrorType> {
public:
    enum : uint8_t { None, Horizontal, Vertical, Both };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

// Values 0 to 52; "LargeGrid" is a second name of Cross.
class HatchStyle : public NamedEnum<HatchStyle> {
public:
    enum : uint8_t { Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Cross, DiagonalCross, SolidDiamond = 52 };
    static constexpr int kStyleCount = 53;
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

class CompoundType : public NamedEnum<CompoundType> {
public:
    enum : uint8_t { Simple, Double, ThickThin, ThinThick, Triple };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

class DashType : public NamedEnum<DashType> {
public:
    enum : uint8_t { Solid, RoundDot, SquareDot, Dash, DashDot, DashDotDot, LongDash, LongDashDot, LongDashDotDot };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

class CapType : public NamedEnum<CapType> {
public:
    enum : uint8_t { Flat, Round, Square };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

class JoinType : public NamedEnum<JoinType> {
public:
    enum : uint8_t { Round, Bevel, Miter };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

class ArrowType : public NamedEnum<ArrowType> {
public:
    enum : uint8_t { None, Arrow, Open, Stealth, Diamond, Oval };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

// Head width, then length.
class ArrowSize : public NamedEnum<ArrowSize> {
public:
    enum : uint8_t {
        SmallSmall,
        SmallMedium,
        SmallLarge,
        MediumSmall,
        MediumMedium,
        MediumLarge,
        LargeSmall,
        LargeMedium,
        LargeLarge
    };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

class RecolorType : public NamedEnum<RecolorType> {
public:
    enum : uint8_t { None, Grayscale, Sepia, Washout, BlackWhite, Colorify };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

// 1 to 9 outer shadows, 10 to 18 inner shadows, 19 to 23 perspective shadows.
class ShadowType : public NamedEnum<ShadowType> {
public:
    enum : uint8_t {
        None = 0,
        OffsetBottomRight = 1,
        OffsetCenter = 5,
        OffsetTopLeft = 9,
        InsideTopLeft = 10,
        InsideCenter = 14,
        InsideBottomRight = 18,
        PerspectUpperLeft = 19,
        PerspectLowerRight = 23
    };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];

    bool IsNone() const { return *this == None; }
    bool IsOutside() const { return *this >= OffsetBottomRight && *this <= OffsetTopLeft; }
    bool IsInside() const { return *this >= InsideTopLeft && *this <= InsideBottomRight; }
    // For an outer shadow: which share of a grown shadow moves left and up so that the
    // corner, edge or centre the type names stays in place: 0, -0.5 or -1.
    float GetOffsetFactorX() const;
    float GetOffsetFactorY() const;
};

class PresentColorType : public NamedEnum<PresentColorType> {
public:
    enum : uint8_t { None, Custom };
    using NamedEnum::NamedEnum;
    static const EnumName kNames[];
};

}  // namespace Present::Drawing
