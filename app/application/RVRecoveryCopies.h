// Recovery copies: while automatic saving is on, every few minutes each changed document
// is saved as a copy into the user's "Recovery" folder (one file per document, named by a
// GUID, with an index of GUID, title and original path). The user's own file is written
// only by the user's own save. An orderly close or a save removes the document's copy; a
// launch that finds copies left by a run that did not end cleanly offers each of them.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

class RVDocument;
class RVDocumentController;

class RVRecoveryCopies : public QObject {
    Q_OBJECT
public:
    struct Entry {
        QString guid;
        QString title;
        QString original;
    };
    using Documents = std::function<std::vector<RVDocument*>()>;

    RVRecoveryCopies(const QString& folder, Documents documents);
    ~RVRecoveryCopies() override;

    // "Recovery" in the user's data folder.
    static QString defaultFolder();
    const QString& folder() const { return m_folder; }
    QString copyPath(const QString& guid) const;
    const QTimer& timer() const { return m_timer; }

    // Follows the two automatic-saving preferences: runs the timer at the interval while
    // saving is on, stops it otherwise. Called again whenever either preference changes.
    void restart();
    // A copy of each changed document; the number written.
    int saveCopies();
    // Removes the document's copy and its line of the index.
    void discard(const RVDocument* document);
    // The copies the index names, whether left by this run or an earlier one.
    std::vector<Entry> entries() const;
    // Offers each copy an earlier run left: Open (an untitled, changed document titled
    // after the original, whose copy this stays), Later (kept for the next launch) or
    // Discard. Answers the documents opened.
    std::vector<RVDocument*> offerCopies(RVDocumentController& controller);

private:
    void onConfigUpdate_(const QString& key);
    bool SaveCopy(RVDocument& document);
    void Forget(const QString& guid);
    void WriteIndex(const std::vector<Entry>& entries) const;
    QString IndexPath() const;

    QString m_folder;
    Documents m_documents;
    QTimer m_timer;
    std::map<const RVDocument*, QString> m_guids;
};
