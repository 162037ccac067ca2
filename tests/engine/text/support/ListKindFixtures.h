// Helpers for the list-kind tests: a formatter that records what it was asked and lays
// nothing out, and memory archives for snapshots and records.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/format/PlvListFormatting.h"
#include "engine/text/list/CPlvUserPgnCtx.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"

// Installs itself as the formatter for its lifetime; records every request and the
// paper its context gives, and answers `answer`.
class RecordingFormatter {
public:
    struct Call {
        uint32_t mode;
        int32_t first;
        int32_t width;
        int32_t height;
        int32_t margins[4];
        int32_t limit;
        bool fixed;
    };

    RecordingFormatter() : m_installed(&Format) { s_current = this; }
    ~RecordingFormatter() { s_current = nullptr; }

    std::vector<Call> calls;
    int32_t answer = 2;
    // When set, the formatter leaves the list laid out with this page state.
    bool clearInvalidPage = true;

private:
    static int32_t Format(CPlvList* list, uint32_t mode, int32_t first, CPlvUserPgnCtx* ctx, void*)
    {
        Call call{mode, first, 0, 0, {}, ctx->_GetUserValue(), ctx->_IsFixedLayout()};
        ctx->_GetPaperInfo(first, &call.width, &call.height, call.margins);
        s_current->calls.push_back(call);
        // Like the real formatter, it leaves a descriptor for every page it reached.
        const uint32_t pages = first < 0 ? 1u : static_cast<uint32_t>(first) + 1;
        if (list->_GetColDesCount() < pages)
            list->_SetColDesCount(pages);
        list->_SetUpdateFlags(0);
        list->_SetInvalidPage(!s_current->clearInvalidPage);
        return s_current->answer;
    }

    static inline RecordingFormatter* s_current = nullptr;
    PlvListFormatter::Scoped m_installed;
};

// Writes through an archive (a plain one or a record block) and reads the bytes back
// through another of the same kind.
class MemArchive {
public:
    template <class Archive = CKwzArchive, class Fill>
    void Write(Fill fill)
    {
        CKwzMemFile file;
        file.Create(KWZ_ACCESS_WRITE);
        Archive archive;
        archive.Attach(&file, 64);
        fill(archive);
        archive.Close();
        m_bytes.assign(file.GetData(), file.GetData() + file.GetLength());
    }
    template <class Archive = CKwzArchive, class Body>
    void Read(Body read)
    {
        void* block = std::malloc(m_bytes.size() + 1);
        std::memcpy(block, m_bytes.data(), m_bytes.size());
        CKwzMemFile file(block, static_cast<uint32_t>(m_bytes.size()));
        Archive archive;
        archive.Attach(&file, 64);
        read(archive);
        archive.Close();
    }
    size_t Size() const { return m_bytes.size(); }

private:
    std::vector<uint8_t> m_bytes;
};
