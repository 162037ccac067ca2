// A host callback table for tests: each entry records what the engine asked of it, and
// the table is installed for the fake's life the way start-up installs the host's.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/shell/host/PlvEngineApi.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzStringEncoding.h"

// The path variables the engine binds from the host's folders when it starts.
inline const wchar_t* const kHostPathVarNames[] = {L"Temp",     L"App",      L"ProgramInfo",
                                                   L"UserData", L"Contents", L"Present"};

class FakeHostTable {
public:
    // Dispatcher requests: code, pointer and word as given.
    struct Request {
        uint32_t code;
        void* pointer;
        uint64_t word;
    };

    std::vector<Request> requests;
    // The numbers of the on-screen hints asked for, in order.
    std::vector<int32_t> hints;
    // The texts of the on-screen messages asked for, in order.
    std::vector<std::wstring> messages;
    int64_t dispatchAnswer = 0;
    // The text filters' requests (PLV_FRAMEAPI_TEXT_IMPORT_DIALOG to _TEXT_EXPORT_DIALOG)
    // with the text their record carried: the wide text, or the narrow bytes.
    struct TextRequest {
        uint32_t code;
        uint64_t word;
        std::wstring text;
        std::string bytes;
    };
    std::vector<TextRequest> textRequests;
    // The dialogs answer cancel, or OK with dialogAnswer as the edited set's XML text
    // (empty: the set as it came).
    bool cancelDialogs = false;
    std::wstring dialogAnswer;
    // The conversions and the re-encoding are done with the foundation's encoding table;
    // without, the host answers 0 having converted nothing.
    bool converts = true;
    // Texts of the string callback by key; a key not listed answers "T", a key listed
    // with an empty text is unknown.
    std::map<std::string, std::wstring> strings;
    std::vector<std::string> calls;
    std::vector<std::array<int32_t, 3>> contentSizes;  // window, width, height
    std::vector<int32_t> invalidated;                  // windows repainted whole
    int32_t dpi = 96;

    // The complete table: every entry points at the fake.
    static VeroRareZorezezar Complete()
    {
        VeroRareZorezezar table;
        table.tmpPath = L"/tmp/plv-host/";
        table.dispatcher = Dispatch;
        table.getDPI = [] { return Current().dpi; };
        table.loadString = [](const char*, const char* key, wchar_t* buffer, int capacity) {
            Current().calls.push_back(std::string("load ") + key);
            const auto listed = Current().strings.find(key);
            if (listed != Current().strings.end()) {
                const std::wstring& text = listed->second;
                if (text.empty() || text.size() >= static_cast<size_t>(capacity))
                    return false;
                std::copy(text.begin(), text.end(), buffer);
                buffer[text.size()] = L'\0';
                return true;
            }
            if (capacity < 2)
                return false;
            buffer[0] = L'T';
            buffer[1] = L'\0';
            return true;
        };
        table.getCGContext = [] {
            Current().calls.push_back("context");
            return ScreenContext();
        };
        table.releaseCGContext = [](CGraphicsContext* context) {
            Current().calls.push_back(context == ScreenContext() ? "release screen" : "release other");
        };
        table.setContentSize = [](int32_t window, const int32_t* size) {
            Current().contentSizes.push_back({window, size[0], size[1]});
        };
        table.invalidateRect = [](int32_t window, const int32_t* rect, bool erase) {
            if (rect == nullptr && !erase)
                Current().invalidated.push_back(window);
        };
        return table;
    }

    explicit FakeHostTable(const VeroRareZorezezar& table = Complete())
        : m_previousTable(PlvHostTable::Get()),
          m_previousDispatcher(PlvFrameApiProc::Get()),
          m_previousLoadString(PlvLoadStringProc::Get()),
          m_previousFontList(PlvGetFontListProc::Get()),
          m_previousGrid(PlvDrawGridLinesProc::Get()),
          m_previousFake(std::exchange(CurrentPointer(), this))
    {
        PlvInstallHostTable(table);
    }
    ~FakeHostTable()
    {
        PlvHostTable::Install(m_previousTable);
        PlvFrameApiProc::Install(m_previousDispatcher);
        PlvLoadStringProc::Install(m_previousLoadString);
        PlvGetFontListProc::Install(m_previousFontList);
        PlvDrawGridLinesProc::Install(m_previousGrid);
        CurrentPointer() = m_previousFake;
    }
    FakeHostTable(const FakeHostTable&) = delete;
    FakeHostTable& operator=(const FakeHostTable&) = delete;

