// The XML side of the document-form harnesses with the document layer's block: the
// input's text, whose document element is the parent element, or a new document with an
// "m:root" element to write under. The block carries no document file.
#pragma once

#include "engine/model/nerve/CPlvXMLBlock.h"
#include "fuzz/support/XmlRoundTrip.h"

using PlvXmlFuzzDoc = XmlFuzzDoc<CPlvXMLBlock>;
