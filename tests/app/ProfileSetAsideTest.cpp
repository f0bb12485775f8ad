// The user's saved state put aside while a run starts the program as on its first start: back
// whole when the run ends, and when a run stopped anywhere half-way, back only from a complete copy
// and never over a state saved after it.
#include "tests/support/ProfileSetAside.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <vector>

namespace
{

const wchar_t* const TestRoot = L"Software\\KestSetAsideTest";
const wchar_t* const Profile = L"Software\\KestSetAsideTest\\Profile";
const wchar_t* const Backup = L"Software\\KestSetAsideTest\\Backup";
const wchar_t* const OtherBackup = L"Software\\KestSetAsideTest\\OtherBackup";

struct Entry
{
    std::wstring key; // below the profile
    std::wstring name;
    DWORD type = REG_NONE;
    std::string bytes;

    bool operator==(const Entry& other) const
    {
        return key == other.key && name == other.name && type == other.type && bytes == other.bytes;
    }
    bool operator<(const Entry& other) const { return key != other.key ? key < other.key : name < other.name; }
};
using State = std::vector<Entry>;

void PrintTo(const Entry& entry, std::ostream* os)
{
    *os << std::string(entry.key.begin(), entry.key.end()) << "\\" << std::string(entry.name.begin(), entry.name.end())
        << " (" << entry.bytes.size() << " bytes)";
}

std::string Number(DWORD value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

std::string Text(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
}

// Every value below path, sorted; relative is the key's path below the tree's top.
void ReadTree(const std::wstring& path, const std::wstring& relative, State& state)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    for (DWORD index = 0;; ++index)
    {
        wchar_t name[256];
        BYTE data[1024];
        DWORD nameLength = 256, type = 0, size = sizeof(data);
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS)
            break;
        state.push_back({relative, name, type, std::string(reinterpret_cast<const char*>(data), size)});
    }
    std::vector<std::wstring> subkeys;
    for (DWORD index = 0;; ++index)
    {
        wchar_t name[256];
        DWORD nameLength = 256;
        if (RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        subkeys.push_back(name);
    }
    RegCloseKey(key);
    for (const std::wstring& subkey : subkeys)
        ReadTree(path + L"\\" + subkey, relative.empty() ? subkey : relative + L"\\" + subkey, state);
}

State Read(const std::wstring& path)
{
    State state;
    ReadTree(path, L"", state);
    std::sort(state.begin(), state.end());
    return state;
}

void Write(const std::wstring& path, const State& state)
{
    for (const Entry& entry : state)
    {
        const std::wstring full = entry.key.empty() ? path : path + L"\\" + entry.key;
        HKEY key = nullptr;
        ASSERT_EQ(
            RegCreateKeyExW(HKEY_CURRENT_USER, full.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        RegSetValueExW(key, entry.name.c_str(), 0, entry.type, reinterpret_cast<const BYTE*>(entry.bytes.data()),
                       static_cast<DWORD>(entry.bytes.size()));
        RegCloseKey(key);
    }
}

State Sorted(State state)
{
    std::sort(state.begin(), state.end());
    return state;
}

// What the user left: values at the top, in sections, and a bar's saved buttons a level deeper.
const State UsersState = Sorted({
    {L"", L"Version", REG_DWORD, Number(3)},
    {L"Settings", L"SelectionMode", REG_DWORD, Number(1)},
    {L"Settings", L"AdvancedMode", REG_DWORD, Number(1)},
    {L"Recent File List", L"File1", REG_SZ, Text(L"C:\\jobs\\march.kest")},
    {L"Workspace\\Bar-59392", L"Buttons", REG_BINARY, std::string("\x01\x80\x02\x00\x07\x00\xFF\x10", 8)},
});
// What a run's own program saves over it.
const State RunsState = Sorted({
    {L"Settings", L"SelectionMode", REG_DWORD, Number(0)},
    {L"Workspace\\Bar-59392", L"Buttons", REG_BINARY, std::string("\x01\x80\x05\x00", 4)},
});
// What the user saved later, in the program's own way (it knows no mark).
const State LaterState = Sorted({
    {L"Settings", L"SelectionMode", REG_DWORD, Number(1)},
    {L"Options", L"AskForFilename", REG_DWORD, Number(0)},
});

State Marked(const wchar_t* backup)
{
    return {{L"", ProfileSetAside::MarkValue, REG_SZ, Text(backup)}};
}

// A run stopped half-way by a kill: set aside, never destroyed.
void StartARunThatIsKilled(const wchar_t* backup)
{
    alignas(ProfileSetAside) static unsigned char room[sizeof(ProfileSetAside)];
    new (room) ProfileSetAside(backup, Profile);
}

class ProfileSetAsideTest : public ::testing::Test
{
protected:
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, TestRoot); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, TestRoot); }

