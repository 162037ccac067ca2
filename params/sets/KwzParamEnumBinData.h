// Lists the binary-data payloads a parameter-set tree refers to, so that a document
// being saved keeps them.
#pragma once

class CKwzParameterSet;
class CKwzParameterArray;
class IKwzShapeMapperCtx;

// Reports the payload id of every binary-data item of the tree to the mapper as in use
// (binary-data table), in enumeration and index order, nested sets and arrays
// included; an id found twice is reported twice. Nothing without a mapper or a held
// set or array.
void KwzParamSetEnumBinData(IKwzShapeMapperCtx* mapper, const CKwzParameterSet& set);
void KwzParamArrayEnumBinData(IKwzShapeMapperCtx* mapper, const CKwzParameterArray& array);
