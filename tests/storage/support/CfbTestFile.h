// Builds small, valid compound files (version 3 or 4 layout) byte by byte for the
// storage tests and the fuzz seed generator: a root, storages and streams, streams
// below 4096 bytes in the mini stream and larger ones in sectors of their own.
//
// Layout after build(): BAT sectors first, then the directory sectors, the SBAT
// sectors, the mini-stream container sectors and the big streams, each run of sectors
// contiguous, so a test can find and damage any structure by its offset.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

// Entries are collected first and build() lays them out in one pass. The offset helpers work from
// the first...Sector fields that build() fills in, so call them after it. The same object can be
// built again after more entries are added, which moves those offsets.
class CfbTestFile {
public:
    // Ends a sector or mini block chain, and also stands as the start of a run or stream that has
    // no sectors.
    static constexpr uint32_t kEnd = 0xFFFFFFFEu;
    // Marks an unused slot in the BAT or SBAT; in directory entries the same value means no
    // sibling or no child.
    static constexpr uint32_t kFree = 0xFFFFFFFFu;
    static constexpr uint32_t kFatSector = 0xFFFFFFFDu;
    static constexpr uint32_t kMiniSize = 64;
    // A stream of exactly 4096 bytes counts as a big one.
    static constexpr uint32_t kThreshold = 4096;

    // A shift of 9 gives 512-byte sectors; 12 gives 4096 and makes build() write the version 4
    // header.
    explicit CfbTestFile(uint16_t sectorShift = 9) : m_shift(sectorShift), m_sector(1u << sectorShift)
    {
        // The root is entry 0, which is why 0 is the default parent. Its own parent of -1 matches
        // no entry, so it is not listed as a child.
        m_nodes.push_back(Node{L"Root Entry", 5, {}, -1});
    }

    // Index of the new entry in the directory.
    int addStorage(const std::wstring& name, int parent = 0)
    {
        m_nodes.push_back(Node{name, 1, {}, parent});
        return static_cast<int>(m_nodes.size() - 1);
    }
    // The parent must be the root or an index from addStorage: a stream's child link is written as
    // kFree, so an entry placed under a stream could not be reached.
    int addStream(const std::wstring& name, std::vector<uint8_t> data, int parent = 0)
    {
        m_nodes.push_back(Node{name, 2, std::move(data), parent});
        return static_cast<int>(m_nodes.size() - 1);
    }
    // Small streams get their mini blocks in turn, one block each, so every small
    // stream's chain jumps between container sectors.
    void interleaveMiniBlocks(bool on) { m_interleave = on; }

