/*
 * Derives a topic budget from the file's size and keeps the first refusal, which blocks every
 * later topic until Exceeded reports it.
 */
#include "filters/library/CImportLimits.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/shell/PlvLoadString.h"
#include "filters/library/PlvDocGroupTexts.h"
#include "foundation/KwzFile.h"

namespace {

uint64_t FileBytes(const wchar_t* path)
{
    struct stat status {};
    return path != nullptr && _IntWstat(path, &status) == 0 && status.st_size > 0 ? uint64_t(status.st_size) : 0;
}

}  // namespace

// At 4 bytes a topic, a file of 40,000 bytes may make 10,000 topics, while one of 400 bytes still
// gets 1,000. The inner maximum prevents a division by 0.
CImportLimits::CImportLimits(const wchar_t* path, uint64_t bytesPerTopic)
    : m_budget(std::max(FileBytes(path) / std::max<uint64_t>(bytesPerTopic, 1), kMinTopics))
{
}

bool CImportLimits::AllowTopicBelow(const CPlvNeuron* parent)
{
    if (m_refused != nullptr)
        return false;
    // With a budget of 1,000 the 1,000th topic passes, as m_made is then 999, and the next is
    // refused.
    if (m_made >= m_budget) {
        m_refusedTable = PLV_DOCGROUPS_TABLE;
        m_refused = PV_DOCGROUP_IDS_IMPORT_TOO_MANY_TOPICS;
        return false;
    }
    if (!PlvBranchFitsUnder(parent, 0)) {
        m_refusedTable = PLV_TOPIC_TOO_DEEP_TABLE;
        m_refused = PLV_TOPIC_TOO_DEEP_KEY;
        return false;
    }
    ++m_made;
    return true;
}

bool CImportLimits::Exceeded() const
{
    if (m_refused != nullptr)
        PlvSetErrorMesgID(m_refusedTable, m_refused);
    return m_refused != nullptr;
}
