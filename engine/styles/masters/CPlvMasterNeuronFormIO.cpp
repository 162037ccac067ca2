// The stored forms of a topic master's form part: record 60 and "m:topicForm".
#include "engine/model/neuron/PlvMasterTokens.h"
#include "engine/styles/masters/CPlvMasterNeuronForm.h"
#include "engine/styles/masters/PlvMasterIO.h"
#include "foundation/CKwzComPtr.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

namespace {

constexpr uint32_t kTagForm = 60;
constexpr int kUnitMillimetre = 3;
// 1 mm, and 1188 mm, the largest margin, spacing or wrap width.
constexpr int32_t kMinLength = 283;
constexpr int32_t kMaxLength = 336756;
// Width and height have no ceiling below the int32 range; only the 1 mm floor binds them, unlike
// margins, spacings and the wrap width.
constexpr int32_t kMaxSize = 0x7FFFFFFF;

// In the order of PLVMASTERNEURONFORM::margins. One index picks both the name and the value in the
// loops below, so reordering one without the other would store margins under the wrong side.
const wchar_t* const kMarginNames[4] = {L"m:marginLeft", L"m:marginRight", L"m:marginTop", L"m:marginBottom"};

}  // namespace

// The record is positional and carries no field names, so the storing and reading branches must
// list the same fields in the same order with the same widths. That order is not the struct's:
// growth direction, for one, comes after the spacings. Answers false when ReadRecord gives another
// tag or EndRecord fails.
bool CPlvMasterNeuronForm::_Serialize(CKwzDataBlock& block)
{
    PLVMASTERNEURONFORM& f = m_form;
    block.IncLevel();
    bool done = false;
    if (block.IsStoring()) {
        block.BeginRecord(kTagForm);
        block << f.neuronCatalog << f.fiberCatalog << f.width << f.height;
        for (int32_t margin : f.margins)
            block << margin;
        block << f.spacingParent << f.spacingSiblings << f.growthDir;
        block << f.pictureWrap << f.pictureHorzAlign << f.pictureVertAlign << f.fiberAnchor;
        block << static_cast<signed char>(f.autoTextWrap ? 1 : 0) << f.textWrapWidth;
        done = block.EndRecord();
    } else if (block.ReadRecord(kTagForm) == kTagForm) {
        // Fields are read into a local and taken over only after EndRecord succeeds, so a failed
        // record leaves the earlier form whole.
        PLVMASTERNEURONFORM read;
        block >> read.neuronCatalog >> read.fiberCatalog >> read.width >> read.height;
        for (int32_t& margin : read.margins)
            block >> margin;
        block >> read.spacingParent >> read.spacingSiblings >> read.growthDir;
        block >> read.pictureWrap >> read.pictureHorzAlign >> read.pictureVertAlign >> read.fiberAnchor;
        // The flag travels as one signed byte, 0 or 1 when written; on reading, every value but 0
        // counts as on.
        signed char wrap = 0;
        block >> wrap >> read.textWrapWidth;
        read.autoTextWrap = wrap != 0;
        if (read.textWrapWidth == 0)
            read.textWrapWidth = PLVMASTER_WRAP_WIDTH;
        done = block.EndRecord();
        if (done)
            f = read;
    }
    // Reached by every path, so the level is balanced even when no record was read.
    block.DecLevel();
    return done;
}

