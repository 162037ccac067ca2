// One of the user's media lists on disk: an array of dictionaries (or, for the icon
// candidates, of texts) in the property-list form. A file that cannot be read as such is never overwritten: it is moved
// aside (its name with ".unreadable" added, replacing an older one) before anything is written, and the user is told
// once, so the tab can start from its shipped list. Writes replace the file atomically; the first failed write of a run
// is reported with the path and the reason, and the caller's list in memory keeps the change.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class RVMediaListFile {
public:
    struct Loaded {
        QVariantList entries;
        // The file existed but could not be read; it now lies aside.
        bool unreadable = false;
    };

    // What each entry of the array is.
    enum class Entries { Dictionaries, Texts };

    explicit RVMediaListFile(QString path, Entries entries = Entries::Dictionaries)
        : m_path(std::move(path)), m_entries(entries)
    {
    }

    const QString& path() const { return m_path; }
    // The entries; none for a missing file.
    Loaded load() const;
    bool write(const QVariantList& entries);
    // The entries the bytes hold: an array of entries of the kind; none for anything else.
    static std::optional<QVariantList> parse(const QByteArray& bytes, Entries kind = Entries::Dictionaries);
    // The values of a shipped list (a property-list array, small); none when it cannot be
    // read. The shipped file is never moved or written.
    static QVariantList shippedList(const QString& path);
    // The texts among them.
    static QStringList shippedTexts(const QString& path);
    // Forgets that a failed write was reported, so the next one is told again.
    static void resetReports();

private:
    void MoveAside() const;

    QString m_path;
    Entries m_entries;
};
