// libFuzzer target of the INI catalogues: the bytes are written as the game folder's
// "actionconfig.ini" and "avatarconfig.ini" and both catalogues load them as the play
// table does, then hand out their default avatars.

#include "core/CAction_Manager.h"
#include "core/CAvact_Manager.h"
#include "platform/sys/Path.h"
#include "tests/core/FakeCatalogueOwner.h"
#include "tests/fixtures/TempFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // In memory where the machine has it: the files are written anew for every input.
    static TempFolder folder("fuzz-catalogue", std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
    static const bool made = !folder.Path().empty() && platform::MakeFolders(folder.Path() + "/config");
    if (!made)
        std::abort();
    // Written plainly: an atomic write's flush to the disk would cost most of the run.
    for (const char* name : {"/config/actionconfig.ini", "/config/avatarconfig.ini"})
        if (!std::ofstream(folder.Path() + name, std::ios::binary | std::ios::trunc)
                 .write(reinterpret_cast<const char*>(data), std::streamsize(size)))
            std::abort();

    FakeCatalogueOwner owner;
    CAction_Manager actions;
    actions.SetFolder(folder.Path());
    actions.SetOwner(&owner);
    actions.LoadConfig();
    for (const auto& item : actions.GetItems())
        if (item->m_nShowWidth < 0 || item->m_nShowHeight < 0 ||
            actions.FindAction(item->m_nType, item->m_nId) == nullptr)
            std::abort();

    CAvact_Manager avatars;
    avatars.SetFolder(folder.Path());
    avatars.SetOwner(&owner);
    avatars.LoadConfig();
    TablePerson person;
    (void)avatars.GetDefaultAvatar(person);
    return 0;
}
