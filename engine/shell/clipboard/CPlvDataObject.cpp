#include "engine/shell/clipboard/CPlvDataObject.h"

#include <string>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/IPlvCharShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvParaShapeHandler.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/clipboard/CPlvClipboard.h"
#include "engine/shell/clipboard/CPlvDataSource.h"
#include "engine/shell/clipboard/CTextExportClipboard.h"
#include "engine/shell/clipboard/CTextImportClipboard.h"
#include "engine/shell/clipboard/FrameApiClipboard.h"
#include "engine/shell/core/CPlvEngineMisc.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/masters/CPlvMasterTextShape.h"
#include "engine/undo/IPlvUndoManager.h"
#include "foundation/KwzFile.h"
#include "params/PlvHostIds.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/sets/IKwzParameterSet.h"
#include "platform/image/CImageSource.h"

namespace {

// The picture insertion command and the sets it reads: the insertion set holds the
// picture's shape set, which holds the picture record with the image.
constexpr uint32_t kPictureInsertAxon = 0x812C;
constexpr uint32_t kItemShape = 0x7002;
constexpr uint32_t kItemPicture = 0x7004;
constexpr uint32_t kItemImage = 0x7000;

bool IsPictureFile(const std::wstring& path)
{
    char utf8[1024];
    return KwzPathToMultiByte(path.c_str(), utf8, sizeof utf8) && CImageSource::CreateWithFile(utf8).HasImage();
}

// The nested set under the item, made with the set id when missing.
bool OpenItemSet(CKwzParameterSet& outer, uint32_t item, uint32_t setID, CKwzParameterSet& inner)
{
    return outer.GetItemSet(item, inner) || outer.CreateItemSet(item, setID, inner);
}

IPlvDataSource* SourceOf(IDataObject* source)
{
    return dynamic_cast<IPlvDataSource*>(source);
}

}  // namespace

bool PlvInsertPasteboardPicture(IPlvMarker* marker, const std::wstring& path)
{
    IPlvEngine* engine = marker != nullptr ? marker->_GetEngine() : nullptr;
    IPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    if (engine == nullptr || range == nullptr || !IsPictureFile(path))
        return false;
    // The picture goes onto the central topic, nothing selected.
    range->_CancelSelection();
    CPlvTopicPos2 central;
    central._SetCaretBegin(marker->_GetRootNerve());
    range->_SetTopicPos(&central, 0);
    if (range->_GetNeuron() == nullptr)
        return false;

    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PICTURE_INSERT), false);
    CKwzParameterSet shape;
    CKwzParameterSet picture;
    IPlvBinDataManager* data = engine->_GetBinDataManager();
    if (set.IsEmpty() || !OpenItemSet(set, kItemShape, PLVSET_SHAPE, shape) ||
        !OpenItemSet(shape, kItemPicture, PLVSET_SHAPE_PICTURE, picture) || data == nullptr)
        return false;
    // The engine may keep a converted copy of the file; the manager copies what it loads,
    // so the copy goes again at once.
    CPlvEngineMisc* misc = engine->_GetEngineMisc();
    std::wstring loaded = path;
    const bool copied = misc != nullptr && misc->MakePictureCopy(loaded);
    const uint32_t id = data->AddFile(loaded.c_str(), 0, true);
    const bool stored = id != 0 && picture.SetBinData(kItemImage, id, data);
    if (id != 0)
        data->ReleaseData(id);
    if (misc != nullptr)
        misc->RemovePictureCopy(loaded, copied);
    if (!stored)
        return false;

    IKwzAxonManager* manager = engine->GetAxonManager();
    const tagAxonCtx ctx{kPictureInsertAxon, marker};
    IKwzAxon* axon = manager != nullptr ? manager->GetAxon(&ctx) : nullptr;
    if (axon == nullptr)
        return false;
    const bool inserted = axon->Execute(set.GetInterface());
    manager->OnAfterRun(axon);
    return inserted;
}

CPlvDataObject::~CPlvDataObject()
{
    SetDataSource(nullptr);
}

