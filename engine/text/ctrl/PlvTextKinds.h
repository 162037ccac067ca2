// The control kinds the text layer itself implements. The control registry enters them
// on its first lookup, so no program has to remember a registration call, nor rely on a
// static initialiser that the linker drops from a static library when nothing refers to
// its object file.
#pragma once

// Registers every built-in text kind; an id that another record already claimed keeps
// that record. Repeated calls change nothing.
void PlvRegisterTextKinds();
