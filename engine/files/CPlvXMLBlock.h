// The XML block of a document save or load, with the document it belongs to.
#pragma once

#include "engine/files/CPlvDocumentCtx.h"
#include "storage/archive/CKwzXMLBlock.h"

class CPlvXMLBlock : public CKwzXMLBlock, public CPlvDocumentCtx {};
