// The fixture of the record tests: seeded record tables and a host with a fresh manager.
#pragma once

#include <gtest/gtest.h>

#include "params/sets/IKwzParameterSet.h"
#include "tests/drawing/records/support/PresentRecordDoubles.h"

// Seeds the record tables (they stay seeded for the program's other tests) and installs
// a host with a fresh manager for the test, putting the previous host back afterwards.
class RecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PresentInitRecordTables());
        host.manager = &binData;
        m_previous = PresentSetRecordHost(&host);
    }
    void TearDown() override { PresentSetRecordHost(m_previous); }

    TestRecordBinData binData;
    TestRecordHost host;
    TestRecordMapper mapper;

private:
    IPresentRecordHost* m_previous = nullptr;
};

// A parameter set of the id, released at the end of its scope.
struct TestParamSet {
    explicit TestParamSet(uint32_t id) : set(KwzCreateParameterSet(id)) {}
    ~TestParamSet() { set->Release(); }
    TestParamSet(const TestParamSet&) = delete;
    TestParamSet& operator=(const TestParamSet&) = delete;
    IKwzParameterSet* operator->() const { return set; }

    IKwzParameterSet* set;
};