bool CPlvDataObject::SetDataSource(IDataObject* source)
{
    m_current = nullptr;
    m_prepared = false;
    // The new reference first: the source given may be the one held, with its last
    // reference here.
    if (source != nullptr)
        source->AddRef();
    return m_source.Attach(source, false);
}

IPlvDataSource* CPlvDataObject::_TakePasteboard(const wchar_t* text, const wchar_t* picture)
{
    IPlvDataSource* fresh = PlvNewDataSource(m_owner->_GetEngine());
    if (fresh == nullptr)
        return nullptr;
    IPlvMarker* marker = fresh->GetMarker();
    // The fresh sheet is read by the paste and thrown away, so what taking the content in
    // does is not recorded: no one can undo it, and recording each line's break looked at
    // the whole text taken so far, which made a paste of many lines grow with their square.
    IPlvUndoManager* undo = marker->_GetUndoManager();
    if (undo != nullptr)
        undo->SuspendRecord(true);
    // The picture wins over the text.
    const bool taken = picture != nullptr ? PlvInsertPasteboardPicture(marker, picture)
                                          : CTextImportClipboard().Import(marker, std::wstring(text));
    if (undo != nullptr)
        undo->SuspendRecord(false);
    if (!taken) {
        fresh->Release();
        return nullptr;
    }
    return fresh;
}

bool CPlvDataObject::Prepare(bool)
{
    IPlvDataSource* held = SourceOf(m_source);
    if (held == nullptr)
        return false;
    m_current = held->GetMarker();
    m_prepared = true;
    if (!FrameApiGetClipBoardStatus())
        return true;
    const wchar_t* text = nullptr;
    const wchar_t* picture = nullptr;
    FrameApiGetClipBoard(&text, &picture);
    if (text == nullptr && picture == nullptr)
        return true;
    // The pasteboard's content goes into a sheet of its own, so that a picture or text
    // that cannot be taken in leaves the held copy whole; the host's status stays set
    // and the next paste tries again.
    IPlvDataSource* fresh = _TakePasteboard(text, picture);
    if (fresh == nullptr)
        return false;
    m_owner->_HoldDataSource(fresh);
    SetDataSource(fresh);
    fresh->Release();
    m_current = SourceOf(m_source)->GetMarker();
    m_prepared = true;
    FrameApiResetClipBoardStatus();
    return true;
}

bool CPlvDataObject::GetFormats(IPlvMarker* marker, bool fromMaster, int32_t topicKind)
{
    m_charShape = CKwzParameterSet(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    m_paraShape = CKwzParameterSet(KwzCreateParameterSet(PLVSET_PARA_SHAPE), false);
    if (m_charShape.IsEmpty() || m_paraShape.IsEmpty() || marker == nullptr)
        return false;
    if (!fromMaster) {
        // The formats of the selection the paste goes into, as far as its handlers have them.
        if (IPlvCharShapeHandler* chars = marker->_GetCharShapeHandler())
            m_charShape.Merge(CKwzParameterSet(chars->_GetProperties(false), true));
        if (IPlvParaShapeHandler* paras = marker->_GetParaShapeHandler())
            m_paraShape.Merge(CKwzParameterSet(paras->_GetProperties(), true));
        return true;
    }
    CPlvRootNerve* root = marker->_GetRootNerve();
    CPlvRootNerveCtx* ctx = root != nullptr ? root->_GetRootNerveCtx() : nullptr;
    auto* masters = ctx != nullptr ? dynamic_cast<CPlvMapMasterManager*>(ctx->_GetMapMasterManager()) : nullptr;
    IPlvRange* range = marker->_GetRange();
    CPlvNeuron* topic = range != nullptr ? range->_GetNeuron() : nullptr;
    return masters != nullptr && masters->_GetMasterTextShapeSets(topic, topicKind, m_charShape, m_paraShape);
}

bool CPlvDataObject::ConvertToText()
{
    std::wstring text;
    CTextExportClipboard().Export(m_current, L"", text);
    CTextImportClipboard().Import(m_current, text);
    return true;
}

void CPlvDataObject::ClearText()
{
    CTextImportClipboard().Import(m_current, std::wstring());
}
