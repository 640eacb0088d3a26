#pragma once
// Resource libraries built in the test: strings by id and PNG pictures by name, written
// into a temporary folder and loaded as the program loads its packs.

#include "platform/gfx/Png.h"
#include "platform/sys/Path.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/sys/ResourcePackWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace shelltest {

// A one-pixel opaque picture whose colour tells which picture it is.
inline std::string PixelPng(uint32_t rgb)
{
    const std::vector<uint8_t> png = platform::EncodePng(platform::Surface(1, 1, 0xFF000000 | rgb));
    return std::string(png.begin(), png.end());
}

struct Pack {
    std::map<UINT, std::string> strings;
    std::vector<std::pair<std::string, std::string>> icons;
    std::vector<std::pair<std::string, std::string>> bitmaps;

    // Writes the pack to `path` (making its folder); fails the test when it cannot.
    void Write(const std::string& path) const
    {
        platform::ResourcePackWriter writer;
        for (const auto& [id, text] : strings)
            ASSERT_TRUE(writer.AddString(id, text));
        for (const auto& [name, bytes] : icons)
            ASSERT_TRUE(writer.Add(platform::ResourceKind::Icon, name, bytes));
        for (const auto& [name, bytes] : bitmaps)
            ASSERT_TRUE(writer.Add(platform::ResourceKind::Bitmap, name, bytes));
        std::string bytes;
        ASSERT_TRUE(writer.Write(bytes));
        ASSERT_TRUE(platform::MakeFolders(std::string(platform::FolderOf(path))));
        ASSERT_TRUE(platform::WriteFileAtomically(path, bytes));
    }
};

// A loaded library, freed at the end of the scope.
class LoadedPack {
public:
    LoadedPack(const Pack& pack, const std::string& path)
    {
        pack.Write(path);
        m_module = LoadLibrary(path);
    }
    ~LoadedPack()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    LoadedPack(const LoadedPack&) = delete;
    LoadedPack& operator=(const LoadedPack&) = delete;
    HMODULE Get() const { return m_module; }

private:
    HMODULE m_module = nullptr;
};

} // namespace shelltest
