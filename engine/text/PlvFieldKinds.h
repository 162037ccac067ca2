// Enters the field kinds into the control registry. Called explicitly (the registry
// cannot rely on static initialisers of a static library, which the linker drops when
// nothing else refers to their object file); repeated calls change nothing, and a kind
// that another record already claimed keeps that record.
#pragma once

// Answers whether every field kind is registered (by this or an earlier call).
bool PlvRegisterFieldKinds();
