#pragma once
// The program's saved state (HKEY_CURRENT_USER\Software\QuillMere\Kest: options, selection mode,
// the interface, the recent lists) is the user's own in any wine prefix but one that the scripts
// made for the tests or the demonstration (tools/wine-env.sh), which carries the mark
// C:\kest-test-prefix. A test that clears it, or a part of it, does so only where that mark is, and
// fails saying why anywhere else.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace test_prefix
{

inline const wchar_t* const ProgramStateKey = L"Software\\QuillMere\\Kest";

// Whether this runs in a prefix made for the tests or the demonstration.
inline ::testing::AssertionResult InTestPrefix()
{
    wchar_t mark[MAX_PATH] = {};
    if (!ExpandEnvironmentStringsW(L"%SystemDrive%\\kest-test-prefix", mark, MAX_PATH))
        return ::testing::AssertionFailure() << "the system drive of this wine prefix is not known";
    if (GetFileAttributesW(mark) != INVALID_FILE_ATTRIBUTES)
        return ::testing::AssertionSuccess();
    char shown[MAX_PATH] = {};
    WideCharToMultiByte(CP_UTF8, 0, mark, -1, shown, MAX_PATH, nullptr, nullptr);
    return ::testing::AssertionFailure()
           << "this wine prefix has no " << shown
           << ", the mark of a prefix made for the tests: it may be a user's, whose saved state of the program"
              " no test clears. Run the tests through tools/test.sh, or with WINEPREFIX unset.";
}

// The key below HKEY_CURRENT_USER (the program's saved state, or a part of it) deleted, only in a
// prefix made for the tests.
inline ::testing::AssertionResult ClearProgramState(const wchar_t* key = ProgramStateKey)
{
    ::testing::AssertionResult here = InTestPrefix();
    if (!here)
        return here;
    const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, key);
    if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND)
        return ::testing::AssertionSuccess();
    char shown[MAX_PATH] = {};
    WideCharToMultiByte(CP_UTF8, 0, key, -1, shown, MAX_PATH, nullptr, nullptr);
    return ::testing::AssertionFailure() << "HKEY_CURRENT_USER\\" << shown << " could not be deleted (error "
                                         << status << ")";
}

// For a test that changes the program's saved state: cleared at its start and again at its end,
// so that it and the tests after it start the program as on its first start.
class ClearedProgramState
{
public:
    ClearedProgramState() : m_cleared(ClearProgramState()) {}
    ~ClearedProgramState()
    {
        if (m_cleared)
            ClearProgramState();
    }
    ClearedProgramState(const ClearedProgramState&) = delete;
    ClearedProgramState& operator=(const ClearedProgramState&) = delete;

    // Whether the state was cleared at the start; when not, the reason.
    const ::testing::AssertionResult& Cleared() const { return m_cleared; }

private:
    ::testing::AssertionResult m_cleared;
};

} // namespace test_prefix
