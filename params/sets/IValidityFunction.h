// Validators of parameter values: one check per value type and a few properties that
// describe the check.
#pragma once

#include <cstdint>

class IValidityFunction {
public:
    virtual int32_t GetFlags() = 0;
    virtual int32_t GetIntParam1() = 0;
    virtual int32_t GetIntParam2() = 0;
    virtual int32_t GetIntParam3() = 0;
    virtual int32_t GetIntParam4() = 0;
    virtual double GetFloatParam1() = 0;
    virtual double GetFloatParam2() = 0;
    virtual bool CheckInt(int32_t value) = 0;
    virtual bool CheckUInt(uint32_t value) = 0;
    virtual bool CheckInt64(int64_t value) = 0;
    virtual bool CheckUInt64(uint64_t value) = 0;
    // Text or binary data.
    virtual bool CheckPointer(const void* value) = 0;
    virtual bool CheckFloat(float value) = 0;
    virtual bool CheckDouble(double value) = 0;

protected:
    // Validators are never deleted through this interface; virtual so that no derived
    // validator has a destructor that skips its own part.
    virtual ~IValidityFunction() = default;
};

// Refuses every value; every property is 0.
class BassCheck : public IValidityFunction {
public:
    int32_t GetFlags() override { return 0; }
    int32_t GetIntParam1() override { return 0; }
    int32_t GetIntParam2() override { return 0; }
    int32_t GetIntParam3() override { return 0; }
    int32_t GetIntParam4() override { return 0; }
    double GetFloatParam1() override { return 0.0; }
    double GetFloatParam2() override { return 0.0; }
    bool CheckInt(int32_t) override { return false; }
    bool CheckUInt(uint32_t) override { return false; }
    bool CheckInt64(int64_t) override { return false; }
    bool CheckUInt64(uint64_t) override { return false; }
    bool CheckPointer(const void*) override { return false; }
    bool CheckFloat(float) override { return false; }
    bool CheckDouble(double) override { return false; }
};

// Accepts every value.
class Validate_NULL : public BassCheck {
public:
    bool CheckInt(int32_t) override { return true; }
    bool CheckUInt(uint32_t) override { return true; }
    bool CheckInt64(int64_t) override { return true; }
    bool CheckUInt64(uint64_t) override { return true; }
    bool CheckPointer(const void*) override { return true; }
    bool CheckFloat(float) override { return true; }
    bool CheckDouble(double) override { return true; }
};

// Accepts a signed 32-bit value from Min to Max inclusive; Flags is its first
// property. Values of other types are refused.
template <int Kind, typename T, int Flags, T Min, T Max>
class CheckRangeNumMinMax : public BassCheck {
public:
    static constexpr int kKind = Kind;
    int32_t GetFlags() override { return Flags; }
    bool CheckInt(int32_t value) override { return value >= Min && value <= Max; }
};

// The two validators the process makes at start: any value, and a 0-or-1 switch.
extern Validate_NULL g_validateNull;
extern CheckRangeNumMinMax<2, int, 1, 0, 1> g_validateSwitch;
