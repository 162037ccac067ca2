// A host view that draws no text, has no picture files and ignores the pointer: test
// views derive from it and answer only what they are about.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/PresentUtilView.h"

namespace plv_test {

class QuietView : public Present::Util::View {
public:
    bool DrawTextList(Present::Rendering::Surface*, CPlvList*, int32_t, int32_t) override { return false; }
    int32_t GetPicturePath(uint32_t, std::wstring& path) override
    {
        path.clear();
        return kNoFile;
    }
    bool AutoScroll(bool) override { return false; }
    void ReservedA() override {}
    void ReservedB() override {}
    void ReservedC() override {}
    int32_t GetMousePoint(Present::Util::ViewPoint&) override { return 0; }
    void SnapToGrid(Present::Util::ViewPoint&) override {}
};

}  // namespace plv_test
