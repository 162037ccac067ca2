// File names in Latin, Greek, CJK and emoji letters, for the importers' tests of pictures
// and attached files: each picture's name and the format its extension gives, and an
// attached file's name, as a package holds them (UTF-8) and as the map keeps them.
#pragma once

struct NameOutsideAscii {
    const char* picture;
    const wchar_t* widePicture;
    const wchar_t* format;
    const char* attached;
    const wchar_t* wideAttached;
};

inline constexpr NameOutsideAscii kNamesOutsideAscii[] = {
    {"p.pñg", L"p.p\u00f1g", L"p\u00f1g", "señal.pdf", L"se\u00f1al.pdf"},
    {"εικόνα.πνγ", L"\u03b5\u03b9\u03ba\u03cc\u03bd\u03b1.\u03c0\u03bd\u03b3", L"\u03c0\u03bd\u03b3", "έγγραφο.κείμ",
     L"\u03ad\u03b3\u03b3\u03c1\u03b1\u03c6\u03bf.\u03ba\u03b5\u03af\u03bc"},
    {"写真.画像", L"\u5199\u771f.\u753b\u50cf", L"\u753b\u50cf", "資料.文書", L"\u8cc7\u6599.\u6587\u66f8"},
    {"🖼.🎨", L"\U0001F5BC.\U0001F3A8", L"\U0001F3A8", "📎.📄", L"\U0001F4CE.\U0001F4C4"},
};
