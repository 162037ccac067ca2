// Points the "ProgramInfo" path variable, where the settings registry lives, at a
// harness's scratch folder once per process, so the registry's readers and writers work
// on the file the harness wrote there.
#pragma once

#include "foundation/KwzPathVar.h"
#include "fuzz/support/ScratchFolder.h"

// True when the variable names a folder, this one or one bound before.
inline bool BindProgramInfo(const ScratchFolder& folder)
{
    return _IntFindPathVar(L"ProgramInfo") || _IntAddPathVar(L"ProgramInfo", folder.Path().wstring().c_str());
}
