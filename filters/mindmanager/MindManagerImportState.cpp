/*
 * Defines constructor and destructor where CImportTargetSheet is complete, as its unique_ptr
 * requires.
 */
#include "filters/mindmanager/MindManagerImportState.h"

#include "filters/library/CImportTargetSheet.h"

MindManagerImportState::MindManagerImportState() = default;

MindManagerImportState::~MindManagerImportState() = default;
