// What the reader of one XMind topic collects for the boundaries and summaries it draws
// once its children are read: the attached children by their index, and the ranges.
#pragma once

#include <map>
#include <string>
#include <vector>

class CPlvNeuron;

struct XMindRangeInfo {
    // "(a,b)" over children a to b, or "master" (the topic itself).
    std::wstring range;
    // A boundary's title, or the summary topic's id.
    std::wstring text;
    std::wstring styleID;
};

struct XMindTopicContext {
    std::map<uint32_t, CPlvNeuron*> children;
    std::vector<XMindRangeInfo> boundaries;
    std::vector<XMindRangeInfo> summaries;
    // Summary topic id to its title and to its style id.
    std::map<std::wstring, std::wstring> summaryTitles;
    std::map<std::wstring, std::wstring> summaryStyles;
};
