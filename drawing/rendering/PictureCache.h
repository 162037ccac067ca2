// The decoded, normalised pictures of binary data items, kept per data id so that a
// picture is decoded once and not on every paint. A kept picture answers only while its
// file is the one it was read from (same path, device, inode, size, and modification and
// change times) and only for a size it shows at without loss (it was shrunk no more than
// asked). A file rewritten in place with the same size within one tick of the file
// system's clock goes unnoticed: whoever replaces the data of an id lets go of its
// picture (Forget).
// The pixels held together stay within a budget; the pictures used longest ago go first.
// Like the rest of the drawing library it is used from the main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "drawing/rendering/Image.h"
#include "drawing/type/Size.h"

namespace Present::Rendering {

class PictureCache {
public:
    // Where a picture was read from.
    struct Source {
        std::wstring path;
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t modifiedNs = 0;
        int64_t changedNs = 0;

        bool operator==(const Source&) const = default;
        // The file at path as it is now; none when it cannot be examined.
        static std::optional<Source> Of(const std::wstring& path);
    };

    // As many bytes of pixels as one picture at the graphics size caps.
    static constexpr size_t kDefaultBudget = size_t(kMaxGraphicsPixels) * 4;

    explicit PictureCache(size_t budget = kDefaultBudget) : m_budget(budget) {}

    // A new bitmap sharing the kept pixels of the id, when they were read from the same
    // source and shrunk no more than showing them at the size shown (in device pixels)
    // allows; without a size shown, only pixels at full size answer. Null otherwise.
    std::unique_ptr<Image> Find(uint32_t id, const Source& source, const Type::Size* shown);
    // Keeps the picture of the id, shrunk by reduction, in place of what the id held.
    // A picture larger than the whole budget is not kept.
    void Keep(uint32_t id, const Source& source, int reduction, const Image& image);
    // Lets go of the id's picture: its data item is gone or names another file.
    void Forget(uint32_t id);

    size_t HeldBytes() const { return m_held; }

private:
    struct Entry {
        uint32_t id = 0;
        Source source;
        int reduction = 1;
        CGraphicsImage native;
        int64_t width = 0;
        int64_t height = 0;
        float horizontalDpi = 0;
        float verticalDpi = 0;
        size_t bytes = 0;
    };
    using Entries = std::list<Entry>;

    void Erase(Entries::iterator entry);

    // Most recently used first.
    Entries m_entries;
    std::unordered_map<uint32_t, Entries::iterator> m_index;
    size_t m_budget;
    size_t m_held = 0;
};

}  // namespace Present::Rendering
