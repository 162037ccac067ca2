// A command whose hooks answer what a test tells them and record what was called.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/CKwzComPtr.h"
#include "params/axon/CKwzAxon.h"
#include "params/sets/CKwzParameterSet.h"

// Item that OnInitialize writes into the command's set.
inline constexpr uint32_t kFilledItem = 0x101;

class TestAxon : public CKwzAxon {
public:
    uint32_t setId = 0;
    bool initAnswer = true;
    int32_t askAnswer = 1;
    bool executeAnswer = true;
    bool throwOnExecute = false;
    std::vector<std::string> calls;
    // The set the execute hook got (null when it got none), kept with a reference of
    // its own so a test can tell whether the runner released its reference.
    CKwzComPtr<IKwzParameterSet> executedWith;
    int32_t executedValue = 0;

protected:
    bool OnBind() override
    {
        calls.push_back("bind");
        return true;
    }
    void OnFinish() override { calls.push_back("finish"); }
    bool OnInitialize(CKwzParameterSet& set) override
    {
        calls.push_back("init");
        set.SetInt(kFilledItem, 4, 7);
        return initAnswer;
    }
    int32_t OnAsk(CKwzParameterSet&) override
    {
        calls.push_back("ask");
        return askAnswer;
    }
    bool OnExecute(CKwzParameterSet& set) override
    {
        calls.push_back("execute");
        executedWith.Attach(set.GetInterface(), true);
        executedValue = set.IsEmpty() ? 0 : set.GetInt(kFilledItem);
        if (throwOnExecute)
            throw std::runtime_error("hook failed");
        return executeAnswer;
    }
    uint32_t OnGetSetID() override { return setId; }
};

// The references held on the object: adds one and takes it back.
template <class I>
uint64_t RefCount(I* object)
{
    const uint64_t count = object->AddRef() - 1;
    object->Release();
    return count;
}
