// Parameter sets inside the XML parts of a document: "m:parameterSet" holding one
// "m:item" per item (with "m:itemId"), "m:parameterArray" holding one "m:item" per
// element; an item names its type in "m:type" and holds its value as a text node, or a
// nested set or array as a child element. Binary-data ids are translated through the
// block's id mapper.
#pragma once

class CKwzArchive;
class CKwzParam;
class CKwzParameterArray;
class CKwzParameterSet;
class CKwzXMLBlock;
class IKWZXMLElement;
class IKwzShapeMapperCtx;
struct tagKWZPARAM;

// Appends "m:parameterSet" to the block's current parent element. An empty or missing
// set writes nothing and answers true; a set id of 0, or an item that cannot be
// written, writes nothing and answers false.
bool PlvSaveParameterSetPLVX(CKwzXMLBlock& block, const CKwzParameterSet& set);
// Appends "m:parameterArray" the same way.
bool PlvSaveParameterArrayPLVX(CKwzXMLBlock& block, const CKwzParameterArray& array);
// A new detached "m:item" element holding one reference for the caller; null for an
// empty item or when an element or text cannot be made.
IKWZXMLElement* PlvSaveParamPLVX(CKwzXMLBlock& block, const tagKWZPARAM& item);

// Fills the holder's set from a "m:parameterSet" element, creating the set when the
// holder is empty, else emptying it and giving it the stored set id. Items without
// "m:itemId" are skipped. False (after raising the archive error), with the holder
// untouched, for a missing or zero "m:setId", which no set is written with; false also
// when the set cannot be made or an item cannot be read or stored.
bool PlvLoadParameterSetPLVX(CKwzXMLBlock& block, IKWZXMLElement* element, CKwzParameterSet& set);
// A new array in the holder from a "m:parameterArray" element: the "m:item" children
// at their positions among all children.
bool PlvLoadParameterArrayPLVX(CKwzXMLBlock& block, IKWZXMLElement* element, CKwzParameterArray& array);
// One "m:item"; false (after raising the archive error) for a missing or unknown type.
bool PlvLoadParamPLVX(CKwzXMLBlock& block, IKWZXMLElement* element, CKwzParam& item);

// The binary form of a parameter set inside a document, with the engine's binary-data
// manager counting the payloads the set refers to (KwzParamSetSave, KwzParamSetLoad).
bool PlvSaveParameterSet(CKwzArchive& archive, const CKwzParameterSet& set, IKwzShapeMapperCtx* mapper, void* extra);
bool PlvLoadParameterSet(CKwzArchive& archive, CKwzParameterSet& set, IKwzShapeMapperCtx* mapper, void* extra);
