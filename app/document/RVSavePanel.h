// The save panel of a document: it opens in the preferred folder with the central topic's
// text as the name, and refuses a name another system could not hold or a file another
// open document has, telling why and showing the panel again.
#pragma once

#include <QString>

class QWidget;
class RVDocument;

class RVSavePanel {
public:
    // The characters a map's name never holds, so that it travels to any other system.
    static const QString& refusedCharacters();
    // Why the path cannot become the document's file; empty when it can.
    static QString validateURL(const QString& path, const RVDocument& document);
    // The central topic's text with its line breaks removed, else the document's title.
    static QString suggestedName(const RVDocument& document);
    // The folder the panel opens in: a saved document's own; for an untitled one the
    // preferred folder when the preferences ask for it; empty otherwise.
    static QString defaultFolder(const RVDocument& document);
    // The folder the panel shows first: the default folder, else the user's documents
    // folder, else the home folder; never the folder the program happened to start in.
    static QString startFolder(const RVDocument& document);
    // The chosen path, asked again after each refusal; empty when cancelled.
    static QString run(QWidget* window, const RVDocument& document, const QString& filter);
};
