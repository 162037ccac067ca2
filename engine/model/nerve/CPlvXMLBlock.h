// The XML block of a document save or load, with the document it belongs to.
#pragma once

#include "engine/model/nerve/CPlvDocumentCtx.h"
#include "storage/archive/CKwzXMLBlock.h"

class CPlvXMLBlock : public CKwzXMLBlock, public CPlvDocumentCtx {};
