/*
 * Carries one open or save of a book through a fixed order: options, stream throw mode, header
 * checks, the derived class's body, then Finish. Process works over the object's own compound
 * storage, ProcessStream over a stream the caller supplies. Failures inside a run travel as thrown
 * uint32_t codes, are caught here and come back as false with at most one reported message. The
 * streams of the compound form are opened one after another through the single m_stream, so each
 * must be closed with _CloseStream before the next is had. A save calls _PrepareIDMaps before it
 * writes, so that the ids are numbered by then.
 */
#include "engine/files/CPlvNativeFile.h"

#include <cstring>
#include <cwchar>

#include "engine/book/CPlvBinDataManager.h"
#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvBookPrintInfo.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/view/IPlvViewContainer.h"
#include "foundation/KwzPlatform.h"
#include "foundation/KwzStrUtil.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamEnumBinData.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/KwzThrowMode.h"

namespace {
// The stream layer throws while a run works and is off when it ends, whatever way it
// ends.
class ThrowModeOn {
public:
    ThrowModeOn() { KwzSetThrowMode(true); }
    // Switches the mode off instead of restoring an earlier value, so a run nested inside another
    // would leave the outer one without throwing.
    ~ThrowModeOn() { KwzSetThrowMode(false); }
    ThrowModeOn(const ThrowModeOn&) = delete;
    ThrowModeOn& operator=(const ThrowModeOn&) = delete;
};
}  // namespace

CPlvNativeFile::CPlvNativeFile(CPlvBook* book, bool compound)
    : m_book(book), m_form(compound ? 1 : 0), m_binData(std::make_unique<CPlvBinDataMapper>(this))
{
    // Only the block that carries this form gets the file and the shape mapper; the other one
    // stays unbound.
    if (compound) {
        m_dataBlock._SetMainCtx(this);
        m_dataBlock.SetShapeMapperCtx(&m_shapes);
    } else {
        m_xmlBlock._SetMainCtx(this);
        m_xmlBlock.SetShapeMapperCtx(&m_shapes);
    }
}

CPlvNativeFile::~CPlvNativeFile()
{
    // The payload mapper goes first, ahead of the member m_shapes, so from here on
    // _GetBinDataMapper answers null.
    m_binData.reset();
    // The manager must not keep a storage bound to an object that is going.
    if (CPlvBinDataManager* manager = PlvBinMan())
        manager->_ReleaseFileStorage(this);
}

void CPlvNativeFile::Close()
{
    if (m_form != 0)
        m_dataBlock.Close();
    // ProcessStream sets this state and attaches the archive to its caller's stream instead of
    // m_stream, so the storage is left alone.
    if (_IsOnlineSubList())
        return;
    // A run that failed half-way may leave its stream open; it must go before the
    // storage it belongs to.
    m_stream.Close();
    CKwzMainStorage::Close();
}

void CPlvNativeFile::_SetRun(const wchar_t* path, const wchar_t* options)
{
    // The path is kept as the caller's pointer and must stay valid as long as this object may hand
    // it out. The options are copied, with null taken as empty text, because m_args reads from
    // m_options.
    m_path = path;
    CommonMain::Util::StringUtil::Ustrlcpy(m_options, options != nullptr ? options : L"", CKwzFileArg::kBufferSize);
    m_args.SetArgString(m_options);
}

void CPlvNativeFile::_UpdateLinks()
{
    if (m_book == nullptr)
        return;
    uint32_t cursor = m_book->_EnumSheet();
    while (CPlvSheet* sheet = m_book->_NextSheet(cursor))
        if (CPlvRootNerve* root = sheet->_GetRootNerve())
            root->_UpdateLink();
}

void CPlvNativeFile::_MarkViewsBusy(bool busy)
{
    if (m_book == nullptr)
        return;
    uint32_t cursor = m_book->_EnumSheet();
    while (CPlvSheet* sheet = m_book->_NextSheet(cursor)) {
        IPlvViewContainer* views = sheet->_GetViewContainer();
        if (views == nullptr)
            continue;
        // Ending the busy state takes away bit 0 alone: a state word of 5 becomes 4.
        if (busy)
            views->_SetBusyState(1);
        else
            views->_SetBusyState(views->_GetBusyState() & ~1u);
    }
}

void CPlvNativeFile::_ReportError(const char* key)
{
    // The first report wins. A check reports its precise cause and then throws, and the general
    // message of the catch block is dropped here.
    if (m_reported)
        return;
    PlvSetErrorMesgID("engine", key);
    m_reported = true;
}

