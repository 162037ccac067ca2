// The index of a view's last whole sketch: the topics' entries in the order the sketch
// took them, and a grid of cells over their extent that a move of the window reads.
#include "engine/view/core/CPlvSketchIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// An entry over more cells than this is tried on every move instead of being filed in
// each cell (a relationship across the map, the boundary of a large branch).
constexpr int64_t kWideCells = 64;

int64_t FloorDiv(int64_t value, int64_t divisor)
{
    const int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

}  // namespace

bool CPlvSketchIndex::Meets(const tagRECT& rect, const tagRECT& window)
{
    return rect.right >= window.left && rect.left < window.right && rect.bottom >= window.top &&
           rect.top < window.bottom;
}

void CPlvSketchIndex::Begin()
{
    Drop();
    m_open = true;
}

void CPlvSketchIndex::Asked(const tagRECT& rect)
{
    if (!m_open)
        return;
    if (!m_asked) {
        m_asked = CKwzRect(rect.left, rect.top, rect.right, rect.bottom);
        return;
    }
    // Taking the least left and top and the greatest right and bottom keeps every answer
    // the questions could get, also for a rectangle that runs backwards.
    m_asked->left = std::min(m_asked->left, rect.left);
    m_asked->top = std::min(m_asked->top, rect.top);
    m_asked->right = std::max(m_asked->right, rect.right);
    m_asked->bottom = std::max(m_asked->bottom, rect.bottom);
}

void CPlvSketchIndex::EndTopic(CPlvNeuron* topic)
{
    if (m_open && m_asked)
        m_entries.push_back(Entry{topic, *m_asked});
    m_asked.reset();
}

void CPlvSketchIndex::Seal(const CPlvRootNerve* map, uint32_t stamp, int32_t view, const tagRECT& window)
{
    if (!m_open)
        return;
    m_open = false;
    m_sealed = true;
    m_map = map;
    m_stamp = stamp;
    m_view = view;
    m_window = CKwzRect(window.left, window.top, window.right, window.bottom);
}

void CPlvSketchIndex::Drop()
{
    m_open = false;
    m_sealed = false;
    m_entries.clear();
    m_asked.reset();
    m_gridBuilt = false;
    m_cells.clear();
    m_wide.clear();
    m_seen.clear();
}

std::pair<int64_t, int64_t> CPlvSketchIndex::Span(int64_t from, int64_t to, int64_t origin, int64_t count) const
{
    // Cells past the extent hold nothing: a span reaching beyond it ends at its border.
    const int64_t first = FloorDiv(std::min(from, to) - origin, m_cell);
    const int64_t last = FloorDiv(std::max(from, to) - origin, m_cell);
    return {std::clamp<int64_t>(first, 0, count - 1), std::clamp<int64_t>(last, 0, count - 1)};
}

void CPlvSketchIndex::BuildGrid()
{
    m_gridBuilt = true;
    m_seen.assign(m_entries.size(), 0);
    m_move = 0;
    if (m_entries.empty()) {
        m_columns = 0;
        m_rows = 0;
        return;
    }
    int64_t left = m_entries.front().rect.left;
    int64_t top = m_entries.front().rect.top;
    int64_t right = left;
    int64_t bottom = top;
    for (const Entry& entry : m_entries) {
        left = std::min({left, entry.rect.left, entry.rect.right});
        top = std::min({top, entry.rect.top, entry.rect.bottom});
        right = std::max({right, entry.rect.left, entry.rect.right});
        bottom = std::max({bottom, entry.rect.top, entry.rect.bottom});
    }
    // About one cell per entry, and never more cells along a side than entries: the
    // grid stays within a few times the entries whatever the map's shape.
    const double count = static_cast<double>(m_entries.size());
    const double width = static_cast<double>(right - left) + 1;
    const double height = static_cast<double>(bottom - top) + 1;
    const double cell = std::max({std::sqrt(width * height / count), width / count, height / count, 1.0});
    m_cell = static_cast<int64_t>(std::ceil(cell));
    m_left = left;
    m_top = top;
    m_columns = (right - left) / m_cell + 1;
    m_rows = (bottom - top) / m_cell + 1;
    m_cells.assign(static_cast<size_t>(m_columns * m_rows), {});
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const CKwzRect& rect = m_entries[i].rect;
        const auto [x0, x1] = Span(rect.left, rect.right, m_left, m_columns);
        const auto [y0, y1] = Span(rect.top, rect.bottom, m_top, m_rows);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kWideCells) {
            m_wide.push_back(static_cast<int32_t>(i));
            continue;
        }
        for (int64_t y = y0; y <= y1; ++y)
            for (int64_t x = x0; x <= x1; ++x)
                m_cells[static_cast<size_t>(y * m_columns + x)].push_back(static_cast<int32_t>(i));
    }
}

void CPlvSketchIndex::Collect(const tagRECT& window, std::vector<int32_t>& found)
{
    const auto take = [&](int32_t i) {
        uint32_t& seen = m_seen[static_cast<size_t>(i)];
        if (seen != m_move && Meets(m_entries[static_cast<size_t>(i)].rect, window)) {
            seen = m_move;
            found.push_back(i);
        }
    };
    for (const int32_t i : m_wide)
        take(i);
    if (m_columns == 0)
        return;
    const auto [x0, x1] = Span(window.left, window.right, m_left, m_columns);
    const auto [y0, y1] = Span(window.top, window.bottom, m_top, m_rows);
    for (int64_t y = y0; y <= y1; ++y)
        for (int64_t x = x0; x <= x1; ++x)
            for (const int32_t i : m_cells[static_cast<size_t>(y * m_columns + x)])
                take(i);
}

std::vector<CPlvNeuron*> CPlvSketchIndex::MoveWindow(const tagRECT& window)
{
    std::vector<CPlvNeuron*> topics;
    if (!m_sealed)
        return topics;
    if (!m_gridBuilt)
        BuildGrid();
    if (++m_move == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_move = 1;
    }
    std::vector<int32_t> found;
    Collect(m_window, found);
    Collect(window, found);
    std::sort(found.begin(), found.end());
    topics.reserve(found.size());
    for (const int32_t i : found)
        topics.push_back(m_entries[static_cast<size_t>(i)].topic);
    m_window = CKwzRect(window.left, window.top, window.right, window.bottom);
    return topics;
}
