// The id mapper of a native document: while a book is saved or read it renumbers the
// ids of the shared tables densely for the file. Each table kind keeps its ids in a
// CMapTbl, in which a file id is an id's position.
#pragma once

#include <cstdint>
#include <vector>

class CPlvFileShapeMapper {
public:
    // A growable list of 32-bit ids. A save keeps the ids used in ascending order
    // without repeats (_Add), a load the ids read in file order (_Add2); either way the
    // file id of an id is its position, 0-based or 1-based by the table kind. Storage
    // grows in blocks of kBlock ids.
    class CMapTbl {
    public:
        static constexpr int32_t kBlock = 256;

        int32_t _GetCount() const { return static_cast<int32_t>(m_items.size()); }
        // The ids the storage holds room for.
        int32_t _GetCapacity() const { return static_cast<int32_t>(m_items.capacity()); }

        // The position of id in an ascending table, or -1; insertAt (may be null)
        // receives where it belongs.
        int32_t _Find(uint32_t id, int32_t* insertAt = nullptr) const;
        // Inserts id in ascending order unless present; false when memory runs out.
        bool _Add(uint32_t id);
        // Appends id; false when memory runs out.
        bool _Add2(uint32_t id);
        void _RemoveAll();

        // The id at 0-based position i; 0 outside the table.
        uint32_t _SafeGet(int32_t i) const;
        // The id at 1-based position i; 0 for 0 and outside the table.
        uint32_t _SafeGet2(int32_t i) const;
        // The 0-based position of id; 0 when absent.
        int32_t _SafeFind(uint32_t id) const;
        // The 1-based position of id; 0 when absent and for id 0.
        int32_t _SafeFind2(uint32_t id) const;

    private:
        // Room for one more id, in whole blocks. When memory runs out the last error
        // becomes 2 and the archive error is thrown in throw mode; false otherwise.
        bool _Reserve();

        std::vector<uint32_t> m_items;
    };
};
