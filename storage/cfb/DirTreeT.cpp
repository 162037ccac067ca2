/*
 * Keeps a compound file's directory as a flat table and finds entries by their parent index, not
 * by walking the sibling links. Loading derives the parents from the links once; from then on
 * lookup, listing and adding read the parents, while deletion also repairs the links. Adding an
 * entry sets only its parent and marks the links stale, and a deletion rebuilds stale links before
 * it uses them. Saving writes the links as they stand, so relink has to run between an addition
 * and a save.
 */
#include "storage/cfb/DirTreeT.h"

#include <algorithm>
#include <cwctype>

namespace POLE {

namespace {

// Compares one character at a time after lowering both, so "Data" equals "DATA", but names of
// different length never match.
bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    return true;
}

// Shorter names first, then by upper-case characters: the order compound files keep
// siblings in.
bool NameOrderLess(const std::wstring& a, const std::wstring& b)
{
    // Length decides before any character is looked at: "Z" comes before "AA".
    if (a.size() != b.size())
        return a.size() < b.size();
    for (size_t i = 0; i < a.size(); ++i) {
        // Upper case, not lower, matters for characters between 'Z' and 'a': "a" sorts before "_"
        // here, and would sort after it if both were lowered.
        const wint_t x = std::towupper(static_cast<wint_t>(a[i]));
        const wint_t y = std::towupper(static_cast<wint_t>(b[i]));
        if (x != y)
            return x < y;
    }
    // Equal names are less in neither direction, as std::stable_sort requires of its comparison.
    return false;
}

}  // namespace

template <typename T>
DirTreeT<T>::DirTreeT()
{
    clear();
}

template <typename T>
void DirTreeT<T>::clear()
{
    m_current = 0;
    // Index 0 is the root throughout this class, so even a cleared tree has that one entry.
    m_entries.assign(1, Entry());
    m_linksStale = false;
}

template <typename T>
typename DirTreeT<T>::Entry* DirTreeT<T>::entry(uint64_t index)
{
    return exists(index) ? &m_entries[index] : nullptr;
}

// Resolves the path from its end: the last component is the leaf and the rest is looked up by
// recursion. For "/A/B/" the end is 4 and the slash is at 2, giving parent path "/A" and leaf "B";
// "/A" in turn gives an empty parent path and leaf "A".
template <typename T>
typename DirTreeT<T>::Entry* DirTreeT<T>::entry(const std::wstring& path, bool)
{
    if (path.empty())
        return nullptr;
    if (path == L"/")
        return entry(0);

    // A closing '/' does not split: the component before it is the leaf.
    const size_t end = path.back() == L'/' ? path.size() - 1 : path.size();
    const size_t slash = end == 0 ? std::wstring::npos : path.rfind(L'/', end - 1);
    std::wstring parentPath;
    std::wstring leaf;
    if (slash == std::wstring::npos) {
        leaf = path.substr(0, end);
    } else {
        parentPath = path.substr(0, slash);
        leaf = path.substr(slash + 1, end - slash - 1);
    }

    // An empty parent path means the current entry, which clear and load both set to 0, so "A/B"
    // and "/A/B" find the same entry.
    const Entry* parentEntry = parentPath.empty() ? entry(m_current) : entry(parentPath, false);
    if (parentEntry == nullptr || !parentEntry->valid())
        return nullptr;
    const uint64_t parentIndex = parentEntry->index();
    // The first match in table order wins. The root is not skipped here, which is why delete_entry
    // tests for it after the lookup.
    for (Entry& candidate : m_entries)
        if (candidate.valid() && candidate.parent() == parentIndex && SameNameIgnoringCase(candidate.name(), leaf))
            return &candidate;
    return nullptr;
}

template <typename T>
bool DirTreeT<T>::load(const unsigned char* buffer, uint64_t length)
{
    m_current = 0;
    // Replacing the entries ends the life of every pointer handed out before.
    m_entries.clear();
    m_linksStale = false;
    // A partial record at the end is ignored: 300 bytes give 2 entries. A null buffer gives an
    // empty table, without even a root, and still counts as loaded.
    const uint64_t count = buffer == nullptr ? 0 : length / Entry::kRecordSize;
    m_entries.resize(count);
    for (uint64_t i = 0; i < count; ++i)
        m_entries[i].loadRecord(buffer + i * Entry::kRecordSize, i);
    set_parents();
    return true;
}

template <typename T>
bool DirTreeT<T>::save(unsigned char* buffer, uint64_t length) const
{
    // The size is checked before the first write, so a refused buffer is left as it was.
    if (buffer == nullptr || length < m_entries.size() * Entry::kRecordSize)
        return false;
    // Clears the whole buffer, since it may have room for more records than there are entries.
    for (uint64_t at = 0; at < length; ++at)
        buffer[at] = 0;
    for (uint64_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].saveRecord(buffer + i * Entry::kRecordSize);
    return true;
}

