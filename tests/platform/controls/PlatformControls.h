#pragma once
// A test with its own registry store in which the platform library's controls are
// registered, and a top-level window to host them.

#include "platform/com/ComActivation.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "tests/platform/com/TempRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

class PlatformControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RegisterServerLibrary(PLATFORM_LIBRARY), S_OK);
        host.Create("host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 320, 240}, nullptr);
    }
    void TearDown() override
    {
        host.DestroyWindow();
        platform::headless::Pump();
    }

    // Writes the host's picture for a person to look at, into a folder named in the output.
    void WritePicture(const std::string& name)
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qorb-pictures";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        ASSERT_TRUE(platform::headless::DumpPng(host, path));
        std::printf("picture: %s\n", path.c_str());
    }

    TempRegistry registry;
    CWnd host;
};
