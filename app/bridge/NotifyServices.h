// The notify-service switch: books, sheets, views and topic lists by service id (the
// focused topic's items, signs and theme colours are NotifyItemServices'), each row reading its
// arguments from a dataset, calling the engine's flat interface and writing the answers
// back. An id no row serves answers 0x80004005 and does nothing.
#pragma once

#include <QString>
#include <cstdint>

class MindDataset;

class NotifyServices {
public:
    static constexpr int64_t kUnserved = 0x80004005;
    static constexpr int64_t kNoArgument = 0x80004006;

    // param is the sheet id of 0x22008 and the address of the answer of 0x2200D; book is
    // the book id of the services that work on one.
    static int64_t call(uint64_t serviceID, MindDataset* dataset, uint64_t param, uint64_t book);

    // The filter id a path's extension names, compared exactly; empty for none.
    static QString filterForOpen(const QString& path);
    static QString filterForSave(const QString& path);

private:
    // Opens the book at "OpenBookPath": its id into "OpenBookID", and the pictures and
    // attached files the open could not keep into "OpenBookLeftOutFiles".
    static int64_t openBook(MindDataset& dataset);
    static int64_t newBook(MindDataset& dataset);
    static int64_t saveBook(MindDataset& dataset, uint64_t book);
    static int64_t sheetList(MindDataset& dataset, uint64_t book);
    static int64_t sheetTitle(MindDataset& dataset, uint64_t book);
    static int64_t createView(MindDataset& dataset, uint64_t book);
    static int64_t selectedSheet(uint64_t param, uint64_t book);
    static int64_t bookTopicList(MindDataset& dataset, uint64_t book);
};
