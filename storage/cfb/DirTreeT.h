// A compound file's directory held in memory: every 128-byte entry of the file in file
// order (position = index), with lookup by '/'-separated path, writing back into the
// directory sectors, deletion of an entry with everything below it and, for a file
// being written, new entries.
//
// Entries are only ever appended (deleted entries stay as empty entries), and they live
// in a deque, so pointers to entries stay valid while the tree lives.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "storage/cfb/DirEntryT.h"

namespace POLE {

// Links the sorted run [from, to) of entry indexes as a balanced tree of siblings:
// link(top, prev, next) gives each entry the tops of its two halves. Answers the run's
// top, kNone for an empty run. Halving keeps the depth, and so every walk down the
// siblings, logarithmic.
template <typename Link>
uint64_t BalanceSiblings(const std::vector<uint64_t>& run, size_t from, size_t to, const Link& link)
{
    if (from >= to)
        return kNone;
    const size_t middle = from + (to - from) / 2;
    link(run[middle], BalanceSiblings(run, from, middle, link), BalanceSiblings(run, middle + 1, to, link));
    return run[middle];
}

template <typename T>
class DirTreeT {
public:
    using Entry = DirEntryT<T>;

    // Nesting deeper than this ends a deletion with a failure: real directories stay
    // far below it, and the recursion must not exhaust the stack on a damaged file.
    static constexpr uint64_t kMaxDeleteDepth = 1024;
    // The longest name an entry record holds whole.
    static constexpr size_t kMaxNameLength = 31;

    DirTreeT();

    // One root entry; current index 0.
    void clear();
    uint64_t entryCount() const { return m_entries.size(); }
    Entry* entry(uint64_t index);
    // Lookup by path; the tree never adds entries, whatever create says.
    Entry* entry(const std::wstring& path, bool create);

    // One entry per 128 bytes, empty slots included; then the parents are derived.
    bool load(const unsigned char* buffer, uint64_t length);
    // False when the buffer cannot hold every entry.
    bool save(unsigned char* buffer, uint64_t length) const;

    void set_parents();
    // The first valid entry whose child is index; kNone when there is none.
    uint64_t parent(uint64_t index) const;
    void find_siblings(std::vector<uint64_t>& result, uint64_t index) const;
    void children(uint64_t index, std::vector<uint64_t>& result) const;

    bool delete_entry(const std::wstring& path) { return delete_entry(path, 0); }
    bool delete_entry(const std::wstring& path, uint64_t depth);

    // A new storage or stream below the storage (or root) at parentIndex; null when the
    // parent is no storage, the name is empty, longer than an entry holds or has a '/',
    // or the parent already holds an entry of that name (letter case ignored). The new
    // entry is linked into its siblings' tree before the next deletion.
    Entry* add_entry(uint64_t parentIndex, const std::wstring& name, uint8_t type);
    // The valid entries directly below the storage at index, in the compound-file order
    // of names (shorter first, then by upper-case characters).
    std::vector<uint64_t> sorted_children(uint64_t index) const;
    // Every storage's children become a balanced tree of siblings in that order.
    void relink();

    uint64_t search_prev_link(uint64_t index) const;
    bool set_prev_link(uint64_t linking, uint64_t oldIndex, uint64_t newIndex);
    uint64_t find_rightmost_sibling(uint64_t index) const;

private:
    bool exists(uint64_t index) const { return index < m_entries.size(); }
    bool validAt(uint64_t index) const { return exists(index) && m_entries[index].valid(); }

    uint64_t m_current = 0;
    std::deque<Entry> m_entries;
    // Entries were added since the sibling links were last made.
    bool m_linksStale = false;
    // Entries whose deletion is under way: reaching one again means the links loop.
    std::vector<bool> m_deleting;
};

extern template class DirTreeT<void>;

}  // namespace POLE
