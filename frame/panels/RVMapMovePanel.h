// Moves or copies one sheet of a map: to another place in the same map, into another
// open map, or into a new map. The panel offers the open maps by title, then a new map,
// and the chosen map's insertion places: before each of its sheets, then at the end.
#pragma once

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class RVDocument;
class RVTabviewItem;

class RVMapMovePanel : public QDialog {
    Q_OBJECT
public:
    // What the person chose: a map (an index into the sorted maps; their count for a new
    // map), an insertion row, and whether the sheet is copied.
    struct Choice {
        int map = 0;
        int row = 0;
        bool copy = true;
    };

    RVMapMovePanel();

    // Runs the panel over the map window for the tab's sheet and carries out the choice;
    // false when the person cancelled or nothing was copied or moved.
    bool modalWithWindow(QWidget* window, RVTabviewItem* item);
    // Carries out a choice for the tab's sheet over the maps open now, sorted by title.
    static bool carryOut(RVTabviewItem* item, const Choice& choice);

    // The open maps sorted by their titles.
    static std::vector<RVDocument*> sortedMaps();
    // For tests and the interface: the panel's controls.
    QCheckBox* copyBox() const { return m_copy; }
    QComboBox* mapList() const { return m_maps; }
    QListWidget* sheetTable() const { return m_sheets; }

private:
    void Build();
    void Fill(RVTabviewItem* item);
    void OnSelectMap();
    static bool WithinMap(RVDocument& map, RVTabviewItem* item, const Choice& choice);
    static bool IntoMap(RVDocument& target, RVTabviewItem* item, int row, bool copy);
    static void RemoveSource(RVTabviewItem* item);

    std::vector<RVDocument*> m_mapList;
    QCheckBox* m_copy = nullptr;
    QComboBox* m_maps = nullptr;
    QListWidget* m_sheets = nullptr;
};
