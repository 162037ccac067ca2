// What one import may make of its file. No topic may stand deeper than a saved map can
// hold and still open (the map's own limit, PLV_MAX_TOPIC_LEVEL, with its message). And
// an import makes no more topics than its file has bytes over kBytesPerTopic: a
// compressed package or a deeply referenced text could otherwise make a small file build
// a map without end. A topic refused stops the import, which then fails with the reason.
#pragma once

#include <cstdint>

#include "engine/model/nerve/PlvTopicDepth.h"

class CPlvNeuron;

// The error key (in the "docgroups" table) of an import that would make too many topics.
inline constexpr char PV_DOCGROUP_IDS_IMPORT_TOO_MANY_TOPICS[] = "PV_DOCGROUP_IDS_IMPORT_TOO_MANY_TOPICS";

class CImportLimits {
public:
    // The deepest level a topic may have (the central topic's is 0, its children's 1).
    static constexpr int kMaxTopicLevel = PLV_MAX_TOPIC_LEVEL;
    // The file bytes each topic takes at the least.
    static constexpr uint64_t kBytesPerTopic = 4;
    // Topics any file may make, however small.
    static constexpr uint64_t kMinTopics = 1000;

    // Limits for a file of the size of the one at the path (none readable: the least),
    // each topic taking at least the bytes given.
    explicit CImportLimits(const wchar_t* path, uint64_t bytesPerTopic = kBytesPerTopic);
    CImportLimits(const CImportLimits&) = delete;
    CImportLimits& operator=(const CImportLimits&) = delete;

    // Counts a new topic below the parent (floating topics and callouts too); false, and
    // from then on for every topic, when it would stand too deep or be one too many.
    bool AllowTopicBelow(const CPlvNeuron* parent);
    // Whether a topic was refused; sets the reason as the last error when one was.
    bool Exceeded() const;

    uint64_t TopicBudget() const { return m_budget; }

private:
    uint64_t m_budget;
    uint64_t m_made = 0;
    // The table and key of the refusal's message; null while nothing was refused.
    const char* m_refusedTable = nullptr;
    const char* m_refused = nullptr;
};