template <typename T>
void DirTreeT<T>::set_parents()
{
    if (m_entries.empty() || !m_entries[0].valid())
        return;
    // Parent 0 means both "directly below the root" and "not reached yet", so the walk
    // keeps its own marks: links that loop back reach nothing twice. The walk is kept
    // on an explicit stack in the order of a recursive walk (child, prev, next), so a
    // long chain of siblings cannot exhaust the call stack.
    std::vector<bool> reached(m_entries.size(), false);
    // Marked first, so a link leading back to the root cannot give it a parent.
    reached[0] = true;
    struct Frame {
        uint64_t index;
        uint64_t parent;
        int step;
    };
    std::vector<Frame> stack;
    // Marks an entry before pushing it, so each entry gets at most one frame and the stack cannot
    // outgrow the table. Links out of range or to invalid entries are dropped.
    auto reach = [&](uint64_t index, uint64_t parent) {
        if (!validAt(index) || reached[index])
            return;
        reached[index] = true;
        m_entries[index].set_parent(parent);
        stack.push_back(Frame{index, parent, 0});
    };
    reach(m_entries[0].child(), 0);
    while (!stack.empty()) {
        // A call to reach may grow the stack and move its frames, so the parent is copied out and
        // the step advanced beforehand; frame must not be used after such a call.
        Frame& frame = stack.back();
        const Entry& current = m_entries[frame.index];
        const uint64_t parent = frame.parent;
        switch (frame.step++) {
            case 0:
                if (current.dir())
                    reach(current.child(), current.index());
                break;
            // Siblings share the parent of the entry they hang from, while a child gets the
            // entry's own index. If storage 2 has child 5, and 5 links to 4 and 7, all three get
            // parent 2.
            case 1: reach(current.prev(), parent); break;
            case 2: reach(current.next(), parent); break;
            default: stack.pop_back(); break;
        }
    }
}

// Follows child links only, so it finds the storage just for the entry at the top of its sibling
// tree; the other siblings get kNone although their parent index is set.
template <typename T>
uint64_t DirTreeT<T>::parent(uint64_t index) const
{
    for (const Entry& candidate : m_entries)
        if (candidate.valid() && candidate.child() == index)
            return candidate.index();
    return kNone;
}

// Appends to result without clearing it, and the list includes index itself.
template <typename T>
void DirTreeT<T>::find_siblings(std::vector<uint64_t>& result, uint64_t index) const
{
    if (!validAt(index))
        return;
    const uint64_t parentIndex = m_entries[index].parent();
    for (const Entry& candidate : m_entries)
        if (candidate.valid() && !candidate.root() && candidate.parent() == parentIndex)
            result.push_back(candidate.index());
}

template <typename T>
void DirTreeT<T>::children(uint64_t index, std::vector<uint64_t>& result) const
{
    if (!validAt(index) || !m_entries[index].dir())
        return;
    // Goes through the child link, so a storage whose link is kNone lists nothing; sorted_children
    // relies on the parent indexes alone.
    find_siblings(result, m_entries[index].child());
}

// At depth 0 the target alone leaves its sibling tree and its neighbours must survive. Deeper down
// the whole containing storage is going, so an entry takes its prev and next siblings with it.
// Entries already emptied when a later step fails stay empty.
template <typename T>
bool DirTreeT<T>::delete_entry(const std::wstring& path, uint64_t depth)
{
    if (path == L"/")
        return false;
    Entry* target = entry(path, false);
    // The root is never deleted, whichever name reaches it.
    if (target == nullptr || target->root())
        return false;
    if (depth == 0) {
        // Added entries have no sibling links yet, and both the walk below and the unlinking
        // depend on those links. Relinking moves no entry, so target stays usable.
        if (m_linksStale)
            relink();
        m_deleting.assign(m_entries.size(), false);
    }
    const uint64_t index = target->index();
    // Depth grows with each sibling step as well as each level of nesting, so the limit covers
    // both.
    if (depth > kMaxDeleteDepth || m_deleting[index])
        return false;
    m_deleting[index] = true;

    if (target->type() == Entry::kStorage && target->child() != kNone) {
        const Entry* child = entry(target->child());
        if (child == nullptr)
            return false;
        std::wstring childPath = path;
        if (childPath.back() != L'/')
            childPath += L'/';
        // Only the top child is deleted from here; its own call reaches the remaining siblings
        // through their links.
        childPath += child->name();
        if (!delete_entry(childPath, depth + 1))
            return false;
        target->set_child(kNone);
    }

    if (depth > 0) {
        const size_t slash = path.rfind(L'/');
        for (int side = 0; side < 2; ++side) {
            const uint64_t link = side == 0 ? target->prev() : target->next();
            if (link == kNone)
                continue;
            const Entry* sibling = entry(link);
            if (sibling == nullptr || slash == std::wstring::npos)
                return false;
            // The sibling's path swaps the last component: from "/A/B", a sibling named "C"
            // becomes "/A/C".
            if (!delete_entry(path.substr(0, slash + 1) + sibling->name(), depth + 1))
                return false;
            if (side == 0)
                target->set_prev(kNone);
            else
                target->set_next(kNone);
        }
    } else {
        // Whatever points at the target must be redirected to a replacement; if nothing does, the
        // deletion fails.
        const uint64_t linking = search_prev_link(index);
        if (linking == kNone)
            return false;
        const uint64_t prev = target->prev();
        const uint64_t next = target->next();
        uint64_t replacement = kNone;
        // With two subtrees, next takes the target's place and prev hangs from the end of next's
        // prev chain, which keeps the name order. If 5 has prev 3 and next 8, and 8 has prev 6,
        // then 6 gets prev 3 and 8 replaces 5.
        if (prev != kNone && next != kNone) {
            const uint64_t rightmost = find_rightmost_sibling(next);
            if (rightmost == kNone)
                return false;
            m_entries[rightmost].set_prev(prev);
            replacement = next;
        } else if (prev != kNone) {
            replacement = prev;
        } else {
            replacement = next;
        }
        if (!set_prev_link(linking, index, replacement))
            return false;
    }

    // The slot is emptied but kept, because removing it would shift the indexes that links and
    // parents refer to.
    target->set(L"", Entry::kEmpty, 0, 0, kNone, kNone, kNone, index, 0);
    return true;
}

