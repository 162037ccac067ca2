// The keyed, typed property bag of the notify services and the host messages: a caller
// fills it, hands it to the portal manager and reads the answers back from it. Numbers
// are read as any number kind; a missing key, the null marker or a value of another kind
// reads as the getter's default.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <memory>

class QObject;

class MindDataset {
public:
    MindDataset() : m_params(std::make_shared<QVariantMap>()) {}
    explicit MindDataset(uint64_t datasetID) : m_params(std::make_shared<QVariantMap>()), m_datasetID(datasetID) {}

    // An empty dataset of the other one's id.
    static MindDataset createFromDataset(const MindDataset& other) { return MindDataset(other.m_datasetID); }
    // From now on this dataset reads and writes the other one's values.
    void setRefDataset(const MindDataset& other) { m_params = other.m_params; }

    uint64_t datasetID() const { return m_datasetID; }

    // The stored value as stored (the null marker included); invalid when missing.
    QVariant valueForKeyPath(const QString& key) const { return m_params->value(key); }
    // An invalid value removes the key.
    void setValueForKeyPath(const QVariant& value, const QString& key);
    // The stored value; invalid when missing or the null marker.
    QVariant getProperty(const QString& key) const;
    void remove(const QString& key) { m_params->remove(key); }
    bool contains(const QString& key) const { return m_params->contains(key); }

    // A floating value reads cut toward zero and held at the ends of the integer range; a
    // value that is not a number or is infinite reads as 0.
    int64_t getInt(const QString& key) const;
    uint64_t getUInt(const QString& key) const;
    int64_t getLong(const QString& key) const { return getInt(key); }
    bool getBool(const QString& key) const { return getUInt(key) != 0 || getDouble(key) != 0.0; }
    double getDouble(const QString& key) const;
    void* getPointer(const QString& key) const;
    QString getString(const QString& key) const;
    QVariantList getArray(const QString& key) const;
    QObject* getObject(const QString& key) const;

    void setInt(const QString& key, int64_t value) { (*m_params)[key] = QVariant::fromValue<qint64>(value); }
    void setUInt(const QString& key, uint64_t value) { (*m_params)[key] = QVariant::fromValue<quint64>(value); }
    void setLong(const QString& key, int64_t value) { setInt(key, value); }
    void setBool(const QString& key, bool value) { (*m_params)[key] = QVariant(value); }
    void setDouble(const QString& key, double value) { (*m_params)[key] = QVariant(value); }
    void setPointer(const QString& key, void* value) { (*m_params)[key] = QVariant::fromValue(value); }
    // A null string stores the null marker.
    void setString(const QString& key, const QString& value);
    void setArray(const QString& key, const QVariantList& value) { (*m_params)[key] = value; }
    // A null object stores the null marker.
    void setObject(const QString& key, QObject* value);

private:
    static bool IsNumber(const QVariant& value);

    std::shared_ptr<QVariantMap> m_params;
    uint64_t m_datasetID = 0;
};
