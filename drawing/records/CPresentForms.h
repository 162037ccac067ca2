// The two form interfaces of the drawing library's interface family. They carry no data
// in this program: every query answers that nothing is available, and no operation of
// the library hands one out.
#pragma once

#include <cstdint>

#include "drawing/records/PresentUncounted.h"

class IPresentFigureForm : public IUnknown {
public:
    // Holds a reference to the object for the call.
    virtual int32_t _QueryFigure(IUnknown* object) = 0;
    virtual int32_t _QueryOutline() = 0;
    virtual int32_t _QueryBounds() = 0;
    virtual int32_t _QueryTextArea() = 0;

protected:
    ~IPresentFigureForm() override = default;
};

class IPresentPictureForm : public IUnknown {
public:
    virtual int32_t _QueryPicture(IUnknown* object) = 0;
    virtual int32_t _QueryImage() = 0;
    virtual int32_t _QuerySize() = 0;
    virtual int32_t _QueryResolution() = 0;
    virtual int32_t _QueryCrop() = 0;
    virtual int32_t _QueryRecolor() = 0;
    virtual int32_t _QueryTransparency() = 0;

protected:
    ~IPresentPictureForm() override = default;
};

class CPresentFigureForm : public PresentUncounted<IPresentFigureForm> {
public:
    int32_t _QueryFigure(IUnknown* object) override;
    int32_t _QueryOutline() override { return 0; }
    int32_t _QueryBounds() override { return 0; }
    int32_t _QueryTextArea() override { return 0; }
};

class CPresentPictureForm : public PresentUncounted<IPresentPictureForm> {
public:
    int32_t _QueryPicture(IUnknown* object) override;
    int32_t _QueryImage() override { return 0; }
    int32_t _QuerySize() override { return 0; }
    int32_t _QueryResolution() override { return 0; }
    int32_t _QueryCrop() override { return 0; }
    int32_t _QueryRecolor() override { return 0; }
    int32_t _QueryTransparency() override { return 0; }
};
