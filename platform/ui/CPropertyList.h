// The XML property-list form of the application's settings files and media lists: a
// tree of dictionaries (QVariantMap), arrays (QVariantList), strings (QString), integers
// (qint64), reals (double, finite only), booleans, dates (QDateTime in UTC, whole
// seconds) and data (QByteArray).
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

class CPropertyList {
public:
    // Deeper nesting of dictionaries and arrays is refused, never followed.
    static constexpr int kMaxDepth = 256;

    // The value of the list's one root element; none, with the reason in error when it
    // is given, for text that is not a whole, well-formed property list.
    static std::optional<QVariant> read(const QByteArray& bytes, QString* error = nullptr);
    // The text that read gives back as the same value; empty for a value the form cannot
    // hold (another type, a real that is not finite, nesting too deep).
    static QByteArray write(const QVariant& value);

    // The dictionary of a file; empty when the file cannot be read or its root is not a
    // dictionary.
    static QVariantMap readFile(const QString& path);
    // Replaces the file only when the whole text was written.
    static bool writeFile(const QString& path, const QVariant& value);
};
