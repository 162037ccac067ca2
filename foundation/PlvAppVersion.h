// The program's version: the one text that names it everywhere, in the About window and
// the version option as in the application version every saved book carries.
#pragma once

inline constexpr const wchar_t* PLV_APP_VERSION = L"1.80.1.003";
