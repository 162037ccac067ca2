// Maps in the ".mm" format for the import benchmarks, from a fixed seed: four to eight
// topics below the centre and three to eight below the others, a topic below the centre a
// leaf one time in four, at most seven levels below the centre, one to six words a text,
// every node with "ID", "TEXT", "CREATED" and "MODIFIED", the first level alternating
// right and left, an XHTML note on about 3 % of the topics, one or two icons on about
// 4 %, an arrow link on about 0.5 %, nothing folded. With richText every text is XHTML
// instead of "TEXT".
#pragma once

#include <random>
#include <string>
#include <vector>

class FreemindMapGenerator {
public:
    FreemindMapGenerator(int topics, bool richText) : m_richText(richText) { _Grow(topics); }

    // The whole map file.
    std::string Text() const
    {
        std::string out = "<map version=\"1.0.1\">\n";
        _Write(0, out);
        return out + "</map>\n";
    }
    // The depth of each topic in reading order, for the reference that inserts them.
    std::vector<int> Depths() const
    {
        std::vector<int> depths;
        _Depths(0, 0, depths);
        return depths;
    }

private:
    struct Node {
        int depth = 0;
        std::vector<int> children;
    };

    void _Grow(int topics)
    {
        std::mt19937 random(1234);
        m_nodes.push_back({});
        for (size_t next = 0; next < m_nodes.size() && static_cast<int>(m_nodes.size()) < topics; ++next) {
            const int depth = m_nodes[next].depth;
            if (depth >= 7 || (depth > 0 && std::uniform_int_distribution<int>(0, 3)(random) == 0))
                continue;
            const int count = std::uniform_int_distribution<int>(depth == 0 ? 4 : 3, 8)(random);
            for (int i = 0; i < count && static_cast<int>(m_nodes.size()) < topics; ++i) {
                m_nodes[next].children.push_back(static_cast<int>(m_nodes.size()));
                m_nodes.push_back({depth + 1, {}});
            }
        }
    }

    std::string _Words(int index) const
    {
        std::mt19937 random(static_cast<uint32_t>(index) * 2654435761u);
        const int words = std::uniform_int_distribution<int>(1, 6)(random);
        std::string text;
        for (int w = 0; w < words; ++w)
            text += (w > 0 ? " word" : "word") + std::to_string(std::uniform_int_distribution<int>(0, 999)(random));
        return text;
    }

    void _Write(int index, std::string& out) const
    {
        std::mt19937 random(static_cast<uint32_t>(index) * 40503u + 17u);
        const Node& node = m_nodes[static_cast<size_t>(index)];
        out += "<node ID=\"ID_" + std::to_string(index) + "\" CREATED=\"1700000000000\" MODIFIED=\"1700000000000\"";
        if (node.depth == 1)
            out += index % 2 == 0 ? " POSITION=\"left\"" : " POSITION=\"right\"";
        const std::string words = _Words(index);
        if (m_richText)
            out +=
                ">\n<richcontent TYPE=\"NODE\"><html><head/><body><p>" + words + "</p></body></html></richcontent>\n";
        else
            out += " TEXT=\"" + words + "\">\n";
        const int roll = std::uniform_int_distribution<int>(0, 999)(random);
        if (roll < 30)
            out += "<richcontent TYPE=\"NOTE\"><html><head/><body><p>A note on " + words +
                   "</p></body></html>"
                   "</richcontent>\n";
        if (roll >= 30 && roll < 70)
            out += roll % 2 == 0 ? "<icon BUILTIN=\"flag\"/>\n"
                                 : "<icon BUILTIN=\"full-1\"/><icon BUILTIN=\"ksmiletris\"/>\n";
        if (roll >= 70 && roll < 75)
            out += "<arrowlink DESTINATION=\"ID_" + std::to_string((index * 7 + 3) % m_nodes.size()) +
                   "\" ENDARROW=\"Default\"/>\n";
        for (const int child : node.children)
            _Write(child, out);
        out += "</node>\n";
    }

    void _Depths(int index, int depth, std::vector<int>& depths) const
    {
        depths.push_back(depth);
        for (const int child : m_nodes[static_cast<size_t>(index)].children)
            _Depths(child, depth + 1, depths);
    }

    bool m_richText;
    std::vector<Node> m_nodes;
};
