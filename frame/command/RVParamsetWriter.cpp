/*
 * Turns one edited row into writes on its parameter set, with the row's kind code deciding the
 * form. Plain numbers, texts and lists go under the row's own id, while colours, lines, sizes,
 * pictures and attachments go to fixed items, many of them in nested sets created on demand. Size
 * edits also consult the table for the aspect lock and may move the other dimension. No state is
 * kept between calls, so each proportional edit starts from the sizes the set holds.
 */
#include "frame/command/RVParamsetWriter.h"

#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/bridge/ViroVozOredav.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/shell/host/PlvEngineApi.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVParamsetItems.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"

using namespace RVParamsetItems;

namespace {

// The set's own items of a topic's size.
constexpr uint32_t kTopicSizeSet = 0x4011;
// The background picture's fill.
constexpr uint32_t kFillTypePicture = 3;
constexpr uint32_t kPictureFile = 0x7000;

const char kTopicLock[] = "ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_ASPECT_RATIO";
const char kPictureLock[] = "ID_RIBBON_DEFAULT_EDIT_PICTURE_SIZE_ASPECT_RATIO";

// The value truncated toward zero and held inside the target's range (0 for NaN), so
// that no edit converts out of range.
template <typename Int>
Int Truncated(double value)
{
    if (std::isnan(value))
        return 0;
    // The limits of a 32-bit type are exact in a double, so the clamped value converts back in
    // range: 12.9 gives 12, and -5.7 for an unsigned target becomes -5 and then 0. A 64-bit target
    // would break this, as its maximum rounds up.
    const double low = static_cast<double>(std::numeric_limits<Int>::min());
    const double high = static_cast<double>(std::numeric_limits<Int>::max());
    return static_cast<Int>(std::clamp(std::trunc(value), low, high));
}

// Compares in 64 bits before narrowing, so -1 for a uint32_t gives 0 instead of wrapping to
// 4294967295. The target's limits must themselves fit in qint64.
template <typename Int>
Int Held(qint64 value)
{
    return static_cast<Int>(
        std::clamp<qint64>(value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
}

// A lock row missing from the table counts as off.
bool LockIsOn(const RVAxonTable& table, const char* key)
{
    const RVAxonTableItem* lock = table.item(QString::fromLatin1(key));
    return lock != nullptr && lock->intValue() != 0;
}

// The other dimension in proportion to the edited one; none when the current value it
// would divide by is 0.
std::optional<double> Proportional(double edited, double other, double current)
{
    if (current == 0)
        return std::nullopt;
    // The product is formed in doubles, so large sizes do not overflow before the division. An
    // edit to 100 with the other dimension at 50 and a current value of 75 gives 66.67, cut to 66.
    return std::trunc(edited * other / current);
}

// Stores the file's payload in the item; the item keeps its own reference.
template <typename Wrapper, typename Key>
void StorePayload(Wrapper& target, Key key, const wchar_t* path)
{
    const uint32_t payload = PlvBinDataAddFile(path);
    if (payload == 0)
        return;
    target.SetBinData(key, payload, ViroVozOredav::binDataManager());
    // Gives up only the reference taken by adding the file, and only once the item has its own.
    PlvBinDataRelease(payload);
}

}  // namespace

bool RVParamsetWriter::write(const RVAxonTableItem& row, CKwzParameterSet& set, const RVAxonTable& table)
{
    const uint32_t id = static_cast<uint32_t>(row.paramsetID());
    switch (row.kind()) {
        case 0x10000: {
            CKwzParameterSet fill = NestedOrNew(set, kFill, PLVSET_FILL);
            if (fill.IsEmpty())
                return true;
            if (fill.ItemExist(kFillPicture))
                fill.RemoveItem(kFillPicture);
            // The two results are opposite: setColorParamset_ gives true for a colour already
            // held, which here means there is nothing to apply.
            return !setColorParamset_(fill, row.color());
        }
        case 0x20000: {
            CKwzParameterSet lineSet = NestedOrNew(set, kLine, PLVSET_LINE);
            // A line's colour lies two levels down, in a fill set inside the line set. An empty
            // line set is passed along as the colour, so the one check below covers a failure at
            // either level.
            CKwzParameterSet color = lineSet.IsEmpty() ? lineSet : NestedOrNew(lineSet, kLineColor, PLVSET_FILL);
            return color.IsEmpty() || !setColorParamset_(color, row.color());
        }
        case 0x30000:
        case 0x40000:
        case 0xF0000:
        case 0x100000: WriteLine(row, set); break;
        case 0x50000:
        case 0x60000: WriteTopicSize(row, set, table); break;
        case 0xC0000:
        case 0xD0000: WritePictureSize(row, set, table); break;
        case 0x120000: WriteAttachments(row, set); break;
        case 0x140000: set.SetUInt(id, KWZ_PARAM_ULONG, Held<uint32_t>(row.intValue())); break;
        // An unsigned item holds a negative edit at 0, while the signed kind below keeps the sign:
        // -3.7 becomes 0 here and -3 there.
        case 0x150000: set.SetUInt(id, KWZ_PARAM_INT32, Truncated<uint32_t>(row.floatValue())); break;
        case 0x160000: set.SetInt(id, KWZ_PARAM_INT32, Truncated<int32_t>(row.floatValue())); break;
        case 0x170000:
        case 0x1A0000: WriteString(row, set); break;
        case 0x180000: WritePictureFile(row, set); break;
        case 0x190000: WriteNumberList(row, set); break;
        default:
            // The aspect locks, the limits and the anchor rectangles write nothing, and
            // nothing is applied for them: a lock is how the size boxes edit, not a change
            // of the map.
            return false;
    }
    return true;
}

bool RVParamsetWriter::setColorParamset_(CKwzParameterSet& colorSet, const RVColor& color)
{
    // For types other than solid the type alone settles equality. A solid colour must also match
    // in raw colour and transparency, and both items must exist, before the write is skipped.
    if (colorSet.ItemExist(kFillType) && colorSet.GetUInt(kFillType) == color.colortype()) {
        if (color.colortype() != RVColor::kSolid)
            return true;
        if (colorSet.ItemExist(kFillColor) && colorSet.ItemExist(kFillTransparency) &&
            colorSet.GetUInt64(kFillColor) == color.rawcolor() &&
            colorSet.GetUInt(kFillTransparency) == color.transparency())
            return true;
    }
    // None and automatic change the type only; colour and transparency items from an earlier solid
    // colour stay in the set.
    if (color.isNone() || color.isAuto()) {
        colorSet.SetUInt(kFillType, KWZ_PARAM_UINT8, static_cast<uint32_t>(color.colortype()));
        return false;
    }
    colorSet.SetUInt(kFillType, KWZ_PARAM_UINT8, static_cast<uint32_t>(RVColor::kSolid));
    if (color.rawcolor() != 0) {
        colorSet.SetUInt64(kFillColor, KWZ_PARAM_UINT64, color.rawcolor());
        colorSet.SetUInt(kFillTransparency, KWZ_PARAM_ULONG, static_cast<uint32_t>(color.transparency()));
    }
    return false;
}

void RVParamsetWriter::WriteLine(const RVAxonTableItem& row, CKwzParameterSet& set)
{
    CKwzParameterSet lineSet = NestedOrNew(set, kLine, PLVSET_LINE);
    if (lineSet.IsEmpty())
        return;
    switch (row.kind()) {
        // Scales before truncating, so a width of 1.5 is stored as 150, and the range is applied
        // to the scaled number.
        case 0x30000: lineSet.SetInt(kLineWidth, KWZ_PARAM_INT32, Truncated<int32_t>(row.floatValue() * 100)); break;
        case 0x40000: lineSet.SetInt(kLineDash, KWZ_PARAM_UINT8, Held<int32_t>(row.intValue())); break;
        default:
            lineSet.SetInt(row.kind() == 0xF0000 ? kLineBeginArrow : kLineEndArrow, KWZ_PARAM_UINT8,
                           Held<int32_t>(row.intValue()));
            break;
    }
}

void RVParamsetWriter::WriteTopicSize(const RVAxonTableItem& row, CKwzParameterSet& set, const RVAxonTable& table)
{
    const bool width = row.kind() == 0x50000;
    const int32_t value = Truncated<int32_t>(row.floatValue());
    if (LockIsOn(table, kTopicLock)) {
        // Several selected topics keep their own proportions.
        uint32_t selected = 0;
        const int64_t result = PortalManager::onFastCall(PLVFAST_SEL_COUNT, table.activeWindowID(), 0, &selected);
        if (PlvSucceeded(result) && selected <= 1) {
            // The stored sizes must be read before the edited one is written, or the ratio would
            // come from the new value. At 800 by 600, a width of 400 gives a height of 400 * 600 /
            // 800 = 300.
            const double w0 = set.GetInt(PLVTOPIC_ITEM_WIDTH);
            const double h0 = set.GetInt(PLVTOPIC_ITEM_HEIGHT);
            if (const auto other = width ? Proportional(value, h0, w0) : Proportional(value, w0, h0))
                set.SetInt(width ? PLVTOPIC_ITEM_HEIGHT : PLVTOPIC_ITEM_WIDTH, KWZ_PARAM_ULONG,
                           Truncated<int32_t>(*other));
        }
    }
    set.SetInt(width ? PLVTOPIC_ITEM_WIDTH : PLVTOPIC_ITEM_HEIGHT, KWZ_PARAM_ULONG, value);
    set.SetInt(kTopicSizeSet, KWZ_PARAM_INT8, 1);
}

void RVParamsetWriter::WritePictureSize(const RVAxonTableItem& row, CKwzParameterSet& set, const RVAxonTable& table)
{
    CKwzParameterSet picture = NestedOrNew(set, kPictureSize, PLVSET_PICTURE);
    if (picture.IsEmpty())
        return;
    const bool width = row.kind() == 0xC0000;
    const uint32_t value = Truncated<uint32_t>(row.floatValue());
    // The lock needs both stored sizes for its ratio; when either is absent, only the edited
    // dimension is written.
    if (LockIsOn(table, kPictureLock) && picture.ItemExist(kPictureWidth) && picture.ItemExist(kPictureHeight)) {
        const double w0 = picture.GetUInt(kPictureWidth);
        const double h0 = picture.GetUInt(kPictureHeight);
        if (const auto other = width ? Proportional(value, h0, w0) : Proportional(value, w0, h0))
            picture.SetUInt(width ? kPictureHeight : kPictureWidth, KWZ_PARAM_ULONG, Truncated<uint32_t>(*other));
    }
    picture.SetUInt(width ? kPictureWidth : kPictureHeight, KWZ_PARAM_ULONG, value);
}

void RVParamsetWriter::WriteAttachments(const RVAxonTableItem& row, CKwzParameterSet& set)
{
    const int64_t count = row.array().size();
    CKwzParameterArray names;
    CKwzParameterArray payloads;
    // The two arrays run in parallel, so an entry's name and file share its index. Both are made
    // at full length up front, and an element skipped below keeps its slot in each.
    if (!set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_PATHS, count, names) ||
        !set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_FILES, count, payloads))
        return;
    for (int64_t i = 0; i < count; ++i) {
        const QVariant& element = row.array().at(i);
        // Only an element whose type is exactly QUrl counts; a path held as plain text is passed
        // over.
        if (element.metaType() != QMetaType::fromType<QUrl>() || !element.toUrl().isLocalFile())
            continue;
        const QString path = element.toUrl().toLocalFile();
        StorePayload(payloads, i, path.toStdWString().c_str());
        names.SetString(i, element.toUrl().fileName().toStdWString().c_str());
    }
}

