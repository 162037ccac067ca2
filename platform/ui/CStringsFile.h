// The application's string tables: UTF-8 text of lines `"key" = "text";`, with the
// escapes \" \\ \n \t and comments in /* */ or after //. A malformed entry is skipped up
// to its first semicolon or the end of its line and never stops the entries after it.
#pragma once

#include <QByteArray>
#include <QString>
#include <map>

class CStringsFile {
public:
    using Table = std::map<QString, QString>;

    static Table read(const QByteArray& bytes);
    // The text that read gives back as the same table.
    static QByteArray write(const Table& table);
    // The table of a file; empty when the file cannot be read.
    static Table readFile(const QString& path);
};
