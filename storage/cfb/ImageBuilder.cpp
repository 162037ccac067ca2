/*
 * Builds the file image in passes: it renumbers the live entries, counts sectors until the BAT
 * covers them all, then fills in chains, stream bytes, directory and header. The placed list
 * carries each entry's links, size and start from pass to pass; a position in it is the entry's
 * index in the new file. Sector positions are settled before the image is allocated, so each part
 * is written straight to its place. The source tree is only read.
 */
#include "storage/cfb/ImageBuilder.h"

#include <algorithm>
#include <cstring>

#include "storage/cfb/HeaderT.h"
#include "storage/cfb/PoleByteAccess.h"

namespace POLE {

namespace {

constexpr uint64_t kSectorShift = 9;
constexpr uint64_t kSector = uint64_t{1} << kSectorShift;
constexpr uint64_t kSmallShift = 6;
constexpr uint64_t kSmall = uint64_t{1} << kSmallShift;
constexpr uint64_t kThreshold = 4096;
// Each BAT or SBAT entry takes 4 bytes, so a sector holds 128.
constexpr uint64_t kPerSector = kSector / 4;
// A DIFAT sector lists this many BAT sectors, then the next DIFAT sector.
constexpr uint64_t kPerDifatSector = kPerSector - 1;
// These values share the 32-bit range with sector numbers, so real numbers must stay below the
// smallest of them, kDifatMark.
constexpr uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr uint32_t kFree = 0xFFFFFFFFu;
constexpr uint32_t kBatMark = 0xFFFFFFFDu;
constexpr uint32_t kDifatMark = 0xFFFFFFFCu;

// Rounds up: 65 bytes need 2 blocks of 64, and 0 bytes need none.
uint64_t BlocksFor(uint64_t bytes, uint64_t block)
{
    return (bytes + block - 1) / block;
}

// An entry of the new directory: where it came from, its new links and where its bytes
// go.
struct Placed {
    // The source is an index in the old tree, whereas prev, next and child are positions in the
    // new directory.
    uint64_t source = 0;
    uint64_t size = 0;
    uint64_t start = kEndOfChain;
    uint64_t prev = kNone;
    uint64_t next = kNone;
    uint64_t child = kNone;
};

// The header takes one sector's room in front, so sector 0 begins at byte 512. The bytes start as
// zero, and padding and unset fields rely on that.
class Image {
public:
    explicit Image(uint64_t sectors) : m_bytes((sectors + 1) * kSector, 0) {}

