// The names the XML forms of topics and masters give to their enumerated fields.
#pragma once

struct tagENUMLIST;

extern const tagENUMLIST kPlvNeuronCatalogTokens[];
extern const tagENUMLIST kPlvFiberCatalogTokens[];
extern const tagENUMLIST kPlvGrowthDirTokens[];
extern const tagENUMLIST kPlvFiberAnchorTokens[];
extern const tagENUMLIST kPlvPictureWrapTokens[];
extern const tagENUMLIST kPlvPictureHorzTokens[];
extern const tagENUMLIST kPlvPictureVertTokens[];
