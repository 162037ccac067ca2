/*
 * Turns the one-byte choices of the drawing attributes into names and back, and works out how far
 * an outer shadow shifts. Two linear scans do the lookups; the NamedEnum template hands them the
 * kNames table of the enumeration asked for, so the tables are plain data. Each table closes with
 * an entry whose null name stops both scans. The shadow factors rest on the numeric order of the
 * outer shadow values, not on the table.
 */
#include "drawing/type/DrawingEnums.h"

#include <cwchar>

namespace Present::Drawing {

// Walks the table until an entry holds value. The null name alone marks the end, so a table
// without its closing entry would be read past its last element. The returned pointer is the
// literal stored in the table: it stays valid for the whole run and must not be freed.
const wchar_t* _LookupEnumName(const EnumName* table, uint8_t value)
{
    // The name is tested before the value is compared, so asking for 255 does not match the
    // closing entry; the loop ends there and the answer is null.
    for (; table->name; ++table) {
        if (table->value == value)
            return table->name;
    }
    return nullptr;
}

// The reverse scan, by whole string. For FillType, L"Hatch" passes None, Auto and Solid and
// returns 4 from the fourth entry.
uint8_t _LookupEnumValue(const EnumName* table, const wchar_t* name)
{
    // wcscmp must not be given a null pointer, so a missing name is answered here in the same way
    // as an unknown one.
    if (!name)
        return kUnknownEnumValue;
    for (; table->name; ++table) {
        if (std::wcscmp(table->name, name) == 0)
            return table->value;
    }
    // The failure answer lies in the same uint8_t range as real values, so no named entry may use
    // 255. The highest value in these tables is 52.
    return kUnknownEnumValue;
}

// The numbers are written out and not tied to the enum in the header, so both places must change
// together. The initialisers are constants, so the tables are ready before any dynamic
// initialisation runs.
const EnumName BevelType::kNames[] = {{L"None", 0},         {L"Circle", 1},
                                      {L"RelaxedInset", 2}, {L"Cross", 3},
                                      {L"CoolSlant", 4},    {L"Angle", 5},
                                      {L"SoftRound", 6},    {L"Convex", 7},
                                      {L"Slope", 8},        {L"Divot", 9},
                                      {L"Riblet", 10},      {L"HardEdge", 11},
                                      {L"ArtDeco", 12},     {nullptr, kUnknownEnumValue}};

// None is the last value here, not 0: a zero material reads as L"Matte". Compare with
// MaterialType::None instead of testing for zero.
const EnumName MaterialType::kNames[] = {{L"Matte", 0},
                                         {L"WarmMatte", 1},
                                         {L"Plastic", 2},
                                         {L"Metal", 3},
                                         {L"DarkEdge", 4},
                                         {L"SoftEdge", 5},
                                         {L"Flat", 6},
                                         {L"Wireframe", 7},
                                         {L"Powder", 8},
                                         {L"TranslucentPowder", 9},
                                         {L"Clear", 10},
                                         {L"None", 11},
                                         {nullptr, kUnknownEnumValue}};

// None is 15 and zero is ThreePoint. L"Flat" is 11 here but 6 among the materials, so a number has
// meaning only together with its own table.
const EnumName LightRigType::kNames[] = {{L"ThreePoint", 0},
                                         {L"Balance", 1},
                                         {L"Soft", 2},
                                         {L"Harsh", 3},
                                         {L"Flood", 4},
                                         {L"Contrast", 5},
                                         {L"Morning", 6},
                                         {L"Sunrise", 7},
                                         {L"Sunset", 8},
                                         {L"Chilly", 9},
                                         {L"Freezing", 10},
                                         {L"Flat", 11},
                                         {L"TwoPoint", 12},
                                         {L"Glow", 13},
                                         {L"BrightRoom", 14},
                                         {L"None", 15},
                                         {nullptr, kUnknownEnumValue}};

// The enum in the header names just the two ends, 0 and 25, so for the presets between them this
// table carries the link between number and name.
const EnumName CameraPresetType::kNames[] = {{L"None", 0},
                                             {L"IsometricLeftDown", 1},
                                             {L"IsometricRightUp", 2},
                                             {L"IsometricTopUp", 3},
                                             {L"IsometricBottomDown", 4},
                                             {L"OffAxis1Left", 5},
                                             {L"OffAxis1Right", 6},
                                             {L"OffAxis1Top", 7},
                                             {L"OffAxis2Left", 8},
                                             {L"OffAxis2Right", 9},
                                             {L"OffAxis2Top", 10},
                                             {L"PerspectFront", 11},
                                             {L"PerspectLeft", 12},
                                             {L"PerspectRight", 13},
                                             {L"PerspectBelow", 14},
                                             {L"PerspectAbove", 15},
                                             {L"PerspectRelaxedModerately", 16},
                                             {L"PerspectRelaxed", 17},
                                             {L"PerspectContrastLeft", 18},
                                             {L"PerspectContrastRight", 19},
                                             {L"PerspectHeroicExtremeLeft", 20},
                                             {L"PerspectHeroicExtremeRight", 21},
                                             {L"ObliqueTopLeft", 22},
                                             {L"ObliqueTopRight", 23},
                                             {L"ObliqueBottomLeft", 24},
                                             {L"ObliqueBottomRight", 25},
                                             {nullptr, kUnknownEnumValue}};

// The entries are not in numeric order, so the table must be searched and not indexed: entry 1 is
// Auto, while value 1 is Solid. GetName(1) skips None and Auto and stops at the third entry.
const EnumName FillType::kNames[] = {{L"None", 0},
                                     {L"Auto", 5},
                                     {L"Solid", 1},
                                     {L"Hatch", 4},
                                     {L"Gradient", 2},
                                     {L"Texture", 3},
                                     {nullptr, kUnknownEnumValue}};

const EnumName GradientType::kNames[] = {
    {L"Linear", 0}, {L"Radial", 1}, {L"Rectangular", 2}, {L"Path", 3}, {nullptr, kUnknownEnumValue}};

// The values do not run row by row: Center is 2, between the bottom and the top corners. The
// division by 3 that splits a TextureAlignment into row and column does not work here.
const EnumName GradientDirection::kNames[] = {{L"BottomRight", 0}, {L"BottomLeft", 1}, {L"Center", 2},
                                              {L"TopRight", 3},    {L"TopLeft", 4},    {nullptr, kUnknownEnumValue}};

const EnumName TexturePosition::kNames[] = {{L"Stretch", 0}, {L"Tile", 1}, {L"Center", 2},
                                            {L"Fit", 3},     {L"Fill", 4}, {nullptr, kUnknownEnumValue}};

const EnumName TextureAlignment::kNames[] = {
    {L"TopLeft", 0}, {L"Top", 1},        {L"TopRight", 2}, {L"Left", 3},        {L"Center", 4},
    {L"Right", 5},   {L"BottomLeft", 6}, {L"Bottom", 7},   {L"BottomRight", 8}, {nullptr, kUnknownEnumValue}};

// Both is 3, which is 1 | 2, so the low bit matches Horizontal and the next one Vertical.
// Renumbering would break that relation.
const EnumName MirrorType::kNames[] = {
    {L"None", 0}, {L"Horizontal", 1}, {L"Vertical", 2}, {L"Both", 3}, {nullptr, kUnknownEnumValue}};

// LargeGrid has to stay behind Cross, because both hold 4 and the scan by value stops at the
// first. FromName(L"LargeGrid") gives 4 and GetName(4) gives L"Cross", so that name does not
// survive a round trip. With 54 named entries for 53 values, kStyleCount cannot be taken from the
// table's length.
const EnumName HatchStyle::kNames[] = {{L"Horizontal", 0},
                                       {L"Vertical", 1},
                                       {L"ForwardDiagonal", 2},
                                       {L"BackwardDiagonal", 3},
                                       {L"Cross", 4},
                                       {L"DiagonalCross", 5},
                                       {L"Percent05", 6},
                                       {L"Percent10", 7},
                                       {L"Percent20", 8},
                                       {L"Percent25", 9},
                                       {L"Percent30", 10},
                                       {L"Percent40", 11},
                                       {L"Percent50", 12},
                                       {L"Percent60", 13},
                                       {L"Percent70", 14},
                                       {L"Percent75", 15},
                                       {L"Percent80", 16},
                                       {L"Percent90", 17},
                                       {L"LightDownwardDiagonal", 18},
                                       {L"LightUpwardDiagonal", 19},
                                       {L"DarkDownwardDiagonal", 20},
                                       {L"DarkUpwardDiagonal", 21},
                                       {L"WideDownwardDiagonal", 22},
                                       {L"WideUpwardDiagonal", 23},
                                       {L"LightVertical", 24},
                                       {L"LightHorizontal", 25},
                                       {L"NarrowVertical", 26},
                                       {L"NarrowHorizontal", 27},
                                       {L"DarkVertical", 28},
                                       {L"DarkHorizontal", 29},
                                       {L"DashedDownwardDiagonal", 30},
                                       {L"DashedUpwardDiagonal", 31},
                                       {L"DashedHorizontal", 32},
                                       {L"DashedVertical", 33},
                                       {L"SmallConfetti", 34},
                                       {L"LargeConfetti", 35},
                                       {L"ZigZag", 36},
                                       {L"Wave", 37},
                                       {L"DiagonalBrick", 38},
                                       {L"HorizontalBrick", 39},
                                       {L"Weave", 40},
                                       {L"Plaid", 41},
                                       {L"Divot", 42},
                                       {L"DottedGrid", 43},
                                       {L"DottedDiamond", 44},
                                       {L"Shingle", 45},
                                       {L"Trellis", 46},
                                       {L"Sphere", 47},
                                       {L"SmallGrid", 48},
                                       {L"SmallCheckerBoard", 49},
                                       {L"LargeCheckerBoard", 50},
                                       {L"OutlinedDiamond", 51},
                                       {L"SolidDiamond", 52},
                                       {L"LargeGrid", 4},
                                       {nullptr, kUnknownEnumValue}};

const EnumName CompoundType::kNames[] = {{L"Simple", 0},    {L"Double", 1}, {L"ThickThin", 2},
                                         {L"ThinThick", 3}, {L"Triple", 4}, {nullptr, kUnknownEnumValue}};

const EnumName DashType::kNames[] = {
    {L"Solid", 0},      {L"RoundDot", 1}, {L"SquareDot", 2},   {L"Dash", 3},           {L"DashDot", 4},
    {L"DashDotDot", 5}, {L"LongDash", 6}, {L"LongDashDot", 7}, {L"LongDashDotDot", 8}, {nullptr, kUnknownEnumValue}};

const EnumName CapType::kNames[] = {{L"Flat", 0}, {L"Round", 1}, {L"Square", 2}, {nullptr, kUnknownEnumValue}};

// L"Round" is 0 here and 1 in CapType. FromName returns a bare uint8_t that either type accepts,
// so the compiler does not catch a value looked up in the wrong table.
const EnumName JoinType::kNames[] = {{L"Round", 0}, {L"Bevel", 1}, {L"Miter", 2}, {nullptr, kUnknownEnumValue}};

const EnumName ArrowType::kNames[] = {{L"None", 0},
                                      {L"Arrow", 1},
                                      {L"Open", 2},
                                      {L"Stealth", 3},
                                      {L"Diamond", 4},
                                      {L"Oval", 5},
                                      {nullptr, kUnknownEnumValue}};

// Each number is width * 3 + length, with Small, Medium and Large counting as 0, 1 and 2:
// MediumLarge is 1 * 3 + 2 = 5.
const EnumName ArrowSize::kNames[] = {
    {L"SmallSmall", 0},  {L"SmallMedium", 1}, {L"SmallLarge", 2},  {L"MediumSmall", 3}, {L"MediumMedium", 4},
    {L"MediumLarge", 5}, {L"LargeSmall", 6},  {L"LargeMedium", 7}, {L"LargeLarge", 8},  {nullptr, kUnknownEnumValue}};

const EnumName RecolorType::kNames[] = {
    {L"None", 0},     {L"Grayscale", 1},           {L"Sepia", 2}, {L"Washout", 3}, {L"BlackWhite", 4},
    {L"Colorify", 5}, {nullptr, kUnknownEnumValue}};

// The outer and inner blocks run in opposite directions: 1 is OffsetBottomRight and 9
// OffsetTopLeft, while 10 is InsideTopLeft and 18 InsideBottomRight. IsOutside and IsInside test
// these blocks as ranges, and the offset factors do arithmetic on the first, so inserting or
// reordering values there would break them.
const EnumName ShadowType::kNames[] = {{L"None", 0},
                                       {L"OffsetBottomRight", 1},
                                       {L"OffsetBottom", 2},
                                       {L"OffsetBottomLeft", 3},
                                       {L"OffsetRight", 4},
                                       {L"OffsetCenter", 5},
                                       {L"OffsetLeft", 6},
                                       {L"OffsetTopRight", 7},
                                       {L"OffsetTop", 8},
                                       {L"OffsetTopLeft", 9},
                                       {L"InsideTopLeft", 10},
                                       {L"InsideTop", 11},
                                       {L"InsideTopRight", 12},
                                       {L"InsideLeft", 13},
                                       {L"InsideCenter", 14},
                                       {L"InsideRight", 15},
                                       {L"InsideBottomLeft", 16},
                                       {L"InsideBottom", 17},
                                       {L"InsideBottomRight", 18},
                                       {L"PerspectUpperLeft", 19},
                                       {L"PerspectUpperRight", 20},
                                       {L"PerspectBelow", 21},
                                       {L"PerspectLowerLeft", 22},
                                       {L"PerspectLowerRight", 23},
                                       {nullptr, kUnknownEnumValue}};

const EnumName PresentColorType::kNames[] = {{L"None", 0}, {L"Custom", 1}, {nullptr, kUnknownEnumValue}};

namespace {

// Indexed by the column or the row of an outer shadow, each 0 to 2. The factors are zero or
// negative because the movement is to the left and up.
constexpr float kOffsetFactors[3] = {0, -0.5f, -1};

}  // namespace

// Values 1 to 9 form a grid three columns wide, and the remainder picks the column. OffsetBottom
// is 2, and (2 - 1) % 3 = 1 gives -0.5; OffsetBottomLeft is 3, and remainder 2 gives -1.
float ShadowType::GetOffsetFactorX() const
{
    // The test for an outer shadow also guards the index: without it None would compute 0 - 1 and
    // reach before the array. Inner and perspective shadows get 0, no movement.
    return IsOutside() ? kOffsetFactors[(*this - 1) % 3] : 0;
}

// The quotient picks the row, so three neighbouring values share a factor. OffsetTopRight is 7,
// and (7 - 1) / 3 = 2 gives -1, while its horizontal factor is 0.
float ShadowType::GetOffsetFactorY() const
{
    // Here the guard matters at the upper end as well: InsideTopLeft is 10, and (10 - 1) / 3 = 3
    // is one past the last factor.
    return IsOutside() ? kOffsetFactors[(*this - 1) / 3] : 0;
}

}  // namespace Present::Drawing
