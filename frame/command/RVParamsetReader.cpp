/*
 * Chooses by a row's kind which part of a filled parameter set the row shows, converts it and
 * stores it through a display setter, so that showing a value never applies it. Limits and picture
 * sizes come from an engine call instead of the set, and the picture size is also written into the
 * set. Number, text and line items that are missing leave the row alone, whereas a missing colour,
 * arrow or rectangle resets it to none, 0 or an empty rectangle.
 */
#include "frame/command/RVParamsetReader.h"

#include "app/bridge/FrameColorUtil.h"
#include "app/bridge/PortalManager.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/command/RVAxonTableItem.h"
#include "frame/command/RVParamsetItems.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"

using namespace RVParamsetItems;

namespace {

uint32_t ItemID(const RVAxonTableItem& row)
{
    return static_cast<uint32_t>(row.paramsetID());
}

}  // namespace

void RVParamsetReader::read(RVAxonTableItem& row, CKwzParameterSet& set, uint64_t windowID)
{
    switch (row.kind()) {
        case 0x10000:
        // Kind 0x20000 takes the colour of the line, 0x10000 that of the fill.
        case 0x20000: ReadColor(row, set, windowID, row.kind() == 0x20000); break;
        case 0x30000:
        case 0x40000: ReadLine(row, set); break;
        case 0x50000:
        case 0x60000:
        case 0x150000: rvufloatWithAxon(row, set); break;
        case 0x80000: ReadLimit(row); break;
        // The width and height rows each ask the engine and store both dimensions, so neither
        // relies on the other having been read first.
        case 0xC0000: row.setValueFloat(pictureSizeFromParameterset_(set, windowID).width()); break;
        case 0xD0000: row.setValueFloat(pictureSizeFromParameterset_(set, windowID).height()); break;
        case 0xF0000:
        case 0x100000: row.setValueInt(arrowTypeFromParameterset_(set, row.kind() == 0xF0000)); break;
        case 0x110000: row.setValueRect(somaRectWithParamsetID(row.paramsetID(), set)); break;
        case 0x140000: uintValueWithAxon(row, set); break;
        case 0x160000: rvfloatWithAxon(row, set); break;
        case 0x170000:
        case 0x1A0000: stringWithAxon(row, set); break;
        case 0x190000:
            // A missing item keeps the row's list, while an item that is present but has no
            // elements clears it.
            if (set.ItemExist(ItemID(row)))
                row.setValueArray(uintArrayTypeFromParameterset(row.paramsetID(), set).value_or(QVariantList()));
            break;
        default:
            // The aspect locks, the attachment list and the picture file are only written.
            break;
    }
}

void RVParamsetReader::ReadColor(RVAxonTableItem& row, const CKwzParameterSet& set, uint64_t windowID, bool line)
{
    const uint64_t raw =
        line ? FrameColorUtil::GetLineColorFromPresentShape(set) : FrameColorUtil::GetFillColorFromPresentShape(set);
    // Raw 0 is no colour at all; a row keeps no value of an earlier read.
    if (raw == 0) {
        row.setValueColor(RVColor::noneColor());
        return;
    }
    const uint32_t transparency = line ? FrameColorUtil::GetLineTransparencyFromPresentShape(set)
                                       : FrameColorUtil::GetFillTransparencyFromPresentShape(set);
    const uint32_t type = line ? FrameColorUtil::GetLineColorTypeFromPresentShape(set)
                               : FrameColorUtil::GetFillColorTypeFromPresentShape(set);
    // The transparency and type come from the same part, line or fill, as the raw colour, so the
    // three describe one colour.
    row.setValueColor(RVColor::fromRawColor(raw, transparency, type, windowID));
}

void RVParamsetReader::ReadLine(RVAxonTableItem& row, const CKwzParameterSet& set)
{
    const CKwzParameterSet lineSet = Nested(set, kLine);
    // A line without a width is no line the rows can show.
    if (lineSet.IsEmpty() || !lineSet.ItemExist(kLineWidth))
        return;
    // The width is held at 100 times the shown value: 150 becomes 1.5, and dividing by 100.0 keeps
    // the fraction. The dash row is also behind the width check above, so a line without a width
    // changes neither row.
    if (row.kind() == 0x30000)
        row.setValueFloat(lineSet.GetInt(kLineWidth) / 100.0);
    else
        row.setValueInt(lineSet.GetInt(kLineDash));
}

