// The notify services that read a window's focused topic, the sheet's sign catalogue and
// the theme colour schemes: task information, text markers, attached files, icon-marker
// signs and the selected relationship's value. Each reads its window id and arguments
// from the dataset, asks the engine and writes what it answered back; every text the
// engine hands out is copied and its handle given back at once.
#pragma once

#include <cstdint>

class MindDataset;

class NotifyItemServices {
public:
    static constexpr int64_t kUnserved = 0x80004005;
    static constexpr int64_t kNoArgument = 0x80004006;
    static constexpr int64_t kAborted = 0x80004004;
    // The engine wrote an attachment but no file lies where it said.
    static constexpr int64_t kMissingFile = 0x80004007;

    static bool serves(uint64_t serviceID);
    // kUnserved for an id this class does not serve.
    static int64_t call(uint64_t serviceID, MindDataset& dataset);

private:
    static int64_t taskInfo(MindDataset& dataset);
    static int64_t textMarkers(MindDataset& dataset);
    static int64_t signGroups(MindDataset& dataset);
    static int64_t signItems(MindDataset& dataset);
    static int64_t iconMarkerPath(MindDataset& dataset);
    static int64_t iconMarkerOfPath(MindDataset& dataset);
    static int64_t relationshipValue(MindDataset& dataset);
    static int64_t themeColorList(MindDataset& dataset);
    static int64_t applyThemeColor(MindDataset& dataset);
    static int64_t attachmentList(MindDataset& dataset);
    static int64_t attachment(MindDataset& dataset);
};
