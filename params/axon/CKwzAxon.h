// The base of every command class. Each command class has one process-wide instance,
// which the command manager binds to the current request before every use.
#pragma once

#include <cstdint>

#include "params/axon/IKwzAxon.h"

class CKwzParameterSet;
class IPlvEngine;
class IPlvSheet;
class IPlvView;

class CKwzAxon : public IKwzAxon {
public:
    CKwzAxon() = default;
    CKwzAxon(const CKwzAxon&) = delete;
    CKwzAxon& operator=(const CKwzAxon&) = delete;
    virtual ~CKwzAxon() = default;

    bool Bind(IKwzAxonManager* manager, const tagAxonCtx* ctx, AxonInfo* info) override;
    void Reserved() override { OnReserved(); }
    void Finish() override { OnFinish(); }
    bool Query(void* arg) override { return OnQuery(arg); }
    bool Initialize(IKwzParameterSet* set) override { return DoInitialize(set); }
    int32_t Ask(IKwzParameterSet* set) override { return DoAsk(set); }
    bool Execute(IKwzParameterSet* set) override { return DoExecute(set); }
    uint32_t GetSetID() override { return OnGetSetID(); }
    bool IsEnabled() override;
    void SetDisabled(bool disabled) override;
    bool IsDisabled() override;

    uint32_t GetID() const { return m_ctx.uID; }
    const tagAxonCtx* _GetAxonCtx() const { return &m_ctx; }
    IKwzAxonManager* _GetAxonManager() const { return m_pManager; }
    IPlvMarkerCore* _GetMarker() const { return m_ctx.pMarker; }
    // The engine, sheet and view of the bound controller; null without one.
    IPlvEngine* _GetEngine() const;
    IPlvSheet* _GetSheet() const;
    IPlvView* _GetView() const;
    uint32_t _GetAxonFlags() const { return m_uAxonFlags; }
    void _SetAxonFlags(uint32_t flags) { m_uAxonFlags = flags; }

protected:
    virtual void OnReserved() {}
    // Commands that keep state between runs reset it here.
    virtual bool OnBind() { return true; }
    virtual void OnFinish() {}
    virtual bool OnInitialize(CKwzParameterSet& set);
    // Negative: failed; 0: cancelled; positive: go on.
    virtual int32_t OnAsk(CKwzParameterSet& set);
    virtual bool OnExecute(CKwzParameterSet& set);
    virtual bool OnQuery(void* arg);
    virtual uint32_t OnGetSetID() { return 0; }
    virtual bool DoInitialize(IKwzParameterSet* set);
    virtual int32_t DoAsk(IKwzParameterSet* set);
    // Runs OnExecute inside one undo group of the bound controller's sheet; the group
    // is closed on every way out, an exception from the hook included. A context
    // without a controller reaches no engine and answers false without executing.
    virtual bool DoExecute(IKwzParameterSet* set);

private:
    IKwzAxonManager* m_pManager = nullptr;
    tagAxonCtx m_ctx{0, nullptr};
    AxonInfo* m_pInfo = nullptr;
    uint32_t m_uAxonFlags = 0;
};

// The context's editing controller, or null.
IPlvMarkerCore* PlvGetAxonMarker(const tagAxonCtx* ctx);
// The sheet of the context's editing controller; null without a controller.
IPlvSheet* PlvGetAxonSheet(const tagAxonCtx* ctx);