    std::vector<uint8_t> build()
    {
        const uint32_t perSector = m_sector / 4;
        // Mini blocks.
        std::vector<std::vector<uint32_t>> miniChains(m_nodes.size());
        uint32_t miniBlocks = 0;
        std::vector<size_t> small;
        // Empty streams get no mini block and keep kEnd as their start.
        for (size_t i = 1; i < m_nodes.size(); ++i)
            if (m_nodes[i].type == 2 && !m_nodes[i].data.empty() && m_nodes[i].data.size() < kThreshold)
                small.push_back(i);
        if (m_interleave) {
            // Rounds go on until one hands out nothing. Streams needing 3 and 2 blocks get 0, 2, 4
            // and 1, 3.
            for (bool more = true; more;) {
                more = false;
                for (size_t i : small) {
                    if (miniChains[i].size() < blocksFor(m_nodes[i].data.size(), kMiniSize)) {
                        miniChains[i].push_back(miniBlocks++);
                        more = true;
                    }
                }
            }
        } else {
            for (size_t i : small)
                for (uint32_t k = 0; k < blocksFor(m_nodes[i].data.size(), kMiniSize); ++k)
                    miniChains[i].push_back(miniBlocks++);
        }
        const uint32_t dirSectors = blocksFor(m_nodes.size() * 128, m_sector);
        // Without small streams miniBlocks is 0, so the SBAT and the container take no sectors.
        // With 11 blocks and 512-byte sectors they take 1 and 2.
        const uint32_t sbatSectors = blocksFor(miniBlocks * 4, m_sector);
        const uint32_t containerSectors = blocksFor(miniBlocks * kMiniSize, m_sector);
        uint32_t bigSectors = 0;
        for (size_t i = 1; i < m_nodes.size(); ++i)
            if (m_nodes[i].data.size() >= kThreshold)
                bigSectors += blocksFor(m_nodes[i].data.size(), m_sector);
        const uint32_t others = dirSectors + sbatSectors + containerSectors + bigSectors;
        // The BAT must also describe its own sectors, so its size is raised until it fits. With
        // 128 slots a sector, 127 other sectors need one BAT sector and 128 need two.
        uint32_t batSectors = 1;
        while (batSectors * perSector < batSectors + others)
            ++batSectors;
        const uint32_t total = batSectors + others;

        firstDirSector = batSectors;
        firstSbatSector = sbatSectors ? firstDirSector + dirSectors : kEnd;
        firstContainerSector = containerSectors ? firstDirSector + dirSectors + sbatSectors : kEnd;
        uint32_t nextBig = firstDirSector + dirSectors + sbatSectors + containerSectors;

        // The extra sector is the header, which fills a whole sector's space before sector 0.
        std::vector<uint8_t> out(static_cast<size_t>(total + 1) * m_sector, 0);
        // putU16 and putU32 write through this pointer, so it has to be set before the first of
        // them runs.
        m_bytes = &out;
        std::vector<uint32_t> fat(static_cast<size_t>(batSectors) * perSector, kFree);
        for (uint32_t s = 0; s < batSectors; ++s)
            fat[s] = kFatSector;
        // Links a contiguous run: first 5 and count 3 give 5 to 6, 6 to 7, and 7 to kEnd.
        auto chainRun = [&](uint32_t first, uint32_t count) {
            for (uint32_t k = 0; k < count; ++k)
                fat[first + k] = k + 1 < count ? first + k + 1 : kEnd;
        };
        chainRun(firstDirSector, dirSectors);
        if (sbatSectors)
            chainRun(firstSbatSector, sbatSectors);
        if (containerSectors)
            chainRun(firstContainerSector, containerSectors);

        std::vector<uint32_t> starts(m_nodes.size(), kEnd);
        for (size_t i = 1; i < m_nodes.size(); ++i) {
            const Node& node = m_nodes[i];
            if (node.type != 2 || node.data.empty())
                continue;
            if (node.data.size() >= kThreshold) {
                const uint32_t count = blocksFor(node.data.size(), m_sector);
                starts[i] = nextBig;
                chainRun(nextBig, count);
                // The run is contiguous, so one copy covers all its sectors; the rest of the last
                // one stays zero.
                std::memcpy(out.data() + sectorOffset(nextBig), node.data.data(), node.data.size());
                nextBig += count;
            } else {
                const std::vector<uint32_t>& chain = miniChains[i];
                // The chain has at least one block here, because the same size test put this
                // stream in small.
                starts[i] = chain.front();
                for (size_t k = 0; k < chain.size(); ++k) {
                    const size_t at = miniOffset(chain[k]);
                    // The last block may be partly filled: at 700 bytes, block 10 takes 700 - 640
                    // = 60.
                    const size_t piece = std::min<size_t>(kMiniSize, node.data.size() - k * kMiniSize);
                    std::memcpy(out.data() + at, node.data.data() + k * kMiniSize, piece);
                    putU32(sectorOffset(firstSbatSector) + chain[k] * 4, k + 1 < chain.size() ? chain[k + 1] : kEnd);
                }
            }
        }
        // Leftover slots would otherwise stay 0, which reads as a link to mini block 0.
        for (uint32_t k = 0; k < sbatSectors * perSector; ++k)
            if (k >= miniBlocks)
                putU32(sectorOffset(firstSbatSector) + k * 4, kFree);

        // Directory: each storage's children as a balanced tree of siblings.
        std::vector<uint32_t> prev(m_nodes.size(), kFree), next(m_nodes.size(), kFree), child(m_nodes.size(), kFree);
        for (size_t p = 0; p < m_nodes.size(); ++p) {
            std::vector<uint32_t> kids;
            for (size_t i = 1; i < m_nodes.size(); ++i)
                if (m_nodes[i].parent == static_cast<int>(p))
                    kids.push_back(static_cast<uint32_t>(i));
            // Readers search siblings as a binary tree by name, so the children must be in the
            // order of less() before balance() splits them.
            std::sort(kids.begin(), kids.end(),
                      [&](uint32_t a, uint32_t b) { return less(m_nodes[a].name, m_nodes[b].name); });
            child[p] = balance(kids, 0, kids.size(), prev, next);
        }
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            const Node& node = m_nodes[i];
            const size_t at = dirEntryOffset(static_cast<int>(i));
            // Names are cut at 31 characters so that a terminating zero still fits in the 64-byte
            // field.
            for (size_t c = 0; c < node.name.size() && c < 31; ++c)
                putU16(at + 2 * c, static_cast<uint16_t>(node.name[c]));
            // The length is in bytes and counts the terminator: "Item" gives (4 + 1) * 2 = 10.
            putU16(at + 64, static_cast<uint16_t>((std::min<size_t>(node.name.size(), 31) + 1) * 2));
            out[at + 66] = node.type;
            out[at + 67] = 1;
            putU32(at + 68, prev[i]);
            putU32(at + 72, next[i]);
            putU32(at + 76, node.type == 2 ? kFree : child[i]);
            if (i == 0) {
                // The root entry's start and size describe the mini stream container, not data of
                // its own.
                putU32(at + 116, firstContainerSector);
                putU32(at + 120, miniBlocks * kMiniSize);
            } else if (node.type == 2) {
                putU32(at + 116, starts[i]);
                putU32(at + 120, static_cast<uint32_t>(node.data.size()));
            }
        }
        // Unused entries at the end of the directory get empty links, since 0 would point at the
        // root. With 3 entries in a 512-byte sector, k takes the value 3 alone.
        for (uint32_t k = dirSectors * m_sector / 128; k-- > m_nodes.size();) {
            putU32(sectorOffset(firstDirSector) + k * 128 + 68, kFree);
            putU32(sectorOffset(firstDirSector) + k * 128 + 72, kFree);
            putU32(sectorOffset(firstDirSector) + k * 128 + 76, kFree);
        }