    unsigned char* sector(uint64_t index) { return m_bytes.data() + (index + 1) * kSector; }
    unsigned char* header() { return m_bytes.data(); }
    // Moves the bytes out, so it has to be the last use of the image.
    std::vector<unsigned char> take() { return std::move(m_bytes); }

private:
    std::vector<unsigned char> m_bytes;
};

}  // namespace

std::vector<unsigned char> build_image(DirTreeT<void>& tree,
                                       const std::map<uint64_t, std::vector<unsigned char>>& contents)
{
    // The live entries, breadth first from the root, each storage's children in name
    // order; an entry met twice is not placed again.
    std::vector<Placed> placed(1);
    std::vector<bool> seen(tree.entryCount(), false);
    // The root is position 0 in the old and the new numbering, and the tree must contain it.
    seen[0] = true;
    // The list grows while it is walked, which makes the order breadth first. Elements are reached
    // by index because push_back may move them.
    for (size_t i = 0; i < placed.size(); ++i) {
        const std::vector<uint64_t> kids = tree.sorted_children(placed[i].source);
        std::vector<uint64_t> run;
        for (uint64_t kid : kids) {
            if (seen[kid])
                continue;
            seen[kid] = true;
            // The size before the push is the position the entry is about to get.
            run.push_back(placed.size());
            Placed entry;
            entry.source = kid;
            // Storages keep size 0, so the later passes over stream bytes skip them.
            if (tree.entry(kid)->type() == DirEntryT<void>::kStream) {
                const auto found = contents.find(kid);
                entry.size = found != contents.end() ? found->second.size() : 0;
                if (entry.size > 0xFFFFFFFFu)
                    return {};
            }
            placed.push_back(entry);
        }
        // With children at positions 1, 2 and 3, position 2 becomes the child link, with prev 1
        // and next 3.
        placed[i].child = BalanceSiblings(run, 0, run.size(), [&placed](uint64_t top, uint64_t prev, uint64_t next) {
            placed[top].prev = prev;
            placed[top].next = next;
        });
    }

    // Sectors: BAT, directory, SBAT, small-block container, big streams, DIFAT. The
    // reader wants a container and an SBAT, so each has a sector even when empty.
    uint64_t smallBlocks = 0;
    uint64_t bigSectors = 0;
    // Starts after the root, whose size is that of the container and is set later. A stream of
    // 4095 bytes counts 64 small blocks, one of 4096 bytes 8 full sectors.
    for (size_t i = 1; i < placed.size(); ++i) {
        if (placed[i].size == 0)
            continue;
        if (placed[i].size < kThreshold)
            smallBlocks += BlocksFor(placed[i].size, kSmall);
        else
            bigSectors += BlocksFor(placed[i].size, kSector);
    }
    const uint64_t dirSectors = BlocksFor(placed.size() * DirEntryT<void>::kRecordSize, kSector);
    const uint64_t sbatSectors = std::max<uint64_t>(1, BlocksFor(smallBlocks * 4, kSector));
    const uint64_t containerSectors = std::max<uint64_t>(1, BlocksFor(smallBlocks * kSmall, kSector));
    const uint64_t others = dirSectors + sbatSectors + containerSectors + bigSectors;
    uint64_t batSectors = 1;
    uint64_t difatSectors = 0;
    // The BAT must also describe its own sectors and the DIFAT, which grow with it, so its size is
    // found by trying. With 127 other sectors one BAT sector is enough (128 entries for 128
    // sectors); with 128 others two are needed.
    for (;;) {
        // Up to 109 BAT sectors need no DIFAT, 110 to 236 need one DIFAT sector and 237 need two.
        difatSectors = batSectors > HeaderT<void>::kHeaderBatCount
                           ? BlocksFor(batSectors - HeaderT<void>::kHeaderBatCount, kPerDifatSector)
                           : 0;
        if (batSectors * kPerSector >= batSectors + others + difatSectors)
            break;
        ++batSectors;
    }
    const uint64_t total = batSectors + others + difatSectors;
    // A larger file would have sector numbers that collide with the markers.
    if (total >= kDifatMark)
        return {};
    const uint64_t dirStart = batSectors;
    const uint64_t sbatStart = dirStart + dirSectors;
    const uint64_t containerStart = sbatStart + sbatSectors;
    uint64_t nextBig = containerStart + containerSectors;
    const uint64_t difatStart = total - difatSectors;

    Image image(total);
    // Entries past the last sector of the file keep the free marker.
    std::vector<uint32_t> bat(batSectors * kPerSector, kFree);
    // Links consecutive sectors: first 5 and count 3 give 5 to 6, 6 to 7, and 7 the end mark. A
    // count of 0 writes nothing.
    const auto chainRun = [&bat](uint64_t first, uint64_t count) {
        for (uint64_t k = 0; k < count; ++k)
            bat[first + k] = k + 1 < count ? static_cast<uint32_t>(first + k + 1) : kEndOfChain;
    };
    // BAT and DIFAT sectors carry their own marks instead of chains.
    for (uint64_t s = 0; s < batSectors; ++s)
        bat[s] = kBatMark;
    for (uint64_t s = difatStart; s < total; ++s)
        bat[s] = kDifatMark;
    chainRun(dirStart, dirSectors);
    chainRun(sbatStart, sbatSectors);
    chainRun(containerStart, containerSectors);

    // Stream bytes: small streams block after block in the container, big ones in runs
    // of sectors.
    std::vector<uint32_t> sbat(sbatSectors * kPerSector, kFree);
    uint64_t nextSmall = 0;
    for (size_t i = 1; i < placed.size(); ++i) {
        Placed& entry = placed[i];
        if (entry.size == 0)
            continue;
        // A size above 0 was taken from contents, so the key is known to be there.
        const unsigned char* bytes = contents.at(entry.source).data();
        if (entry.size < kThreshold) {
            const uint64_t count = BlocksFor(entry.size, kSmall);
            entry.start = nextSmall;
            for (uint64_t k = 0; k < count; ++k) {
                const uint64_t block = nextSmall + k;
                sbat[block] = k + 1 < count ? static_cast<uint32_t>(block + 1) : kEndOfChain;
                // The last block may be partly filled: 100 bytes are copied as 64 and 36, and the
                // rest stays zero.
                const uint64_t piece = std::min(kSmall, entry.size - k * kSmall);
                // Eight small blocks fit a sector, so none crosses a boundary. Block 9 starts at
                // byte 576, which is offset 64 in the container's second sector.
                std::memcpy(image.sector(containerStart + block * kSmall / kSector) + block * kSmall % kSector,
                            bytes + k * kSmall, piece);
            }
            nextSmall += count;
        } else {
            const uint64_t count = BlocksFor(entry.size, kSector);
            entry.start = nextBig;
            chainRun(nextBig, count);
            // One copy is enough because the stream's sectors lie next to each other in the image.
            std::memcpy(image.sector(nextBig), bytes, entry.size);
            nextBig += count;
        }
    }
    for (size_t k = 0; k < sbat.size(); ++k)
        writeU32(image.sector(sbatStart + k / kPerSector) + k % kPerSector * 4, sbat[k]);

    // Directory: unused slots keep no links.
    placed[0].start = containerStart;
    // The root entry describes the container, and its size counts whole small blocks, not stream
    // bytes.
    placed[0].size = smallBlocks * kSmall;
    for (uint64_t slot = 0; slot < dirSectors * kSector / DirEntryT<void>::kRecordSize; ++slot) {
        unsigned char* record = image.sector(dirStart + slot * DirEntryT<void>::kRecordSize / kSector) +
                                slot * DirEntryT<void>::kRecordSize % kSector;
        // Five entries take two sectors and so eight slots, leaving three unused. A zero link
        // would name entry 0, so the marker is written explicitly.
        if (slot >= placed.size()) {
            writeU32(record + 68, kFree);
            writeU32(record + 72, kFree);
            writeU32(record + 76, kFree);
            continue;
        }
        const Placed& entry = placed[slot];
        const DirEntryT<void>* source = tree.entry(entry.source);
        DirEntryT<void> written;
        // Slot 0 is written as the root whatever type its source has, and it keeps the container's
        // start even at size 0. Other entries without bytes get the end mark as start.
        written.set(source->name(), slot == 0 ? DirEntryT<void>::kRoot : source->type(), entry.size,
                    entry.size == 0 && slot != 0 ? kEndOfChain : entry.start, entry.prev, entry.next, entry.child, slot,
                    0);
        written.saveRecord(record);
    }

    // BAT and DIFAT: the header lists the first 109 BAT sectors, the DIFAT the rest.
    for (size_t k = 0; k < bat.size(); ++k)
        writeU32(image.sector(k / kPerSector) + k % kPerSector * 4, bat[k]);
    // BAT sectors are numbered from 0, so a listing's place is also its sector number: the first
    // DIFAT slot lists sector 109. Slots beyond the last BAT sector are marked free.
    for (uint64_t k = 0; k < difatSectors * kPerDifatSector; ++k) {
        const uint64_t listed = HeaderT<void>::kHeaderBatCount + k;
        unsigned char* sector = image.sector(difatStart + k / kPerDifatSector);
        writeU32(sector + k % kPerDifatSector * 4, listed < batSectors ? static_cast<uint32_t>(listed) : kFree);
        // After its 127 listings, each sector's last field names the next DIFAT sector or ends the
        // chain.
        if (k % kPerDifatSector == kPerDifatSector - 1) {
            const uint64_t following = difatStart + k / kPerDifatSector + 1;
            writeU32(sector + kPerDifatSector * 4, following < total ? static_cast<uint32_t>(following) : kEndOfChain);
        }
    }

    unsigned char* header = image.header();
    std::memcpy(header, HeaderT<void>::pole_magic, sizeof HeaderT<void>::pole_magic);
    writeU16(header + 0x18, 0x3E);
    writeU16(header + 0x1A, 3);
    writeU16(header + 0x1C, 0xFFFE);
    writeU16(header + 0x1E, static_cast<uint16_t>(kSectorShift));
    writeU16(header + 0x20, static_cast<uint16_t>(kSmallShift));
    writeU32(header + 0x2C, static_cast<uint32_t>(batSectors));
    writeU32(header + 0x30, static_cast<uint32_t>(dirStart));
    writeU32(header + 0x38, static_cast<uint32_t>(kThreshold));
    writeU32(header + 0x3C, static_cast<uint32_t>(sbatStart));
    writeU32(header + 0x40, static_cast<uint32_t>(sbatSectors));
    writeU32(header + 0x44, difatSectors > 0 ? static_cast<uint32_t>(difatStart) : kEndOfChain);
    writeU32(header + 0x48, static_cast<uint32_t>(difatSectors));
    // As in the DIFAT, the place in the list is the sector number; with 3 BAT sectors the header
    // lists 0, 1 and 2 and marks the other 106 places free.
    for (uint64_t k = 0; k < HeaderT<void>::kHeaderBatCount; ++k)
        writeU32(header + 0x4C + k * 4, k < batSectors ? static_cast<uint32_t>(k) : kFree);
    return image.take();
}

}  // namespace POLE
