// Lays a whole compound file out from a directory and the bytes of its streams: the
// form every storage being written takes when it is committed. Version 3 layout
// (512-byte sectors, 64-byte small blocks, streams below 4096 bytes in the small-block
// container), each storage's children a balanced tree of siblings in name order.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "storage/cfb/DirTreeT.h"

namespace POLE {

// The file of every entry reached from the root through its storages; a stream's bytes
// are contents[entry index] (none there: an empty stream). Empty when a stream is too
// large for the format.
std::vector<unsigned char> build_image(DirTreeT<void>& tree,
                                       const std::map<uint64_t, std::vector<unsigned char>>& contents);

}  // namespace POLE