        // Header.
        const uint8_t magic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        std::memcpy(out.data(), magic, 8);
        putU16(0x18, 0x3E);
        putU16(0x1A, m_shift == 12 ? 4 : 3);
        putU16(0x1C, 0xFFFE);
        putU16(0x1E, m_shift);
        putU16(0x20, 6);
        // The directory sector count is written for 4096-byte sectors; version 3 requires 0 here.
        putU32(0x28, m_shift == 12 ? dirSectors : 0);
        putU32(0x2C, batSectors);
        putU32(0x30, firstDirSector);
        putU32(0x38, kThreshold);
        putU32(0x3C, firstSbatSector);
        putU32(0x40, sbatSectors);
        // No further list of BAT sectors is written, so their numbers must fit the 109 header
        // slots: up to 109 * 128 = 13952 sectors at 512 bytes each.
        putU32(0x44, kEnd);
        putU32(0x48, 0);
        for (uint32_t k = 0; k < 109; ++k)
            putU32(0x4C + k * 4, k < batSectors ? k : kFree);
        for (size_t s = 0; s < fat.size(); ++s)
            putU32(fatOffset(static_cast<uint32_t>(s)), fat[s]);
        // The buffer is local to this call, so the pointer must not outlive it.
        m_bytes = nullptr;
        return out;
    }

    // Where things lie in the built file.
    size_t sectorOffset(uint32_t sector) const { return static_cast<size_t>(sector + 1) * m_sector; }
    // Relies on the BAT filling sectors 0 onwards. With 512-byte sectors, entry 130 is slot 2 of
    // sector 1, at 1024 + 8 = 1032.
    size_t fatOffset(uint32_t sector) const
    {
        const uint32_t perSector = m_sector / 4;
        return sectorOffset(sector / perSector) + (sector % perSector) * 4;
    }
    size_t dirEntryOffset(int index) const { return sectorOffset(firstDirSector) + static_cast<size_t>(index) * 128; }
    // With 512-byte sectors, 8 blocks share a sector, so block 11 lies 192 bytes into the
    // container's second sector.
    size_t miniOffset(uint32_t block) const
    {
        const uint32_t perSector = m_sector / kMiniSize;
        return sectorOffset(firstContainerSector + block / perSector) + (block % perSector) * kMiniSize;
    }

    // Bound-checked: a test that patches past the end throws instead of writing there.
    static void patchU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
    {
        // Lowest byte first, the order compound files use.
        for (size_t i = 0; i < 4; ++i)
            bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
    }

    // Set by build(). The other two stay kEnd when there are no small streams.
    uint32_t firstDirSector = 0;
    uint32_t firstSbatSector = kEnd;
    uint32_t firstContainerSector = kEnd;

private:
    struct Node {
        std::wstring name;
        uint8_t type;
        std::vector<uint8_t> data;
        int parent;
    };

    // Rounds up: 700 bytes in blocks of 64 give 11, and 0 bytes give 0.
    static uint32_t blocksFor(size_t bytes, uint32_t block)
    {
        return static_cast<uint32_t>((bytes + block - 1) / block);
    }

    // Shorter names first, then by upper-case characters.
    static bool less(const std::wstring& a, const std::wstring& b)
    {
        // Length decides before spelling, so "Z" sorts ahead of "AB".
        if (a.size() != b.size())
            return a.size() < b.size();
        for (size_t i = 0; i < a.size(); ++i) {
            const wint_t x = std::towupper(static_cast<wint_t>(a[i]));
            const wint_t y = std::towupper(static_cast<wint_t>(b[i]));
            if (x != y)
                return x < y;
        }
        return false;
    }

    // Makes the middle of the half-open range the subtree's root and recurses on both sides. Three
    // children give the second as root with the others beside it; an empty range gives kFree.
    static uint32_t balance(const std::vector<uint32_t>& kids, size_t from, size_t to, std::vector<uint32_t>& prev,
                            std::vector<uint32_t>& next)
    {
        if (from >= to)
            return kFree;
        const size_t mid = from + (to - from) / 2;
        prev[kids[mid]] = balance(kids, from, mid, prev, next);
        next[kids[mid]] = balance(kids, mid + 1, to, prev, next);
        return kids[mid];
    }

    void putU16(size_t at, uint16_t value)
    {
        m_bytes->at(at) = static_cast<uint8_t>(value);
        m_bytes->at(at + 1) = static_cast<uint8_t>(value >> 8);
    }
    void putU32(size_t at, uint32_t value) { patchU32(*m_bytes, at, value); }

    uint16_t m_shift;
    uint32_t m_sector;
    bool m_interleave = false;
    std::vector<Node> m_nodes;
    // Points at the output while build() runs and is null otherwise.
    std::vector<uint8_t>* m_bytes = nullptr;
};
