// An editing controller that keeps the text typed into it as a list of paragraphs, and
// the child controllers it makes, which log how they empty the caret topic's text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "tests/engine/support/PlvEngineDoubles.h"

class TextInputRange : public TestRange {
public:
    CPlvNeuron* neuron = nullptr;
    std::string* log = nullptr;
    CPlvNeuron* _GetNeuron() override { return neuron; }
    bool _MoveTextCaret(uint32_t flags, uint32_t id) override
    {
        if (log != nullptr)
            *log += "M" + std::to_string(flags) + ":" + std::to_string(id) + " ";
        return true;
    }
};

class TextInputMarker : public TestMarker {
public:
    // The topic text: one paragraph to begin with, as an emptied text box holds.
    std::vector<std::wstring> paragraphs{L""};
    // The calls of the child controllers, in order.
    std::string log;
    // The number of edits that succeed before every further one fails; -1 none fails.
    int editsLeft = -1;
    bool makesChild = true;
    bool deletable = true;

    TextInputMarker()
    {
        range = &m_range;
        m_range.log = &log;
    }
    void SetCaretTopic(CPlvNeuron* topic) { m_range.neuron = topic; }

    bool _InputText(bool test, const wchar_t* text, int64_t length) override
    {
        if (test || !Edit())
            return test;
        paragraphs.back().append(text, static_cast<size_t>(length));
        return true;
    }
    bool _InsertCtrl(bool test, uint32_t id, IKwzParameterSet*) override
    {
        if (test || !Edit())
            return test;
        paragraphs.back().push_back(static_cast<wchar_t>(id));
        return true;
    }
    bool _InsertBreak(bool test, uint32_t, IKwzParameterSet*) override
    {
        if (test || !Edit())
            return test;
        paragraphs.emplace_back();
        return true;
    }
    IPlvMarker* _CreateChildMarker() override
    {
        log += "C ";
        return makesChild ? new Child(*this) : nullptr;
    }

private:
    bool Edit()
    {
        if (editsLeft == 0)
            return false;
        if (editsLeft > 0)
            --editsLeft;
        return true;
    }

    // Logs what it is asked and, on the deletion, empties its parent's text.
    class Child : public TestMarker {
    public:
        explicit Child(TextInputMarker& parent) : m_parent(parent)
        {
            range = &m_childRange;
            m_childRange.log = &parent.log;
        }
        uint64_t Release() override
        {
            m_parent.log += "R";
            delete this;
            return 0;
        }
        bool _MoveToList(bool test, CPlvCtrl* ctrl, int32_t index) override
        {
            m_parent.log += std::string(test ? "l" : "L") + (ctrl != nullptr ? "+" : "-") + std::to_string(index) + " ";
            return true;
        }
        bool _DeleteInText(bool test, bool backward) override
        {
            m_parent.log += std::string(test ? "d" : "D") + (backward ? "b " : " ");
            if (!test)
                m_parent.paragraphs.assign(1, L"");
            return !test || m_parent.deletable;
        }

    private:
        TextInputMarker& m_parent;
        TextInputRange m_childRange;
    };

    TextInputRange m_range;
};