void RVParamsetReader::ReadLimit(RVAxonTableItem& row)
{
    // The limit is a length in millimetres; the controls work in the engine's units.
    float length = static_cast<float>(row.paramsetID());
    // Converts the length in place and needs no window, hence the zero ids. For this kind
    // paramsetID() is the length itself, not an item id, and nothing is read from the set.
    PortalManager::onFastCall(PLVFAST_MILLIMETRES, 0, 0, &length);
    row.setValueFloat(length);
}

std::optional<QVariantList> RVParamsetReader::uintArrayTypeFromParameterset(int64_t paramsetID,
                                                                            const CKwzParameterSet& set)
{
    CKwzParameterArray array;
    // A missing array and an empty one both answer none; a caller that must tell them apart checks
    // ItemExist() first, as read() does.
    if (!set.GetItemArray(static_cast<uint32_t>(paramsetID), array) || array.GetCount() < 1)
        return std::nullopt;
    QVariantList numbers;
    for (int64_t i = 0; i < array.GetCount(); ++i)
        numbers.append(QVariant::fromValue(array.GetUInt(i)));
    return numbers;
}

void RVParamsetReader::uintValueWithAxon(RVAxonTableItem& row, const CKwzParameterSet& set)
{
    if (set.ItemExist(ItemID(row)))
        row.setValueInt(set.GetUInt(ItemID(row)));
}

void RVParamsetReader::stringWithAxon(RVAxonTableItem& row, const CKwzParameterSet& set)
{
    // The characters are copied into the row's text, which therefore outlives a set that is
    // dropped after the read.
    if (set.ItemExist(ItemID(row)))
        row.setValueText(QString::fromWCharArray(set.GetString(ItemID(row))));
}

void RVParamsetReader::rvufloatWithAxon(RVAxonTableItem& row, const CKwzParameterSet& set)
{
    if (set.ItemExist(ItemID(row)))
        row.setValueFloat(set.GetUInt(ItemID(row)));
}

void RVParamsetReader::rvfloatWithAxon(RVAxonTableItem& row, const CKwzParameterSet& set)
{
    // Differs from rvufloatWithAxon() only in reading the item as signed, so a negative number
    // keeps its sign.
    if (set.ItemExist(ItemID(row)))
        row.setValueFloat(set.GetInt(ItemID(row)));
}

QRectF RVParamsetReader::somaRectWithParamsetID(int64_t paramsetID, const CKwzParameterSet& set)
{
    const CKwzParameterSet rect = Nested(set, static_cast<uint32_t>(paramsetID));
    if (rect.IsEmpty())
        return QRectF();
    // The engine's item rectangles hold the top first, then the left, as signed 32-bit
    // values: an item scrolled above or left of the view lies at negative coordinates.
    const auto at = [&rect](uint32_t id) { return static_cast<double>(static_cast<int32_t>(rect.GetUInt(id))); };
    // The signed cast turns 0xFFFFFFF6 into -10, where the unsigned value would put the edge at
    // 4294967286.
    const double top = at(0x4000);
    const double left = at(0x4001);
    // The items are edges, so the size is a difference: top 10, left 20, 0x4002 at 120 and 0x4003
    // at 60 give a rectangle at (20, 10) that is 100 wide and 50 high.
    return QRectF(left, top, at(0x4002) - left, at(0x4003) - top);
}

QSizeF RVParamsetReader::pictureSizeFromParameterset_(CKwzParameterSet& set, uint64_t windowID)
{
    // Leaves before the set is touched, so a size it already holds is not overwritten with zeros.
    if (windowID == 0)
        return QSizeF();
    PLVPICTURESIZE size{};
    PortalManager::onFastCall(PLVFAST_PICTURE_SIZE, windowID, 0, &size);
    // Made when absent, so that the set holds both current dimensions before either one is edited.
    CKwzParameterSet picture = NestedOrNew(set, kPictureSize, PLVSET_PICTURE);
    // The nested set is still empty if it could not be made; the size is then returned without
    // being kept.
    if (!picture.IsEmpty()) {
        picture.SetUInt(kPictureWidth, KWZ_PARAM_ULONG, static_cast<uint32_t>(size.width));
        picture.SetUInt(kPictureHeight, KWZ_PARAM_ULONG, static_cast<uint32_t>(size.height));
    }
    return QSizeF(static_cast<double>(size.width), static_cast<double>(size.height));
}

uint32_t RVParamsetReader::arrowTypeFromParameterset_(const CKwzParameterSet& set, bool isBegin)
{
    const CKwzParameterSet lineSet = Nested(set, kLine);
    // A shape without a line set answers 0, which read() stores in the row in place of its earlier
    // arrow.
    if (lineSet.IsEmpty())
        return 0;
    return lineSet.GetUInt(isBegin ? kLineBeginArrow : kLineEndArrow);
}
