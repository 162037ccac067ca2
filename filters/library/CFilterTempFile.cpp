/*
 * Keeps m_path filled just while a file is owned, which tells Remove and HandOver whether there is
 * one.
 */
#include "filters/library/CFilterTempFile.h"

#include "engine/book/IPlvBinDataManager.h"
#include "engine/files/CPlvxDocumentFile.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPathVar.h"

bool CFilterTempFile::Make(const wchar_t* extension)
{
    // Goes first, as overwriting m_path would leave the old file without an owner.
    Remove();
    wchar_t path[KWZ_EXPANDED_PATH_SIZE] = {};
    if (_IntGetTempFileName(PLVX_TEMP_PARTS, L"FLT", 0, extension != nullptr ? extension : L"tmp", path) == 0)
        return false;
    m_path = path;
    return true;
}

void CFilterTempFile::Remove()
{
    if (!m_path.empty())
        _IntDeleteFile(m_path.c_str());
    m_path.clear();
}

uint32_t CFilterTempFile::HandOver(IPlvBinDataManager& data)
{
    const uint32_t id = m_path.empty() ? 0 : data.AddTakenFile(m_path.c_str(), 0);
    // Clears the path without deleting: the book's data has the file now, and the destructor would
    // otherwise remove it.
    if (id != 0)
        m_path.clear();
    return id;
}
