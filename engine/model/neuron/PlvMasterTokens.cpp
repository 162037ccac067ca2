/*
 * Pairs the numeric values of enumerated topic fields with their names. Each table ends with a
 * null name, and that name, not the value, marks the end, because 0 is also the value of each
 * table's first real entry.
 */
#include "engine/model/neuron/PlvMasterTokens.h"

#include "storage/archive/CKwzXMLBlock.h"

const tagENUMLIST kPlvNeuronCatalogTokens[] = {
    {0, L"Underline"},      {1, L"Rectangle"},     {2, L"RoundRectangle"}, {3, L"Octagon"},
    {4, L"Hexagon"},        {5, L"Ellipse"},       {6, L"Diamond"},        {7, L"RectangleBallon"},
    {8, L"RoundendBallon"}, {9, L"EllipseBallon"}, {10, L"ThoughtBallon"}, {0, nullptr},
};
const tagENUMLIST kPlvFiberCatalogTokens[] = {
    {0, L"Straight"},     {1, L"Arc"},   {2, L"Curve"},  {3, L"Elbow"}, {4, L"RoundedElbow"},
    {5, L"ShearedElbow"}, {6, L"Angle"}, {7, L"Branch"}, {0, nullptr},
};
// These values are not consecutive, so they cannot serve as an index. The high byte groups a
// family and the low byte its variant: 0x201 is TreeLeft and 0x301 is ClassLeft.
const tagENUMLIST kPlvGrowthDirTokens[] = {
    {0, L"Auto"},          {0x100, L"Map"},         {0x102, L"MapRight"},       {0x101, L"MapLeft"},
    {0x202, L"TreeRight"}, {0x201, L"TreeLeft"},    {0x302, L"ClassRight"},     {0x301, L"ClassLeft"},
    {0x405, L"Org-Chart"}, {0x404, L"Org-ChartUp"}, {0x403, L"Org-ChartSplit"}, {0, nullptr},
};
const tagENUMLIST kPlvFiberAnchorTokens[] = {
    {0, L"Outside"},
    {1, L"Center"},
    {2, L"Spread"},
    {0, nullptr},
};
const tagENUMLIST kPlvPictureWrapTokens[] = {
    {0, L"Left"}, {1, L"Right"}, {2, L"Top"}, {3, L"Bottom"}, {0, nullptr},
};
// Right is 2 here but 1 in the wrap table, so the two number sets are not interchangeable.
const tagENUMLIST kPlvPictureHorzTokens[] = {
    {0, L"Left"}, {1, L"Center"}, {2, L"Right"}, {3, L"Inside"}, {4, L"Outside"}, {0, nullptr},
};
const tagENUMLIST kPlvPictureVertTokens[] = {
    {0, L"Top"}, {1, L"Center"}, {2, L"Bottom"}, {3, L"Inside"}, {4, L"Outside"}, {0, nullptr},
};
