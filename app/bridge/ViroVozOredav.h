// The engine bridge: the user interface's only door to the engine. It fills the host's
// callback table, starts and stops the engine, forwards portal ids and commands, and runs
// the notify services.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "app/bridge/EngineInfo.h"

class CKwzParameterSet;
class IKwzBinDataManager;
class MindDataset;
class ViroVozOredavDelegate;

class ViroVozOredav {
public:
    // The folders the engine is started on; an empty one is handed over as none.
    struct Folders {
        QString appPath;
        QString tmpPath;
        QString usrPath;
        QString contentPath;
        QString presentPath;
    };

    // A parameter set that does not cross as text.
    static constexpr int64_t kFailed = 0x80004005;

    ViroVozOredav() = default;
    // Stops the engine when this bridge started it.
    ~ViroVozOredav();
    ViroVozOredav(const ViroVozOredav&) = delete;
    ViroVozOredav& operator=(const ViroVozOredav&) = delete;

    // The bridge that started the engine, through which the host callbacks reach the
    // delegate; null before a successful start and after release.
    static ViroVozOredav* current();
    // The running engine's binary-data manager, to which the binary items of a parameter
    // set bind; null while no engine runs. The windows reach the engine object only here.
    static IKwzBinDataManager* binDataManager();

    ViroVozOredavDelegate* delegate() const { return m_delegate; }
    void setDelegate(ViroVozOredavDelegate* delegate) { m_delegate = delegate; }
    bool isInited() const { return m_isInited; }

    // Fills the table, installs the command table and starts the engine; true when it
    // started. Sent once per process.
    bool initEngine(const Folders& folders);
    int64_t sendEnginePortal(uint64_t portalID, uint64_t windowID, void* wParam, void* lParam);
    int64_t sendAxonPortal(uint64_t axonID, uint64_t windowID, void* wParam, void* lParam);
    // The command's parameter-set dialogue, the set crossing as XML text. Initialize
    // reads the engine's set into the wrapper (made when empty) and leaves it as it was
    // on any failure; apply writes the set and runs the command with it; finalize ends
    // the dialogue and lets go of the wrapper's reference whatever the engine answers.
    // Each answers the engine's code, or kFailed when the text does not convert.
    int64_t axonOnInitialize(uint64_t axonID, uint64_t windowID, CKwzParameterSet& paramSet);
    int64_t axonOnApply(uint64_t axonID, uint64_t windowID, const CKwzParameterSet& paramSet);
    int64_t axonOnFinalize(uint64_t axonID, uint64_t windowID, CKwzParameterSet paramSet);
    // The notify-service switch; param is a dataset, a sheet id or a pointer as the
    // service says.
    int64_t callService(uint64_t serviceID, MindDataset* dataset, uint64_t param, uint64_t paramExt);
    // Runs after every engine call that may have changed what windows show.
    void onUpateUI_() {}
    // Ends any open in-place text edit before a command runs.
    void removeTextBox_();

private:
    void release();

    ViroVozOredavDelegate* m_delegate = nullptr;
    bool m_isInited = false;
    std::unique_ptr<EngineInfo> m_engine;
};