    // A whole run: while it lasts the profile holds only the mark, and the run saves its own state.
    void RunWhole(const wchar_t* backup)
    {
        ProfileSetAside run(backup, Profile);
        EXPECT_EQ(Read(Profile), Marked(backup)) << "the profile as the run starts";
        Write(Profile, RunsState);
    }
};

TEST_F(ProfileSetAsideTest, AWholeRunHasTheUsersStateBackAsItWas)
{
    for (const State& users : {UsersState, State()})
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, TestRoot);
        Write(Profile, users);
        RunWhole(Backup);
        EXPECT_EQ(Read(Profile), users);
        EXPECT_EQ(ProfileSetAside::KeyExists(Profile), !users.empty());
        EXPECT_FALSE(ProfileSetAside::KeyExists(Backup));
    }
}

struct Stop
{
    const char* where;
    std::function<void()> leave; // the registry as the stop there leaves it
    ProfileSetAside::Outcome outcome;
    const State& after; // the profile once what was aside is dealt with
};

TEST_F(ProfileSetAsideTest, WhatARunStoppedHalfWayLeftIsPutBackOnlyWholeAndOnlyOverARunsState)
{
    using Outcome = ProfileSetAside::Outcome;
    const std::vector<Stop> stops = {
        {"while the run's program ran",
         [] {
             StartARunThatIsKilled(Backup);
             Write(Profile, RunsState);
         },
         Outcome::PutBack, UsersState},
        {"before the run's program wrote anything", [] { StartARunThatIsKilled(Backup); }, Outcome::PutBack,
         UsersState},
        {"while the set-aside copied the state (the copy cut short, the state still in place)",
         [] {
             Write(std::wstring(Backup) + L"\\Profile", {UsersState.front(), UsersState.back()});
         },
         Outcome::IncompleteDropped, UsersState},
        {"while the put-back copied the state back",
         [] {
             StartARunThatIsKilled(Backup);
             Write(Profile, RunsState);
             RegDeleteTreeW(HKEY_CURRENT_USER, Profile);
             Write(Profile, Marked(Backup));
             Write(Profile, {UsersState.front()});
         },
         Outcome::PutBack, UsersState},
        {"and the user saved a state of the program's own since",
         [] {
             StartARunThatIsKilled(Backup);
             Write(Profile, RunsState);
             RegDeleteTreeW(HKEY_CURRENT_USER, Profile);
             Write(Profile, LaterState);
         },
         Outcome::LaterStateKept, LaterState},
        {"and a whole run of another kind ran since",
         [] {
             StartARunThatIsKilled(Backup);
             Write(Profile, RunsState);
             ProfileSetAside other(OtherBackup, Profile);
             Write(Profile, LaterState);
         },
         Outcome::PutBack, UsersState},
    };
    for (const Stop& stop : stops)
    {
        SCOPED_TRACE(stop.where);
        RegDeleteTreeW(HKEY_CURRENT_USER, TestRoot);
        Write(Profile, UsersState);
        stop.leave();
        EXPECT_EQ(ProfileSetAside::PutBackLeftover(Backup, Profile), stop.outcome);
        EXPECT_EQ(Read(Profile), stop.after);
        EXPECT_FALSE(ProfileSetAside::KeyExists(Backup));
        EXPECT_EQ(ProfileSetAside::PutBackLeftover(Backup, Profile), ProfileSetAside::Outcome::NothingAside);

        // The next run meets the same rules when it starts: whatever it found is back as it ends.
        RegDeleteTreeW(HKEY_CURRENT_USER, TestRoot);
        Write(Profile, UsersState);
        stop.leave();
        RunWhole(Backup);
        EXPECT_EQ(Read(Profile), stop.after) << "after the next run";
        EXPECT_FALSE(ProfileSetAside::KeyExists(Backup));
    }
}

} // namespace
