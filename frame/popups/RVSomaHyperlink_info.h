// The face of the hyperlink pop-up that shows the link: shortened, as a link that is
// followed when clicked, with a delete button. Following goes by the link's kind: a web
// address, an e-mail, a file or a folder (relative paths against the map's own file), or
// a topic of this map. The edit button turns the pop-up to its editor.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QPushButton;
class RVLinkTextField;
class RVSomaPopHyperlink;

class RVSomaHyperlink_info : public QWidget {
    Q_OBJECT
public:
    explicit RVSomaHyperlink_info(RVSomaPopHyperlink* paranet);

    RVLinkTextField* link() const { return m_link; }
    QPushButton* btnEdit() const { return m_btnEdit; }
    QPushButton* btnDelete() const { return m_btnDelete; }

    // Follows the link by its kind, then closes the pop-up without saving.
    void followLink();
    // Opens the other map (or brings its window forward), then selects the sheet and topic
    // of the link's reference there, once the map's window is up.
    void openDoc_();
    void moveTopic_();
    // Selects the referenced topic in whichever open map has its sheet; false when none.
    static bool selectTopicOfReference(const QString& reference);
    void openHyperLinkURL_();
    // The addresses and the subject handed over as one "mailto:" address, the subject
    // percent-encoded so that no character of it ends the address or adds a field.
    void openHyperLinkEMail_();
    void openHyperLinkFileSystem_(bool folder);
    static QUrl mailtoUrl(const QString& linkText, const QString& subject);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString RowText(const QString& key) const;
    void Alert(const QString& key) const;

    RVSomaPopHyperlink* m_paranet;
    RVLinkTextField* m_link;
    QPushButton* m_btnEdit;
    QPushButton* m_btnDelete;
};
