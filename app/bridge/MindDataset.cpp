/*
 * Typed values are kept in one shared string-keyed map, and each getter checks the stored kind
 * before it reads. The typed getters go through getProperty, which turns the null marker into an
 * invalid variant, so a marked key and a missing key give the same default. Integers of either
 * signedness travel as their 64-bit pattern, while floating values are first clamped to the range
 * asked for.
 */
#include "app/bridge/MindDataset.h"

#include <QObject>
#include <cmath>
#include <limits>

namespace {

// This variant is valid but holds nullptr, so the key stays in the map. An invalid variant could
// not do that job, since setValueForKeyPath takes it as an order to remove the key.
QVariant NullMarker()
{
    return QVariant::fromValue(nullptr);
}

bool IsNullMarker(const QVariant& value)
{
    return value.typeId() == QMetaType::Nullptr;
}

bool IsFloating(const QVariant& value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

// 2^63 and 2^64, both exact as doubles.
constexpr double kSignedLimit = 9223372036854775808.0;
constexpr double kUnsignedLimit = 18446744073709551616.0;

// Floating values are cut toward zero, and held at the ends of the range when they lie
// past them; a value that is not a number or is infinite reads as 0.
int64_t SignedFromDouble(double value)
{
    if (!std::isfinite(value))
        return 0;
    // The test is >= because 2^63 itself no longer fits int64_t, and casting a double outside the
    // range is undefined.
    if (value >= kSignedLimit)
        return std::numeric_limits<int64_t>::max();
    if (value <= -kSignedLimit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// A negative value keeps the 64-bit pattern of its signed reading, as integers do.
uint64_t UnsignedFromDouble(double value)
{
    // For example, -1.7 is cut to -1 and returned as 2^64 - 1; NaN and infinities come back as 0.
    if (!std::isfinite(value) || value < 0)
        return static_cast<uint64_t>(SignedFromDouble(value));
    if (value >= kUnsignedLimit)
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(value);
}

}  // namespace

void MindDataset::setValueForKeyPath(const QVariant& value, const QString& key)
{
    if (!value.isValid())
        m_params->remove(key);
    else
        (*m_params)[key] = value;
}

QVariant MindDataset::getProperty(const QString& key) const
{
    const QVariant value = m_params->value(key);
    return IsNullMarker(value) ? QVariant() : value;
}

bool MindDataset::IsNumber(const QVariant& value)
{
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Float:
        case QMetaType::Double: return true;
        default: return false;
    }
}

int64_t MindDataset::getInt(const QString& key) const
{
    const QVariant value = getProperty(key);
    // Floating values are converted here so that they clamp to the signed range: 1e19 gives the
    // int64_t maximum, whereas its unsigned reading would turn negative in the cast below.
    if (IsFloating(value))
        return SignedFromDouble(value.toDouble());
    return static_cast<int64_t>(getUInt(key));
}

// Integers keep their 64-bit pattern whatever their signedness.
uint64_t MindDataset::getUInt(const QString& key) const
{
    const QVariant value = getProperty(key);
    if (!IsNumber(value))
        return 0;
    if (IsFloating(value))
        return UnsignedFromDouble(value.toDouble());
    if (value.typeId() == QMetaType::ULongLong)
        return value.toULongLong();
    // The smaller and signed kinds are widened with their sign, so an int of -1 becomes 2^64 - 1
    // and getInt casts it back to -1.
    return static_cast<uint64_t>(value.toLongLong());
}

double MindDataset::getDouble(const QString& key) const
{
    const QVariant value = getProperty(key);
    if (!IsNumber(value))
        return 0.0;
    if (value.typeId() == QMetaType::ULongLong)
        return static_cast<double>(value.toULongLong());
    return value.toDouble();
}

void* MindDataset::getPointer(const QString& key) const
{
    const QVariant value = getProperty(key);
    // The kind must match exactly: an object stored with setObject reads as null here, and a void
    // pointer reads as null in getObject.
    return value.typeId() == QMetaType::VoidStar ? value.value<void*>() : nullptr;
}

QString MindDataset::getString(const QString& key) const
{
    const QVariant value = getProperty(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QVariantList MindDataset::getArray(const QString& key) const
{
    const QVariant value = getProperty(key);
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

QObject* MindDataset::getObject(const QString& key) const
{
    const QVariant value = getProperty(key);
    return value.typeId() == QMetaType::QObjectStar ? value.value<QObject*>() : nullptr;
}

// Only a null string becomes the marker. An empty string that is not null is stored as text and
// keeps its key a string.
void MindDataset::setString(const QString& key, const QString& value)
{
    (*m_params)[key] = value.isNull() ? NullMarker() : QVariant(value);
}

void MindDataset::setObject(const QString& key, QObject* value)
{
    (*m_params)[key] = value == nullptr ? NullMarker() : QVariant::fromValue(value);
}