template <typename T>
typename DirTreeT<T>::Entry* DirTreeT<T>::add_entry(uint64_t parentIndex, const std::wstring& name, uint8_t type)
{
    // The last condition keeps a new index from ever equalling the kNone marker.
    if (!validAt(parentIndex) || !m_entries[parentIndex].dir() || name.empty() || name.size() > kMaxNameLength ||
        name.find(L'/') != std::wstring::npos || (type != Entry::kStorage && type != Entry::kStream) ||
        m_entries.size() >= kNone)
        return nullptr;
    for (const Entry& candidate : m_entries)
        if (candidate.valid() && !candidate.root() && candidate.parent() == parentIndex &&
            SameNameIgnoringCase(candidate.name(), name))
            return nullptr;
    const uint64_t index = m_entries.size();
    m_entries.emplace_back();
    m_entries.back().set(name, type, 0, kNone, kNone, kNone, kNone, index, parentIndex);
    // The entry can be found by path at once through its parent, but no link leads to it until
    // relink runs.
    m_linksStale = true;
    return &m_entries.back();
}

template <typename T>
std::vector<uint64_t> DirTreeT<T>::sorted_children(uint64_t index) const
{
    std::vector<uint64_t> result;
    if (!validAt(index) || !m_entries[index].dir())
        return result;
    for (const Entry& candidate : m_entries)
        if (candidate.valid() && !candidate.root() && candidate.parent() == index)
            result.push_back(candidate.index());
    // A stable sort keeps table order for names that compare equal, so the result is repeatable.
    std::stable_sort(result.begin(), result.end(), [this](uint64_t a, uint64_t b) {
        return NameOrderLess(m_entries[a].name(), m_entries[b].name());
    });
    return result;
}

template <typename T>
void DirTreeT<T>::relink()
{
    for (Entry& storage : m_entries) {
        if (!storage.valid() || !storage.dir())
            continue;
        const std::vector<uint64_t> kids = sorted_children(storage.index());
        // Overwrites both links of every child, leaving nothing of the old tree. Sorted children
        // 4, 7, 2, 9, 5 give top 2 with prev 7 and next 5; 7 gets prev 4 and 5 gets prev 9.
        storage.set_child(BalanceSiblings(kids, 0, kids.size(), [this](uint64_t top, uint64_t prev, uint64_t next) {
            m_entries[top].set_prev(prev);
            m_entries[top].set_next(next);
        }));
    }
    m_linksStale = false;
}

template <typename T>
uint64_t DirTreeT<T>::search_prev_link(uint64_t index) const
{
    // An entry is linked either from its storage's child field or from a sibling's prev or next,
    // so both places are tried.
    const uint64_t holder = parent(index);
    if (holder != kNone)
        return holder;
    std::vector<uint64_t> siblings;
    find_siblings(siblings, index);
    for (uint64_t sibling : siblings)
        if (m_entries[sibling].next() == index || m_entries[sibling].prev() == index)
            return sibling;
    return kNone;
}

template <typename T>
bool DirTreeT<T>::set_prev_link(uint64_t linking, uint64_t oldIndex, uint64_t newIndex)
{
    if (!exists(linking))
        return false;
    Entry& holder = m_entries[linking];
    // The caller need not know which of the three links matched; a newIndex of kNone simply clears
    // it.
    if (holder.prev() == oldIndex)
        holder.set_prev(newIndex);
    if (holder.next() == oldIndex)
        holder.set_next(newIndex);
    if (holder.child() == oldIndex)
        holder.set_child(newIndex);
    return true;
}

template <typename T>
uint64_t DirTreeT<T>::find_rightmost_sibling(uint64_t index) const
{
    // Following prev links; more steps than entries means the links loop.
    for (uint64_t steps = 0; exists(index) && steps <= m_entries.size(); ++steps) {
        const uint64_t prev = m_entries[index].prev();
        if (prev == kNone)
            return index;
        index = prev;
    }
    // Also reached when a link points outside the table; delete_entry then gives up before
    // rehanging the siblings.
    return kNone;
}

template class DirTreeT<void>;

}  // namespace POLE
