// Puts back the user's saved state of the program that a run stopped half-way left aside under the
// key named on the command line (below HKEY_CURRENT_USER): tools/run.sh runs it as it starts and as
// it ends, however it ends. Says what it did; the status is 1 when a state aside could not be put
// back, 2 when no key was named.
#include "tests/support/ProfileSetAside.h"

#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2 || !argv[1][0])
    {
        std::fprintf(stderr, "usage: kest_profile_putback <backup key below HKEY_CURRENT_USER>\n");
        return 2;
    }
    std::wstring backup(MultiByteToWideChar(CP_ACP, 0, argv[1], -1, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, argv[1], -1, &backup[0], static_cast<int>(backup.size()));
    backup.resize(backup.size() - 1);
    const char* said = nullptr;
    switch (ProfileSetAside::PutBackLeftover(backup.c_str()))
    {
    case ProfileSetAside::Outcome::NothingAside:
        return 0;
    case ProfileSetAside::Outcome::PutBack:
        said = "the saved state of the program that was set aside is back";
        break;
    case ProfileSetAside::Outcome::IncompleteDropped:
        said = "a copy of the saved state that was cut short was dropped; the state itself had stayed";
        break;
    case ProfileSetAside::Outcome::LaterStateKept:
        said = "the saved state of the program was saved anew after it was set aside: kept, the older copy "
               "dropped";
        break;
    case ProfileSetAside::Outcome::Failed:
        std::printf("the saved state of the program set aside under HKEY_CURRENT_USER\\%s could not be put back\n",
                    argv[1]);
        return 1;
    }
    std::printf("%s (HKEY_CURRENT_USER\\%s)\n", said, argv[1]);
    return 0;
}
