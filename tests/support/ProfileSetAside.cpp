#include "tests/support/ProfileSetAside.h"

#include <windows.h>

namespace
{

const wchar_t* const CompleteValue = L"Complete";
const wchar_t* const CopyKey = L"Profile";

bool HasValue(const std::wstring& path, const wchar_t* name)
{
    return RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool IsComplete(const std::wstring& backup)
{
    DWORD complete = 0, bytes = sizeof(complete);
    return RegGetValueW(HKEY_CURRENT_USER, backup.c_str(), CompleteValue, RRF_RT_REG_DWORD, nullptr, &complete,
                        &bytes) == ERROR_SUCCESS &&
           complete == 1;
}

bool SetValue(const std::wstring& path, const wchar_t* name, DWORD type, const void* data, DWORD bytes)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const bool set = RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes) == ERROR_SUCCESS;
    RegCloseKey(key);
    return set;
}

bool Mark(const std::wstring& profile, const std::wstring& backup)
{
    return SetValue(profile, ProfileSetAside::MarkValue, REG_SZ, backup.c_str(),
                    static_cast<DWORD>((backup.size() + 1) * sizeof(wchar_t)));
}

// The whole tree of from copied into to (made when missing); false when from is missing or the copy
// failed.
bool CopyInto(const std::wstring& from, const std::wstring& to)
{
    HKEY source = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, from.c_str(), 0, KEY_READ, &source) != ERROR_SUCCESS)
        return false;
    HKEY target = nullptr;
    bool copied = false;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &target, nullptr) ==
        ERROR_SUCCESS)
    {
        copied = RegCopyTreeW(source, nullptr, target) == ERROR_SUCCESS;
        RegCloseKey(target);
    }
    RegCloseKey(source);
    return copied;
}

void DeleteTree(const std::wstring& path)
{
    RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
}

} // namespace

ProfileSetAside::ProfileSetAside(const wchar_t* backup, const wchar_t* profile) : m_backup(backup), m_profile(profile)
{
    PutBackLeftover(backup, profile);
    if (KeyExists(m_backup))
        return; // still there: it could not be put back, and copying over it would lose it
    // A stop before the mark leaves the profile where it was and a copy that is never put back.
    const DWORD complete = 1;
    if ((KeyExists(m_profile) && !CopyInto(m_profile, m_backup + L"\\" + CopyKey)) ||
        !SetValue(m_backup, CompleteValue, REG_DWORD, &complete, sizeof(complete)))
    {
        DeleteTree(m_backup);
        return;
    }
    m_setAside = true;
    DeleteTree(m_profile);
    Mark(m_profile, m_backup);
}

ProfileSetAside::~ProfileSetAside()
{
    // Whatever the profile holds now is this run's own.
    if (m_setAside)
        PutBack(m_backup, m_profile);
}

ProfileSetAside::Outcome ProfileSetAside::PutBackLeftover(const wchar_t* backup, const wchar_t* profile)
{
    if (!KeyExists(backup))
        return Outcome::NothingAside;
    // The profile went only after the copy was complete: it is still there, whole.
    if (!IsComplete(backup))
    {
        DeleteTree(backup);
        return Outcome::IncompleteDropped;
    }
    // A profile without the mark was saved after the run's state had gone: the copy is older.
    if (KeyExists(profile) && !HasValue(profile, MarkValue))
    {
        DeleteTree(backup);
        return Outcome::LaterStateKept;
    }
    return PutBack(backup, profile) ? Outcome::PutBack : Outcome::Failed;
}

bool ProfileSetAside::PutBack(const std::wstring& backup, const std::wstring& profile)
{
    // The profile keeps the mark until the copy is in whole: a put-back stopped half-way is made
    // again from the start.
    DeleteTree(profile);
    const std::wstring copy = backup + L"\\" + CopyKey;
    if (KeyExists(copy))
    {
        if (!Mark(profile, backup) || !CopyInto(copy, profile))
            return false;
        // A state that was a run's own when it went aside (runs inside runs) comes back with its mark.
        if (HasValue(copy, MarkValue))
        {
            DeleteTree(backup);
            return true;
        }
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, profile.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
            return false;
        const bool unmarked = RegDeleteValueW(key, MarkValue) == ERROR_SUCCESS;
        RegCloseKey(key);
        if (!unmarked)
            return false;
    }
    DeleteTree(backup);
    return true;
}

bool ProfileSetAside::KeyExists(const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}
