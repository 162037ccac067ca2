#include "filters/library/CImportLimits.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/PlvLoadString.h"
#include "filters/library/PlvDocGroupTexts.h"
#include "foundation/KwzFile.h"
#include "storage/xml/TiXmlExPrepare.h"

namespace {

// Each level of topics nests a topic element and a branch element in a sheet's part;
// beside them the part nests this many: those around the central topic's branch and
// those inside the deepest topic's own element (its items and their text).
constexpr int kSheetPartElements = 10;

uint64_t FileBytes(const wchar_t* path)
{
    struct stat status {};
    return path != nullptr && _IntWstat(path, &status) == 0 && status.st_size > 0 ? uint64_t(status.st_size) : 0;
}

}  // namespace

const int CImportLimits::kMaxTopicLevel = (TIXMLEX_MAX_DEPTH - kSheetPartElements) / 2;

CImportLimits::CImportLimits(const wchar_t* path, uint64_t bytesPerTopic)
    : m_budget(std::max(FileBytes(path) / std::max<uint64_t>(bytesPerTopic, 1), kMinTopics))
{
}

bool CImportLimits::AllowTopicBelow(const CPlvNeuron* parent)
{
    if (m_refused != nullptr)
        return false;
    if (m_made >= m_budget) {
        m_refused = PV_DOCGROUP_IDS_IMPORT_TOO_MANY_TOPICS;
        return false;
    }
    // The new topic's level: the parent and each of its ancestors above it.
    int level = 0;
    for (const CPlvNeuron* up = parent; up != nullptr && level <= kMaxTopicLevel; up = up->_GetParentNeuron())
        ++level;
    if (level > kMaxTopicLevel) {
        m_refused = PV_DOCGROUP_IDS_IMPORT_TOO_DEEP;
        return false;
    }
    ++m_made;
    return true;
}

bool CImportLimits::Exceeded() const
{
    if (m_refused != nullptr)
        PlvSetErrorMesgID(PLV_DOCGROUPS_TABLE, m_refused);
    return m_refused != nullptr;
}