bool CPlvNativeFile::Process(const wchar_t* path, const wchar_t* options)
{
    _UpdateLinks();
    _SetRun(path, options);
    // ReadOptions reads m_args, so _SetRun has to come first. The report flag and last error are
    // cleared before the work starts, or an earlier failure would silence this run's message.
    ReadOptions();
    _ResetReport();
    _IntClearLastError();
    bool result = false;
    {
        // The scope ends before Finish, which therefore runs with throw mode off on success and
        // failure alike.
        ThrowModeOn throwing;
        result = _RunCompound();
        // A book that parked its own password for an inserted file gets it back, also
        // when the file's password left the book's empty: an insertion never changes
        // the book's protection.
        if (!_IsStoring() && HasSavedPassword() && m_book != nullptr)
            m_book->SetPassword(GetSavedPassword());
        // Needed after a failure too, since _RunCompound can leave by an exception after it marked
        // the views.
        _MarkViewsBusy(false);
    }
    Finish(result);
    return result;
}

bool CPlvNativeFile::_RunCompound()
{
    try {
        Prepare();
        const uint8_t* signature = GetSignature();
        if (_IsStoring()) {
            // Zeroing first keeps the reserved fields at 0, and a class without a signature writes
            // 32 zero bytes.
            std::memset(&m_header, 0, sizeof(m_header));
            if (signature != nullptr)
                std::memcpy(m_header.signature, signature, sizeof(m_header.signature));
            m_header.version = GetFormatVersion();
            ExchangeHeader(m_header);
            // A false answer is turned into a throw so that it ends in the same catch block as the
            // stream layer's own errors.
            if (!WriteDocumentCore(&m_header))
                KwzThrowLastError();
        } else {
            ReadDocumentCore(&m_header);
            // A null signature refuses every load, as there is nothing to compare the file with.
            if (signature == nullptr || std::memcmp(m_header.signature, signature, sizeof(m_header.signature)) != 0) {
                _ReportError("ENGINE_IDS_FILE_ERROR_SIGN");
                KwzRaiseError(_IntGetLastError());
            }
            // Only the top four bits, the major number, must agree: 0x50100000 and 0x51000000 both
            // give 5 and match, while 0x60000000 gives 6 and is refused. Clipboard data skips the
            // check.
            if (!m_args.HasArg(L"clipboard") && (GetFormatVersion() >> 28) != (m_header.version >> 28)) {
                _ReportError("ENGINE_IDS_FILE_ERROR_VERSION");
                KwzRaiseError(_IntGetLastError());
            }
            ExchangeHeader(m_header);
            // Tested after ExchangeHeader, because the header's flags are taken over there and the
            // encrypting state must be known by now.
            if (_IsEncrypting() && !_PasswordStep())
                return false;
        }
        // Marked only after the password step, so the views are not yet busy while the user may be
        // asked.
        _MarkViewsBusy(true);
        ProcessBody();
        return true;
    } catch (uint32_t) {
        if (_IsEncrypting())
            _ReportError("ENGINE_IDS_MISMATCH_PASSWORD");
        else
            _ReportError(_IsStoring() ? "ENGINE_IDS_FILE_WRITE_ERROR" : "ENGINE_IDS_FILE_READ_ERROR");
        return false;
    }
}

bool CPlvNativeFile::_PasswordStep()
{
    const wchar_t* password = m_book != nullptr ? m_book->GetPassword() : nullptr;
    // The book's password is parked and the book's own emptied; Process puts it back after the
    // load. The pointer is fetched again from the parked copy because clearing the book's password
    // may invalidate the old one. A parked password that is not empty is tried on the file without
    // asking.
    if (m_args.GetBool(L"fitinsheet", false) && m_book != nullptr) {
        SetSavedPassword(password);
        SetSavedEncryptVersion(m_encryptVersion);
        m_book->SetPassword(L"");
        password = GetSavedPassword();
    }
    // Told not to ask, or refused by the user: the load ends without a message.
    if (password == nullptr || password[0] == L'\0') {
        if (m_args.GetBool(L"suspendpassword", false) || m_book == nullptr || !m_book->_RequestPassword(m_path))
            return false;
    }
    // With a maximum of 4, version 5 is refused, while 4 and 0 pass.
    if (m_encryptVersion != 0 && m_encryptVersion > GetMaxEncryptVersion() && !m_args.HasArg(L"clipboard")) {
        _ReportError("ENGINE_IDS_FILE_ERROR_ENCRYPTVERSION");
        KwzRaiseError(_IntGetLastError());
    }
    return true;
}