    // The context the fake hands out for the screen; never drawn on.
    static CGraphicsContext* ScreenContext()
    {
        static char token;
        return reinterpret_cast<CGraphicsContext*>(&token);
    }

private:
    static FakeHostTable*& CurrentPointer()
    {
        static FakeHostTable* current = nullptr;
        return current;
    }
    static FakeHostTable& Current() { return *CurrentPointer(); }
    static int64_t Dispatch(uint32_t code, void* pointer, uint64_t word)
    {
        Current().requests.push_back({code, pointer, word});
        if (code == PLV_FRAMEAPI_SHOW_HINT && pointer != nullptr)
            Current().hints.push_back(*static_cast<const int32_t*>(pointer));
        if (code == PLV_FRAMEAPI_SHOW_MESSAGE && pointer != nullptr) {
            const auto* message = static_cast<const PLVONSCREENTEXT*>(pointer);
            Current().messages.push_back(message->text != nullptr ? std::wstring(message->text, message->length)
                                                                  : std::wstring());
        }
        // The scroll-and-zoom request's code lies among the text filters' codes but carries
        // its own record.
        if (code >= PLV_FRAMEAPI_TEXT_IMPORT_DIALOG && code <= PLV_FRAMEAPI_TEXT_EXPORT_DIALOG &&
            code != PLV_FRAMEAPI_SCROLL_ZOOM && pointer != nullptr)
            return Current().AnswerText(code, *static_cast<PParamChar*>(pointer), word);
        return Current().dispatchAnswer;
    }
    int64_t AnswerText(uint32_t code, PParamChar& record, uint64_t word)
    {
        TextRequest seen{code, word, {}, {}};
        if (code == PLV_FRAMEAPI_NARROW_TO_WIDE && record.bytes != nullptr)
            seen.bytes = record.bytes;
        else if (record.text != nullptr)
            seen.text.assign(record.text,
                             code == PLV_FRAMEAPI_REENCODE_FILE ? std::wcslen(record.text) : record.length);
        textRequests.push_back(seen);
        const auto encoding = static_cast<uint32_t>(word);
        switch (code) {
            case PLV_FRAMEAPI_TEXT_IMPORT_DIALOG:
            case PLV_FRAMEAPI_TEXT_EXPORT_DIALOG:
                if (cancelDialogs)
                    return PLV_FRAMEAPI_CANCELLED;
                if (!dialogAnswer.empty()) {
                    m_wide = dialogAnswer;
                    record.text = m_wide.c_str();
                    record.length = static_cast<uint32_t>(m_wide.size());
                }
                return 0;
            case PLV_FRAMEAPI_NARROW_TO_WIDE:
                if (converts && KwzStringEncodingDecode(encoding, seen.bytes.data(), seen.bytes.size(), m_wide))
                    record.text = m_wide.c_str();
                return 0;
            case PLV_FRAMEAPI_WIDE_TO_NARROW:
                record.bytes = nullptr;
                record.length = 0;
                if (converts && KwzStringEncodingEncode(encoding, seen.text, true, m_narrow)) {
                    record.bytes = m_narrow.c_str();
                    record.length = static_cast<uint32_t>(m_narrow.size());
                }
                return 0;
            case PLV_FRAMEAPI_REENCODE_FILE:
                if (converts)
                    Reencode(seen.text, encoding);
                return 0;
            default: return dispatchAnswer;
        }
    }
    // Reads the file as UTF-8 and writes it again in the encoding, characters it lacks
    // replaced.
    static void Reencode(const std::wstring& path, uint32_t encoding)
    {
        char narrow[4096] = {};
        if (!KwzPathToMultiByte(path.c_str(), narrow, sizeof(narrow)))
            return;
        std::ifstream in(narrow, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        in.close();
        std::wstring text;
        std::string encoded;
        if (!KwzStringEncodingDecode(KWZ_STRENC_UTF8, bytes.data(), bytes.size(), text) ||
            !KwzStringEncodingEncode(encoding, text, true, encoded))
            return;
        std::ofstream(narrow, std::ios::binary | std::ios::trunc) << encoded;
    }

    // What the last conversion or dialog answered, kept until the next request.
    std::wstring m_wide;
    std::string m_narrow;
    VeroRareZorezezar m_previousTable;
    PLVFRAMEAPIPROC m_previousDispatcher;
    PLVLOADSTRINGPROC m_previousLoadString;
    PLVGETFONTLISTPROC m_previousFontList;
    PLVDRAWGRIDLINESPROC m_previousGrid;
    FakeHostTable* m_previousFake;
};
