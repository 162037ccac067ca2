/*
 * Passes creation calls on to the parameter library and converts sets to and from XML through a
 * temporary node tree, which lives only for the call.
 */
#include "engine/shell/host/PlvParameterSetBridge.h"

#include "foundation/CKwzStringW.h"
#include "params/forms/KwzParamSetXML.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterArray.h"
#include "params/xml/XMLite.h"

using namespace CommonMain::XMLite;

IKwzParameterSet* PlvCreateParameterSetInline(uint32_t setId)
{
    return KwzCreateParameterSet(setId);
}

IKwzParameterArray* PlvCreateParameterArrayInline(int64_t count)
{
    return KwzCreateParameterArray(count);
}

bool PlvParameterSetToXMLString(const CKwzParameterSet& set, CKwzStringW& text)
{
    // Returning before the assignment below is what keeps the caller's text unchanged.
    if (set.IsEmpty())
        return false;
    XMLNode root;
    KwzParamSetToXML(&root, set);
    // The assignment's own result is the answer, so a failed store gives false.
    return text = root.GetXML(XMLDefaultWriteOptions());
}

bool PlvParameterSetFromXMLString(const wchar_t* text, CKwzParameterSet& set, IKwzBinDataManager* manager)
{
    if (!text)
        return false;
    XMLNode root;
    // The shared settings keep only the first error of the process, so this parse's
    // own answer decides.
    if (!root.Load(text, XMLDefaultParseSettings()))
        return false;
    return KwzParamSetFromXML(&root, set, manager);
}
