// One of the user's media lists on disk: an array of dictionaries in the property-list
// form. A file that cannot be read as such is never overwritten: it is moved aside (its
// name with ".unreadable" added, replacing an older one) before anything is written, and
// the user is told once, so the tab can start from its shipped list. Writes replace the
// file atomically; the first failed write of a run is reported with the path and the
// reason, and the caller's list in memory keeps the change.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <optional>

class RVMediaListFile {
public:
    struct Loaded {
        QVariantList entries;
        // The file existed but could not be read; it now lies aside.
        bool unreadable = false;
    };

    explicit RVMediaListFile(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }
    // The entries; none for a missing file.
    Loaded load() const;
    bool write(const QVariantList& entries);
    // The entries the bytes hold: an array of dictionaries; none for anything else.
    static std::optional<QVariantList> parse(const QByteArray& bytes);
    // Forgets that a failed write was reported, so the next one is told again.
    static void resetReports();

private:
    void MoveAside() const;

    QString m_path;
};
