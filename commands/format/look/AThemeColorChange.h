// Applies a theme colour scheme (the nested set under 0x4002 of a set 514) to the sheet,
// or to every sheet of the book with a view when the host asks for book-wide schemes.
#pragma once

#include "commands/core/TPlvAxon.h"

// The request set and its item holding the scheme (a theme colour set).
inline constexpr uint32_t PLVTHEME_REQUEST_SCHEME = 0x4002;
// The host option asking for a scheme on every sheet of the book.
inline constexpr uint32_t PLVSITE_OPTION_THEME_ALL_SHEETS = 9;

class AThemeColorChange : public TPlvAxon<AThemeColorChange> {
protected:
    uint32_t OnGetSetID() override;
    // True without a scheme (nothing to do) or when a sheet took it; false when every
    // controller it was given to refused it.
    bool OnExecute(CKwzParameterSet& set) override;
};
