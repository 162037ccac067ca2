#include "app/bridge/MindDataset.h"

#include <QObject>

namespace {

QVariant NullMarker()
{
    return QVariant::fromValue(nullptr);
}

bool IsNullMarker(const QVariant& value)
{
    return value.typeId() == QMetaType::Nullptr;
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
    return static_cast<int64_t>(getUInt(key));
}

// Integers keep their 64-bit pattern whatever their signedness; floating values are cut
// toward zero.
uint64_t MindDataset::getUInt(const QString& key) const
{
    const QVariant value = getProperty(key);
    if (!IsNumber(value))
        return 0;
    switch (value.typeId()) {
        case QMetaType::Float:
        case QMetaType::Double: return static_cast<uint64_t>(static_cast<int64_t>(value.toDouble()));
        case QMetaType::ULongLong: return value.toULongLong();
        default: return static_cast<uint64_t>(value.toLongLong());
    }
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

void MindDataset::setString(const QString& key, const QString& value)
{
    (*m_params)[key] = value.isNull() ? NullMarker() : QVariant(value);
}

void MindDataset::setObject(const QString& key, QObject* value)
{
    (*m_params)[key] = value == nullptr ? NullMarker() : QVariant::fromValue(value);
}