bool CPlvNativeFile::ProcessStream(CKwzBufIO* stream, const wchar_t* options)
{
    _UpdateLinks();
    _SetRun(nullptr, options);
    ReadOptions();
    // Set after ReadOptions, since an override may write this bit from the options and clear it
    // again.
    _SetStateBit(PLVFILE_ONLINESUBLIST, true);
    _ResetReport();
    _IntClearLastError();
    bool result = false;
    {
        ThrowModeOn throwing;
        try {
            Prepare();
            m_dataBlock.Attach(stream, PLVFILE_STREAM_BUFFER);
            // No document header is exchanged on this path, so the compressing state must already
            // be set by ReadOptions or Prepare.
            if (_IsCompressing())
                m_dataBlock.StartCodec();
            ProcessBody();
            // Closing is part of the run: result turns true only afterwards, so an error thrown
            // while the archive finishes still counts as a failure.
            m_dataBlock.Close();
            result = true;
        } catch (uint32_t) {
            _ReportError(_IsStoring() ? "ENGINE_IDS_FILE_WRITE_ERROR" : "ENGINE_IDS_FILE_READ_ERROR");
        }
    }
    Finish(result);
    return result;
}

bool CPlvNativeFile::_CreateStream(const wchar_t* name, CKwzStorage* storage, CKwzArchive& archive)
{
    // The archive is bound to m_stream before the stream exists. When creation fails, m_stream is
    // closed and the archive must not be used.
    archive.Attach(&m_stream, PLVFILE_STREAM_BUFFER);
    CKwzStorage* target = storage != nullptr ? storage : this;
    if (!target->CreateStream(name, m_stream, 0)) {
        m_stream.Close();
        return false;
    }
    _StartArchive(archive, KWZ_ACCESS_WRITE);
    return true;
}

bool CPlvNativeFile::_OpenStream(const wchar_t* name, CKwzStorage* storage, CKwzArchive& archive)
{
    archive.Attach(&m_stream, PLVFILE_STREAM_BUFFER);
    CKwzStorage* target = storage != nullptr ? storage : this;
    if (!target->OpenStream(name, m_stream, 0)) {
        m_stream.Close();
        return false;
    }
    _StartArchive(archive, KWZ_ACCESS_READ);
    return true;
}

void CPlvNativeFile::_StartArchive(CKwzArchive& archive, int access)
{
    // A compound-file stream opens for reading and writing, on which no codec runs: the
    // run's direction is the stream's.
    m_stream.SetAccessMode(access);
    if (_IsCompressing())
        archive.StartCodec();
    // The book's password, or while the book has parked its own for an inserted file,
    // the one parked.
    const wchar_t* password = m_book != nullptr ? m_book->GetPassword() : nullptr;
    if ((password == nullptr || password[0] == L'\0') && HasSavedPassword())
        password = GetSavedPassword();
    if (_IsEncrypting() && password != nullptr && password[0] != L'\0')
        archive.SetEncryption(static_cast<int32_t>(m_encryptVersion), password);
}

void CPlvNativeFile::_CloseStream(CKwzArchive& archive)
{
    // The stream is fetched before the archive closes, as the archive may let go of it then. The
    // archive goes first because it still needs the stream to finish its codec.
    CKwzBufIO* stream = archive.GetBufIO();
    archive.Close();
    if (stream != nullptr)
        stream->Close();
}

void CPlvNativeFile::_PrepareIDMaps()
{
    const bool subList = _IsOnlineSubList();
    // A run with part of a book collects just the ids and payloads of field controls and topics;
    // styles, sheet ids, parameter sets and print settings are left out.
    if (!subList)
        m_shapes.OnParagraph(KWZ_TEXTIDS_SHEETSTYLES, nullptr);
    if (m_book == nullptr)
        return;
    uint32_t cursor = m_book->_EnumSheet();
    while (CPlvSheet* sheet = m_book->_NextSheet(cursor)) {
        if (!subList)
            sheet->_CollectShapeIDs(&m_shapes);
        CPlvRootNerve* root = sheet->_GetRootNerve();
        if (root == nullptr)
            continue;
        if (CPlvRootNerveCtx* ctx = root->_GetRootNerveCtx()) {
            for (CPlvCtrl* ctrl = ctx->m_linkHead; ctrl != nullptr; ctrl = ctrl->_GetChainNext()) {
                // A field control's four-character id begins with "%".
                if ((ctrl->_GetCtrlID() >> 24) == '%')
                    ctrl->_EnumBinData(&m_shapes);
            }
        }
        for (auto it = root->_GetPreOrderScanNeuron(nullptr), end = root->_GetPreOrderScanEnd(); it != end; ++it)
            if (CPlvNeuron* topic = *it)
                topic->_EnumBinData(&m_shapes);
        if (!subList)
            KwzParamSetEnumBinData(&m_shapes, CKwzParameterSet(sheet->GetParameterSet(), true));
    }
    if (!subList) {
        m_book->_GetBookPrintInfo()._EnumShapeIDs(&m_shapes);
        KwzParamSetEnumBinData(&m_shapes, CKwzParameterSet(m_book->GetParameterSet(), true));
        // The payload map is built once all payloads are registered.
        m_binData->_CreateFileMap();
    }
    // Must stay last: the counts are taken from the tables as they stand, so an id added later
    // would be missing from them.
    m_shapes._UpdateIDMapCounts();
}
