/*
 * Exercises the named mutex calls inside one process and between forked ones, the names they
 * refuse, and the choice of the runtime folder. The set-up points XDG_RUNTIME_DIR at a temporary
 * folder for each test and the tear-down puts the earlier setting back, so a test may change the
 * variable freely. Checks of another process go through InChild, which brings back only an exit
 * status.
 */
#include "platform/sys/NamedMutex.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "tests/fixtures/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class NamedMutex : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_folder.Path().empty());
        const char* saved = std::getenv("XDG_RUNTIME_DIR");
        // Copied at once because setenv may invalidate the pointer from getenv; the flag tells an
        // unset variable from an empty one.
        m_saved = saved ? saved : "";
        m_hadSaved = saved != nullptr;
        setenv("XDG_RUNTIME_DIR", m_folder.Path().c_str(), 1);
    }
    void TearDown() override
    {
        if (m_hadSaved)
            setenv("XDG_RUNTIME_DIR", m_saved.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    // Runs the check in a child process and returns its exit status.
    template <class Check> static int InChild(Check check)
    {
        pid_t pid = fork();
        // The child leaves through _exit, so it runs no destructors or exit handlers inherited
        // from the test program. A failed expectation there would not reach the parent, hence the
        // check answers by its return value.
        if (pid == 0)
            _exit(check());
        // This start value does not decode as a normal exit, so a failed waitpid gives -1 just as
        // a child killed by a signal does.
        int status = -1;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static int OpenInChild() { return InChild([] { return OpenMutex(MUTEX_ALL_ACCESS, 0, "zarnel") ? 1 : 0; }); }

    TempFolder m_folder{"runtime"};
    std::string m_saved;
    bool m_hadSaved = false;
};

TEST_F(NamedMutex, ExistsWhileAnyHandleIsOpen)
{
    EXPECT_EQ(OpenMutex(MUTEX_ALL_ACCESS, 0, "zarnel"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    HANDLE first = CreateMutex(nullptr, 1, "zarnel");
    ASSERT_NE(first, nullptr);
    // A fresh creation has to overwrite the error left by the failed OpenMutex above; callers tell
    // new from existing by this value alone.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    HANDLE second = CreateMutex(nullptr, 1, "zarnel");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    HANDLE opened = OpenMutex(MUTEX_ALL_ACCESS, 0, "zarnel");
    EXPECT_NE(opened, nullptr);
    EXPECT_EQ(OpenMutex(MUTEX_ALL_ACCESS, 0, "other"), nullptr);

    EXPECT_TRUE(CloseHandle(first));
    EXPECT_TRUE(CloseHandle(opened));
    EXPECT_NE(OpenMutex(MUTEX_ALL_ACCESS, 0, "zarnel"), nullptr) << "still held by the second handle";
    EXPECT_TRUE(CloseHandle(second));
    // The handle is already closed, so closing it again must fail rather than pass unnoticed.
    EXPECT_FALSE(CloseHandle(second));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(NamedMutex, IsSharedWithOtherProcessesAndGoesWithADeadOne)
{
    HANDLE mine = CreateMutex(nullptr, 1, "zarnel");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(OpenInChild(), 1);
    // Creating the name in the child yields a handle too; the last error shows that the parent's
    // mutex was found.
    EXPECT_EQ(InChild([] { return CreateMutex(nullptr, 1, "zarnel") && GetLastError() == ERROR_ALREADY_EXISTS ? 1 : 0; }), 1);
    EXPECT_TRUE(CloseHandle(mine));
    EXPECT_EQ(OpenInChild(), 0);

    // A child that creates it and dies without closing leaves nothing behind.
    EXPECT_EQ(InChild([] { return CreateMutex(nullptr, 1, "zarnel") ? 1 : 0; }), 1);
    EXPECT_EQ(OpenMutex(MUTEX_ALL_ACCESS, 0, "zarnel"), nullptr);
}

TEST_F(NamedMutex, RefusesNamesThatAreNotPlainFileNames)
{
    platform::ClearDiagnostics();
    EXPECT_EQ(CreateMutex(nullptr, 1, "../zarnel"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
    EXPECT_TRUE(platform::DiagnosticsContain("named mutex"));
}

TEST_F(NamedMutex, RuntimeFolderFallsBackToAPrivateTmpFolder)
{
    EXPECT_EQ(platform::RuntimeDir(), m_folder.Path());
    unsetenv("XDG_RUNTIME_DIR");
    std::string dir = platform::RuntimeDir();
    EXPECT_EQ(dir, "/tmp/qorb-" + std::to_string(getuid()));
    struct stat st;
    // lstat examines the entry itself, so a symbolic link in place of the folder would not pass
    // with its target's mode.
    ASSERT_EQ(lstat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

} // namespace
