#pragma once
// The user's saved state of the program (HKEY_CURRENT_USER\Software\QuillMere\Kest): options,
// selection mode, the interface. A run that starts the program as on its first start puts the state
// aside under a backup key and has it back when it ends.
//
// The copy is whole and marked so (its value "Complete", written last) before the state goes; the
// program's key then carries the mark "KestSetAside" (the backup's key) for as long as it holds a
// run's state. A run stopped half-way leaves its backup: the next one, or tools/run.sh as it ends,
// puts it back, but only a complete copy, and only over a run's state (marked, or none): a copy cut
// short is dropped, and state saved without the mark since is kept.
#include <string>

class ProfileSetAside
{
public:
    static constexpr const wchar_t* ProfileKey = L"Software\\QuillMere\\Kest";

    // What putting back a state left aside did.
    enum class Outcome
    {
        NothingAside,
        PutBack,
        IncompleteDropped,
        LaterStateKept,
        Failed,
    };

    // The profile's state put aside under backup (a key below HKEY_CURRENT_USER), after a state left
    // there by a run stopped half-way is put back.
    explicit ProfileSetAside(const wchar_t* backup, const wchar_t* profile = ProfileKey);
    ~ProfileSetAside();
    ProfileSetAside(const ProfileSetAside&) = delete;
    ProfileSetAside& operator=(const ProfileSetAside&) = delete;

    // Puts back what a run stopped half-way left aside under backup, by the rules above.
    static Outcome PutBackLeftover(const wchar_t* backup, const wchar_t* profile = ProfileKey);

    // Whether the key below HKEY_CURRENT_USER is there.
    static bool KeyExists(const std::wstring& path);

    // The value that marks the profile as a run's own while its user's state is aside.
    static constexpr const wchar_t* MarkValue = L"KestSetAside";

private:
    static bool PutBack(const std::wstring& backup, const std::wstring& profile);

    std::wstring m_backup;
    std::wstring m_profile;
    bool m_setAside = false;
};
