// The engine's list of paper sizes: one built-in paper, the entry that stands for a
// size of the user's choosing, then the user's own papers kept in the settings registry.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

// Characters of a paper name, with the terminator.
inline constexpr uint32_t KWZ_PAPER_NAME_SIZE = 256;

// One paper; lengths in engine units (1/7200 inch).
struct _tagKWZPAPERINFO {
    wchar_t name[KWZ_PAPER_NAME_SIZE];
    // 0 or 1; it only takes part in matching and in the stored form.
    uint8_t flag;
    int32_t height;
    int32_t width;
    int32_t margins[4];
};

class IPlvPaperList : public IUnknown {
public:
    // Rebuilds the list; answers whether the user papers could be read.
    virtual bool Reload() = 0;
    virtual int32_t GetPaperCount() = 0;
    // The number of built-in papers, which is also the index of the user-size entry.
    virtual int32_t GetBuiltInCount() = 0;
    // The index of the entry matching the record's size (within 14 units) and margins:
    // the first user paper equal in margins and flag, then the first user paper equal in
    // margins, then the first paper equal in size, else the user-size entry. The flag
    // argument is kept for callers; the record's own flag decides.
    virtual int32_t FindPaper(const _tagKWZPAPERINFO* paper, uint8_t flag) = 0;
    // The index of the first paper of exactly that name, or -1.
    virtual int32_t FindPaperByName(const wchar_t* name) = 0;
    // At most size (and at most 256) characters of the name, terminated only when it
    // fits; false for a bad index, no buffer or a size below 1.
    virtual bool GetPaperName(int32_t index, wchar_t* buffer, int32_t size) = 0;
    virtual bool GetPaperInfo(int32_t index, _tagKWZPAPERINFO* paper) = 0;
    // The entry itself, valid until the list changes; null for a bad index.
    virtual const _tagKWZPAPERINFO* GetPaperInfoPtr(int32_t index) = 0;
    // Writes the user papers to the registry; false when their count cannot be written.
    virtual bool SaveUserPapers() = 0;
    // Appends a user paper (in memory only); false without a record.
    virtual bool AddPaper(const _tagKWZPAPERINFO* paper) = 0;
    // Removes a user paper (in memory only); the first two entries are refused.
    virtual bool RemovePaper(int32_t index) = 0;
};
