// Enters the field kinds into the control registry, which calls this through
// PlvRegisterTextKinds on its first lookup; repeated calls change nothing, and a kind
// that another record already claimed keeps that record.
#pragma once

// Answers whether every field kind is registered (by this or an earlier call).
bool PlvRegisterFieldKinds();
