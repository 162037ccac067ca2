// The base command module: walks the process-wide command table by category.
#pragma once

#include <vector>

#include "foundation/CKwzStringW.h"
#include "params/axon/IKwzAxonModule.h"

class CKwzAxonModule : public IKwzAxonModule {
public:
    explicit CKwzAxonModule(const wchar_t* name) : m_strName(name) {}
    CKwzAxonModule(const CKwzAxonModule&) = delete;
    CKwzAxonModule& operator=(const CKwzAxonModule&) = delete;
    virtual ~CKwzAxonModule() = default;

    bool SetOwner(void* owner) override;
    const wchar_t* GetName() override { return m_strName; }
    AXONPOS GetFirstCategoryPosition() override;
    AxonCategoryInfo* GetNextCategory(AXONPOS& position) override;
    int32_t GetCategoryCount() override;
    AXONPOS GetFirstAxonPosition() override;
    AxonInfo* GetNextAxon(AXONPOS& position) override;
    AxonInfo* FindAxon(uint32_t id) override;

    // Installs the category list that every module reads. Until then modules have no
    // categories.
    static void SetCategories(std::vector<AxonCategoryInfo>* categories);
    // The installed list; null while none is.
    static std::vector<AxonCategoryInfo>* GetCategories();

protected:
    void* m_pOwner = nullptr;

private:
    CKwzStringW m_strName;
};
