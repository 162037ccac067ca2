#include "engine/undo/look/CPlvUndoSnapshot.h"

#include <cstdlib>

#include "engine/undo/PlvThrowModeGuard.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"

namespace {

// Read-ahead of the archive, and the step by which a snapshot being written grows.
constexpr int32_t kArchiveBuffer = 10240;

}  // namespace

CPlvUndoSnapshot::~CPlvUndoSnapshot()
{
    Free();
}

void CPlvUndoSnapshot::Free()
{
    std::free(m_data);
    m_data = nullptr;
    m_size = 0;
}

bool CPlvUndoSnapshot::Write(const std::function<void(CKwzArchive&)>& write)
{
    Free();
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    {
        CKwzArchive archive(&file, kArchiveBuffer);
        PlvThrowModeGuard guard;
        try {
            write(archive);
            archive.Close();
        } catch (uint32_t) {
            return false;
        }
    }
    m_data = file.Detach(&m_size);
    if (m_data == nullptr)
        m_size = 0;
    return m_data != nullptr;
}

bool CPlvUndoSnapshot::Read(const std::function<void(CKwzArchive&)>& read)
{
    if (m_data == nullptr)
        return false;
    // The memory file reads the block in place and hands it back when detached.
    CKwzMemFile file(m_data, m_size);
    bool ok = true;
    {
        CKwzArchive archive(&file, kArchiveBuffer);
        PlvThrowModeGuard guard;
        try {
            read(archive);
        } catch (uint32_t) {
            ok = false;
        }
    }
    m_data = file.Detach(&m_size);
    if (m_data == nullptr)
        m_size = 0;
    return ok;
}
