// Open iconv converters, kept per pair of encodings for the whole process: opening one
// costs far more than a short conversion. A lease borrows a free converter (opening a
// new one only when all are in use by other threads) and gives it back, reset to its
// initial state, when it ends.
#pragma once

#include <iconv.h>

#include <string>

class KwzIconvLease {
public:
    // Encodings by their iconv names.
    KwzIconvLease(const std::string& to, const std::string& from);
    ~KwzIconvLease();
    KwzIconvLease(const KwzIconvLease&) = delete;
    KwzIconvLease& operator=(const KwzIconvLease&) = delete;

    // False when iconv knows no such conversion.
    bool Valid() const { return m_cd != kNone; }
    iconv_t Get() const { return m_cd; }

private:
    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

    std::string m_key;
    iconv_t m_cd = kNone;
};
