// The record block of a document save or load (and of the clipboard), with the document
// it belongs to.
#pragma once

#include "engine/model/nerve/CPlvDocumentCtx.h"
#include "storage/archive/CKwzDataBlock.h"

class CPlvDataBlock : public CKwzDataBlock, public CPlvDocumentCtx {};
