// The option string of every load, save, import and export: tokens "key:value",
// "key:" or a bare "key", separated by ";", at most 1023 characters in all. Keys are
// matched as prefixes: the first token that begins with the key is the option (the key
// "compress" also finds "compressX:1").
#pragma once

#include <cstddef>

class CKwzFileArg {
public:
    // Characters of the option string and of every value buffer, terminator included.
    static constexpr size_t kBufferSize = 1024;

    // The string belongs to the caller: a buffer of kBufferSize characters, or null for
    // no options.
    explicit CKwzFileArg(wchar_t* args = nullptr) : m_args(args) {}
    void SetArgString(wchar_t* args) { m_args = args; }
    const wchar_t* GetArgString() const { return m_args; }

    bool HasArg(const wchar_t* key) const;
    // Missing: the default; empty value: true; else whether the value is "true" (any
    // letter case).
    bool GetBool(const wchar_t* key, bool defaultValue) const;
    // Present: the value as a decimal number (0 when empty or not a number).
    int GetInt(const wchar_t* key, int defaultValue) const;
    // The value, or the default when missing, into out (kBufferSize characters).
    void GetString(const wchar_t* key, wchar_t* out, const wchar_t* defaultValue) const;

    // Each replaces the key's tokens by "key:value" at the end; an option that would
    // make the string longer than 1023 characters is dropped. Nothing happens without
    // an option string.
    void SetBool(const wchar_t* key, bool value);
    void SetInt(const wchar_t* key, int value);
    void SetString(const wchar_t* key, const wchar_t* text);
    // Removes every token that begins with the key; false without an option string.
    bool RemoveArg(const wchar_t* key);

private:
    // Copies the found token's value (possibly empty) into value (kBufferSize).
    bool _Find(const wchar_t* key, wchar_t* value) const;

    wchar_t* m_args;
};
