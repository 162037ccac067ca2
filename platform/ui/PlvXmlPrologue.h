// Reading an XML document from outside up to its root element. A document type that
// declares entities is refused: the stream reader expands them with no bound on the
// total, so a text of a few kilobytes could read as gigabytes.
#pragma once

class QXmlStreamReader;

// Reads up to the start of the root element, where the reader then stands; false for a
// document type that declares entities. A text without a root element is read to its
// end or its first error, and the answer is true.
bool PlvReadXmlPrologue(QXmlStreamReader& xml);
