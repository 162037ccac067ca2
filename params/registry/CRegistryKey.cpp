/*
 * Keeps one registry key's place in the tree and its list of typed values. Children form a doubly
 * linked list from m_child through m_right, and AddChild and RemoveChild keep links, parent and
 * count in step. Nothing here creates or frees a key: the caller owns them and unlinks a key
 * before destroying it.
 */
#include "params/registry/CRegistryKey.h"

#include <algorithm>
#include <cwchar>

#include "foundation/KwzStrUtil.h"

CRegistryKey* CRegistryKey::FindChild(const wchar_t* name) const
{
    for (CRegistryKey* key = m_child; key != nullptr; key = key->m_right) {
        if (CommonMain::Util::StringUtil::Ustricmp(key->m_name.c_str(), name) == 0)
            return key;
    }
    return nullptr;
}

CRegistryKey* CRegistryKey::ChildAt(uint32_t index) const
{
    CRegistryKey* key = m_child;
    // Stops early at the end of the list, so an index past the last child gives null.
    for (; key != nullptr && index > 0; --index)
        key = key->m_right;
    return key;
}

void CRegistryKey::AddChild(CRegistryKey* child)
{
    child->m_parent = this;
    // Only the child's own level is set; keys already below it keep theirs.
    child->m_level = m_level + 1;
    child->m_right = nullptr;
    child->m_left = nullptr;
    if (m_child == nullptr) {
        m_child = child;
    } else {
        CRegistryKey* last = m_child;
        while (last->m_right != nullptr)
            last = last->m_right;
        last->m_right = child;
        child->m_left = last;
    }
    ++m_subkeyCount;
    m_maxSubkeyName = std::max(m_maxSubkeyName, static_cast<uint32_t>(child->m_name.size()));
}

// The key must be a child of this one, because the links and the count are changed without a
// check.
void CRegistryKey::RemoveChild(CRegistryKey* child)
{
    if (child->m_left != nullptr)
        child->m_left->m_right = child->m_right;
    else
        m_child = child->m_right;
    if (child->m_right != nullptr)
        child->m_right->m_left = child->m_left;
    child->m_parent = child->m_left = child->m_right = nullptr;
    --m_subkeyCount;
}

std::vector<CRegistryItem>::iterator CRegistryKey::Find(const wchar_t* name)
{
    return std::find_if(m_values.begin(), m_values.end(),
                        [name](const CRegistryItem& item) { return item.name == name; });
}

const CRegistryItem* CRegistryKey::FindValue(const wchar_t* name) const
{
    for (const CRegistryItem& item : m_values) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

bool CRegistryKey::SetValue(const wchar_t* name, uint32_t type, const uint8_t* data, uint32_t size)
{
    auto it = Find(name);
    if (it != m_values.end() && it->type != type)
        return false;
    if (it == m_values.end()) {
        m_values.push_back(CRegistryItem{name, type, {}});
        // Fetched again because push_back may move the items and invalidate the iterator.
        it = m_values.end() - 1;
        m_maxValueName = std::max(m_maxValueName, static_cast<uint32_t>(it->name.size()));
    }
    it->data.assign(data, data + size);
    m_maxValueData = std::max(m_maxValueData, size);
    return true;
}

bool CRegistryKey::DeleteValue(const wchar_t* name)
{
    const auto it = Find(name);
    if (it == m_values.end())
        return false;
    m_values.erase(it);
    return true;
}