void RVParamsetWriter::WritePictureFile(const RVAxonTableItem& row, CKwzParameterSet& set)
{
    CKwzParameterSet fill = NestedOrNew(set, kFill, PLVSET_FILL);
    if (fill.IsEmpty())
        return;
    fill.SetUInt(kFillType, KWZ_PARAM_UINT8, kFillTypePicture);
    CKwzParameterSet holder = NestedOrNew(fill, kFillPicture, PLVSET_TEXTURE);
    CKwzParameterSet picture = holder.IsEmpty() ? holder : NestedOrNew(holder, kPictureFile, PLVSET_SHAPE_PICTURE);
    if (picture.IsEmpty())
        return;
    // The engine may offer a reduced copy of a large picture to embed in its place.
    const std::wstring path = row.text().toStdWString();
    // The length is in bytes, not characters. The structure points into path, which therefore has
    // to outlive the call.
    PLVPICTURECOPY copy{path.c_str(), static_cast<int64_t>(path.size() * sizeof(wchar_t)), nullptr, 0};
    const int64_t result = PortalManager::onFastCall(PLVFAST_MAKE_PICTURE_COPY, 0, 0, &copy);
    const bool reduced = PlvSucceeded(result) && copy.handle != 0 && copy.copy != nullptr;
    StorePayload(picture, kPictureFile, reduced ? copy.copy : path.c_str());
    // Cleanup depends on the handle, not on reduced, so a handle returned by a failed call is
    // still released.
    if (copy.handle == 0)
        return;
    // The copy is removed only after its contents were stored, and its string is released last
    // because the removal still reads the path.
    PLVPICTURECOPY removal{copy.copy, 0, nullptr, 0};
    if (copy.copy != nullptr)
        PortalManager::onFastCall(PLVFAST_REMOVE_PICTURE_COPY, 0, 0, &removal);
    PortalManager::onFastCall(PLVFAST_RELEASE_STRING, 0, copy.handle, nullptr);
}

void RVParamsetWriter::WriteNumberList(const RVAxonTableItem& row, CKwzParameterSet& set)
{
    const uint32_t id = static_cast<uint32_t>(row.paramsetID());
    const int64_t count = row.array().size();
    CKwzParameterArray numbers;
    if (!set.GetItemArray(id, numbers) && !set.CreateItemArray(id, count, numbers))
        return;
    // A shorter list must not leave the earlier list's numbers behind it.
    numbers.SetCount(count);
    for (int64_t i = 0; i < count; ++i)
        numbers.SetUInt(i, KWZ_PARAM_UINT8, Held<uint32_t>(row.array().at(i).toLongLong()));
}

void RVParamsetWriter::WriteString(const RVAxonTableItem& row, CKwzParameterSet& set)
{
    const uint32_t id = static_cast<uint32_t>(row.paramsetID());
    // The two text kinds differ on empty text: this one drops the item, while 0x170000 stores an
    // empty string.
    if (row.kind() == 0x1A0000) {
        if (set.ItemExist(id))
            set.RemoveItem(id);
        if (row.text().isEmpty())
            return;
    }
    set.SetString(id, row.text().toStdWString().c_str());
}
