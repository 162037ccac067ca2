// The font faces a book substituted for fonts missing on this machine. The font list sits
// below the books, so it asks a book about its substitutes through this interface: a font
// walk shows a substitute face only for a book that uses it, and resolving a missing face
// for a book records the substitute there.
#pragma once

#include <cstdint>

class IPlvSubstFaces {
public:
    virtual bool _IsSubstFace(uint32_t faceID) const = 0;
    // False when the face could not be recorded (out of memory).
    virtual bool _AddSubstFace(uint32_t faceID) = 0;

protected:
    ~IPlvSubstFaces() = default;
};