// Reading works directly on m_form, one attribute at a time, which is how an absent attribute
// keeps its field. A caller who wants defaults for those must have them in place beforehand.
// Failures are not reported, as there is no result.
void CPlvMasterNeuronForm::_SerializePLVX(CKwzXMLBlock& block)
{
    PLVMASTERNEURONFORM& f = m_form;
    IKWZXMLElement* parent = block._GetParentElement();
    if (parent == nullptr)
        return;
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> form(block.CreateElementNS(L"m:topicForm"));
        if (!form)
            return;
        block.SetAttribute(form, L"m:topicCatalog", kPlvNeuronCatalogTokens, f.neuronCatalog);
        block.SetAttribute(form, L"m:fiberCatalog", kPlvFiberCatalogTokens, f.fiberCatalog);
        block.SetAttribute(form, L"m:growthDirection", kPlvGrowthDirTokens, f.growthDir);
        block.SetAttribute(form, L"m:branchAnchor", kPlvFiberAnchorTokens, f.fiberAnchor);
        // Layout and picture are created independently: if one cannot be made, the form is still
        // stored without it, and its fields then stay as they are on loading.
        if (CKwzComPtr<IKWZXMLElement> layout(block.CreateElementNS(L"m:layout")); layout) {
            block.SetAttributeUNIT(layout, L"m:width", f.width, kUnitMillimetre);
            block.SetAttributeUNIT(layout, L"m:height", f.height, kUnitMillimetre);
            for (int i = 0; i < 4; ++i)
                block.SetAttributeUNIT(layout, kMarginNames[i], f.margins[i], kUnitMillimetre);
            block.SetAttributeUNIT(layout, L"m:spacingParent", f.spacingParent, kUnitMillimetre);
            block.SetAttributeUNIT(layout, L"m:spacingSiblings", f.spacingSiblings, kUnitMillimetre);
            block.SetAttribute(layout, L"m:autoTextWrap", f.autoTextWrap);
            block.SetAttributeUNIT(layout, L"m:textWrapWidth", f.textWrapWidth, kUnitMillimetre);
            form->appendChild(layout);
        }
        if (CKwzComPtr<IKWZXMLElement> picture(block.CreateElementNS(L"m:picture")); picture) {
            block.SetAttribute(picture, L"m:pictureWrap", kPlvPictureWrapTokens, f.pictureWrap);
            block.SetAttribute(picture, L"m:pictureHorzAlign", kPlvPictureHorzTokens, f.pictureHorzAlign);
            block.SetAttribute(picture, L"m:pictureVertAlign", kPlvPictureVertTokens, f.pictureVertAlign);
            form->appendChild(picture);
        }
        parent->appendChild(form);
        return;
    }
    CKwzComPtr<IKWZXMLNode> formHolder;
    IKWZXMLElement* form = PlvFindElement(parent, L"m:topicForm", formHolder);
    if (form == nullptr)
        return;
    block.GetAttribute(form, L"m:topicCatalog", kPlvNeuronCatalogTokens, f.neuronCatalog);
    block.GetAttribute(form, L"m:fiberCatalog", kPlvFiberCatalogTokens, f.fiberCatalog);
    block.GetAttribute(form, L"m:growthDirection", kPlvGrowthDirTokens, f.growthDir);
    block.GetAttribute(form, L"m:branchAnchor", kPlvFiberAnchorTokens, f.fiberAnchor);
    CKwzComPtr<IKWZXMLNode> holder;
    if (IKWZXMLElement* layout = PlvFindElement(form, L"m:layout", holder)) {
        // Sizes start at 1 mm, while margins and spacings may be 0. A margin of 1500 mm, about
        // 425197 units, comes back as 336756, which is 1188 mm.
        block.GetAttributeUNIT(layout, L"m:width", f.width, kMinLength, kMaxSize);
        block.GetAttributeUNIT(layout, L"m:height", f.height, kMinLength, kMaxSize);
        for (int i = 0; i < 4; ++i)
            block.GetAttributeUNIT(layout, kMarginNames[i], f.margins[i], 0, kMaxLength);
        block.GetAttributeUNIT(layout, L"m:spacingParent", f.spacingParent, 0, kMaxLength);
        block.GetAttributeUNIT(layout, L"m:spacingSiblings", f.spacingSiblings, 0, kMaxLength);
        // The local is taken over only when GetAttribute answers true, so its initial false never
        // replaces the flag by itself.
        bool wrap = false;
        if (block.GetAttribute(layout, L"m:autoTextWrap", wrap))
            f.autoTextWrap = wrap;
        block.GetAttributeUNIT(layout, L"m:textWrapWidth", f.textWrapWidth, kMinLength, kMaxLength);
    }
    // Placed outside the layout block so that a form without "m:layout" is covered too: a field
    // still at 0 becomes 27360.
    if (f.textWrapWidth == 0)
        f.textWrapWidth = PLVMASTER_WRAP_WIDTH;
    if (IKWZXMLElement* picture = PlvFindElement(form, L"m:picture", holder)) {
        block.GetAttribute(picture, L"m:pictureWrap", kPlvPictureWrapTokens, f.pictureWrap);
        block.GetAttribute(picture, L"m:pictureHorzAlign", kPlvPictureHorzTokens, f.pictureHorzAlign);
        block.GetAttribute(picture, L"m:pictureVertAlign", kPlvPictureVertTokens, f.pictureVertAlign);
    }
}
