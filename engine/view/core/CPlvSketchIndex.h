// Where the topics of a view's last whole sketch may draw, so that a move of the window
// over a map that did not change sketches again only the topics near what the window
// showed and shows, not every topic of the map.
//
// A topic's entry is the smallest rectangle around every rectangle its drawing (the
// topic's and its items') asked the view about while the whole sketch was made. Drawing
// asks about the same rectangles whatever the answers, so a topic whose entry misses the
// window gets no answer but "not shown" and draws nothing there; a topic that asked
// nothing draws nothing anywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/CKwzRect.h"

class CPlvNeuron;
class CPlvRootNerve;

class CPlvSketchIndex {
public:
    // Whether a rectangle a drawing asks about is shown in the window: the rectangle's
    // edges count, the window's right and bottom edges do not.
    static bool Meets(const tagRECT& rect, const tagRECT& window);

    // A whole sketch begins: the entries go, and each topic's questions are gathered.
    void Begin();
    // A question of the drawing topic; nothing outside a whole sketch.
    void Asked(const tagRECT& rect);
    // The topic has drawn: its entry, when it asked anything.
    void EndTopic(CPlvNeuron* topic);
    // The whole sketch is made, of the map as its sketch stamp says it is, in the
    // diagram index, culled by the window.
    void Seal(const CPlvRootNerve* map, uint32_t stamp, int32_t view, const tagRECT& window);
    // The index stands for no sketch any more.
    void Drop();

    bool StandsFor(const CPlvRootNerve* map, uint32_t stamp) const
    {
        return m_sealed && m_map == map && m_stamp == stamp;
    }
    int32_t View() const { return m_view; }
    // The topics to sketch again for the window, in the order the whole sketch took
    // them: those whose entries meet it, and those that met the window of the last
    // sketch, which now draw less or nothing. The window becomes the last one.
    std::vector<CPlvNeuron*> MoveWindow(const tagRECT& window);

private:
    struct Entry {
        CPlvNeuron* topic;
        CKwzRect rect;
    };

    // The grid over the entries' extent, made at the first move after a whole sketch.
    void BuildGrid();
    // The span of grid cells a rectangle covers along one axis.
    std::pair<int64_t, int64_t> Span(int64_t from, int64_t to, int64_t origin, int64_t count) const;
    // Marks the entries in the cells the window covers that meet it.
    void Collect(const tagRECT& window, std::vector<int32_t>& found);

    std::vector<Entry> m_entries;
    std::optional<CKwzRect> m_asked;
    bool m_open = false;
    bool m_sealed = false;
    const CPlvRootNerve* m_map = nullptr;
    uint32_t m_stamp = 0;
    int32_t m_view = 0;
    CKwzRect m_window{0, 0, 0, 0};

    bool m_gridBuilt = false;
    int64_t m_left = 0;
    int64_t m_top = 0;
    int64_t m_cell = 1;
    int64_t m_columns = 0;
    int64_t m_rows = 0;
    std::vector<std::vector<int32_t>> m_cells;
    // Entries over too many cells, tried on every move.
    std::vector<int32_t> m_wide;
    // The move that last found each entry, so that one found in several cells counts once.
    std::vector<uint32_t> m_seen;
    uint32_t m_move = 0;
};
