// Names the kind of each file a file chooser lists by the entry of the chooser's own filter
// that matches it, so that a map of another program reads as what the program opens it
// as rather than as whatever the system's type database takes its extension for.
#pragma once

#include <QFileIconProvider>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class PlvFilterFileTypes : public QFileIconProvider {
public:
    // filter: entries "Name (*.a *.b)" separated by ";;", as a file chooser takes them.
    explicit PlvFilterFileTypes(const QString& filter);

    QString type(const QFileInfo& info) const override;

private:
    // Each named entry with the extensions it lists; an entry of "*" names no kind.
    std::vector<std::pair<QString, QStringList>> m_kinds;
};
