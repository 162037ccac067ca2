// What one import may make of its file. No topic may stand deeper than a saved map can
// hold and still open: the document reader refuses elements nested deeper than the XML
// cap, and the writer nests two elements a level, so a deeper map would save without
// complaint and never open again. And an import makes no more topics than its file has
// bytes over kBytesPerTopic: a compressed package or a deeply referenced text could
// otherwise make a small file build a map without end. A topic refused stops the
// import, which then fails with the reason.
#pragma once

#include <cstdint>

class CPlvNeuron;

// The error keys (in the "docgroups" table) of an import the limits stopped.
inline constexpr char PV_DOCGROUP_IDS_IMPORT_TOO_DEEP[] = "PV_DOCGROUP_IDS_IMPORT_TOO_DEEP";
inline constexpr char PV_DOCGROUP_IDS_IMPORT_TOO_MANY_TOPICS[] = "PV_DOCGROUP_IDS_IMPORT_TOO_MANY_TOPICS";

class CImportLimits {
public:
    // The deepest level a topic may have (the central topic's is 0, its children's 1).
    static const int kMaxTopicLevel;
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
    const char* m_refused = nullptr;
};
