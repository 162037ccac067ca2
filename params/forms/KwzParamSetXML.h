// The XML text form of parameter sets, on the XMLite tree: how sets cross to the
// user-interface layer.
//
// A set is an element "SET" with the attributes "sid" (signed decimal) and "itemcount",
// and one child "ITEM" per item in enumeration order, with the attributes "id" and
// "type" (decimal) and, for an array, "count". Numbers are decimal text; float and
// double items carry their bit patterns as unsigned decimals; a nested set is a child
// "SET", a nested array one child "ITEM" per element whose "id" is its index.
//
// Item ids up to 65535 are written as the decimal of their 16 bits; a wider id is
// written whole, which the reader takes back whole, so no id is ever cut.
#pragma once

#include <cstdint>

#include "params/xml/XMLite.h"

class CKwzParameterSet;
class CKwzParameterArray;
class IKwzBinDataManager;
struct tagKWZPARAM;
class CKwzParam;

// Most elements an array read from the text form may hold: a "count" beyond it is
// refused rather than allocated.
inline constexpr int64_t KWZ_PARAM_XML_MAX_ELEMENTS = int64_t{1} << 20;

// Names the element "SET" and fills it with the set's items. Nothing for an empty
// wrapper or a null element.
void KwzParamSetToXML(CommonMain::XMLite::XMLNode* element, const CKwzParameterSet& set);
// Reads a "SET" element (whatever its name) into the wrapper's set, creating one when
// the wrapper is empty; a held set keeps its object and takes the read set id and
// items. Elements without "id" or "type" are skipped. Binary-data items are bound to
// the manager with a reference of their own (without one they read as id 0). False,
// with the wrapper untouched, for a null element or a text that breaks a bound of the
// form (an array "count" beyond its child elements or the limit, an element "id"
// beyond the count).
bool KwzParamSetFromXML(const CommonMain::XMLite::XMLNode* element, CKwzParameterSet& set, IKwzBinDataManager* manager);

// One item: appends a child "ITEM" with the id, the type and the value to the parent.
void _KwzParamToXML(CommonMain::XMLite::XMLNode* parent, uint32_t id, const tagKWZPARAM& value);
// Reads one "ITEM" element into the emptied item and its id; false when the element
// yields no item or breaks a bound.
bool _KwzParamFromXML(const CommonMain::XMLite::XMLNode* element, CKwzParam& value, uint32_t& id,
                      IKwzBinDataManager* manager);
// The "count" attribute and one child "ITEM" per element, into an "ITEM" element.
void KwzParamArrayToXML(CommonMain::XMLite::XMLNode* element, const CKwzParameterArray& array);
// Reads the array of an "ITEM" element into the emptied item; false when it yields none
// or breaks a bound.
bool KwzParamArrayFromXML(const CommonMain::XMLite::XMLNode* element, CKwzParam& value, IKwzBinDataManager* manager);
