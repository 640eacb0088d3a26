/*
 * Checks the registry calls against the store file they keep on disk: its exact bytes, names
 * compared without case, deletion of values and trees, damaged stores and closed handles. Each
 * test has a temporary registry folder of its own. Several tests read or replace the store file
 * directly, standing in for another process, and then look at it again through the registry calls.
 * Handles are closed by hand, so a test that reuses its key variable closes the old handle first.
 */
#include "platform/sys/Registry.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "tests/platform/com/TempRegistry.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_registry.Dir().empty());
        ClearDiagnostics();
    }
    std::string StoreFile() const { return m_registry.Dir() + "/HKEY_CURRENT_USER.store"; }

    // Opens, reads and closes in one step, so each call looks the key up afresh. The two markers
    // tell a missing key from a key without that value.
    static std::string Query(HKEY parent, std::string_view sub, std::string_view name)
    {
        HKEY key = nullptr;
        if (RegOpenKey(parent, sub, &key) != ERROR_SUCCESS)
            return "<no key>";
        std::string value;
        LONG status = RegQueryValue(key, name, value);
        RegCloseKey(key);
        return status == ERROR_SUCCESS ? value : "<no value>";
    }

    TempRegistry m_registry;
};

TEST_F(Registry, KeepsValuesAcrossReopenInTheFormatOnDisk)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\tormica", &key), ERROR_SUCCESS);
    // The empty name stands for the key's default value.
    EXPECT_EQ(RegSetValue(key, "", "default"), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValue(key, "Path", "a\nb"), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\tormica", ""), "default");
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\tormica", "Path"), "a\nb");
    // The roots are separate: a key made under one is not found under the other.
    EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "Software\\tormica", ""), "<no key>");

    // Lengths come before the data, so a line break inside a value cannot be mistaken for the end
    // of a record: "v 4 3" is followed by the four bytes of "Path" and at once by the three of
    // "a\nb". The parent key has a record of its own although only the child was created by name.
    std::string body = "qorb-registry 1\n"
                       "k 8\nSoftware\n"
                       "k 16\nSoftware\\tormica\n"
                       "v 0 7\ndefault\n"
                       "v 4 3\nPatha\nb\n";
    char trailer[64];
    // This is the 64-bit FNV-1a hash over all bytes before the trailer. The loop must take
    // unsigned bytes, since a negative char would be sign-extended and change the result.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : body)
        hash = (hash ^ c) * 0x100000001b3ull;
    // The 4 counts the records, two keys and two values, without the header line. The hash is
    // written without leading zeros.
    std::snprintf(trailer, sizeof trailer, "end 4 %llx\n", static_cast<unsigned long long>(hash));
    EXPECT_EQ(ReadWholeFile(StoreFile()), body + trailer);
}

TEST_F(Registry, ComparesKeyAndValueNamesWithoutCase)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Tormica\\InSound", &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValue(key, "Volume", "3"), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValue(key, "VOLUME", "4"), ERROR_SUCCESS);
    RegCloseKey(key);

    EXPECT_EQ(Query(HKEY_CURRENT_USER, "software\\TORMICA\\insound", "volume"), "4");
    // Creating a key that exists opens it, whatever the spelling, and keeps its subkeys.
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "SOFTWARE\\tormica", &key), ERROR_SUCCESS);
    EXPECT_EQ(RegEnumKeys(key), std::vector<std::string>{"InSound"}); // first spelling kept
    RegCloseKey(key);
}

TEST_F(Registry, DeletesValuesAndWholeTreesOnly)
{
    HKEY key = nullptr;
    // AlphaB begins with the name Alpha, so a deletion that matched by bare prefix would wrongly
    // take it along.
    for (const char* path : {"CLSID\\Alpha\\InprocServer32", "CLSID\\Alpha\\ProgID", "CLSID\\AlphaB", "CLSID\\Beta"}) {
        ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, path, &key), ERROR_SUCCESS);
        // Each key stores its own path, so a later query shows that the right key survived.
        RegSetValue(key, "", path);
        RegCloseKey(key);
    }
    ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "CLSID", &key), ERROR_SUCCESS);
    EXPECT_EQ(RegEnumKeys(key), (std::vector<std::string>{"Alpha", "AlphaB", "Beta"}));

    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "clsid\\alpha"), ERROR_SUCCESS);
    // The handle was opened before the deletion and still lists the current subkeys.
    EXPECT_EQ(RegEnumKeys(key), (std::vector<std::string>{"AlphaB", "Beta"}));
    EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "CLSID\\Alpha\\InprocServer32", ""), "<no key>");
    EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "CLSID\\AlphaB", ""), "CLSID\\AlphaB");
    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "CLSID\\Alpha"), ERROR_FILE_NOT_FOUND);
    // An empty path would mean the whole root, so it is refused.
    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, ""), ERROR_ACCESS_DENIED);

    EXPECT_EQ(RegDeleteValue(key, "missing"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "CLSID\\Beta", &key), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, ""), ERROR_SUCCESS);
    std::string value;
    EXPECT_EQ(RegQueryValue(key, "", value), ERROR_FILE_NOT_FOUND);
    // A key deleted under an open handle refuses further changes.
    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "CLSID\\Beta"), ERROR_SUCCESS);
    // The handle is still open, so the error says that the key is gone, not that the handle is
    // invalid as it would be after closing.
    EXPECT_EQ(RegSetValue(key, "x", "y"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(Registry, SeesChangesMadeBySomeoneElseThroughAnOpenHandle)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\tormica", &key), ERROR_SUCCESS);
    RegSetValue(key, "Who", "first");
    // Both copies are complete stores with their trailers, so they can be put back as they are and
    // pass the damage check.
    std::string before = *ReadWholeFile(StoreFile());
    RegSetValue(key, "Who", "second");
    std::string after = *ReadWholeFile(StoreFile());
    // Another process puts the earlier store back; the open handle reads it, not a cache.
    ASSERT_TRUE(WriteFileAtomically(StoreFile(), before));
    std::string value;
    EXPECT_EQ(RegQueryValue(key, "Who", value), ERROR_SUCCESS);
    EXPECT_EQ(value, "first");
    ASSERT_TRUE(WriteFileAtomically(StoreFile(), after));
    EXPECT_EQ(RegQueryValue(key, "Who", value), ERROR_SUCCESS);
    EXPECT_EQ(value, "second");
    RegCloseKey(key);
}

TEST_F(Registry, RefusesADamagedStoreWholeAndKeepsItAside)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\tormica", &key), ERROR_SUCCESS);
    RegSetValue(key, "A", "1");
    RegSetValue(key, "B", "2");
    RegCloseKey(key);
    std::string whole = *ReadWholeFile(StoreFile());

    std::string flipped = whole;
    // The offset 7 skips "v 1 1", the line break and the name A, and lands on the value's only
    // byte. All lengths still fit after the change, so only the hash can reveal it.
    flipped[whole.find("v 1 1\nA1") + 7] = '9';
    // The cases are a store without its last line break, one without its trailer, one cut before
    // the record of B, one with a changed byte, and one that is no store at all.
    for (const std::string& damaged : {whole.substr(0, whole.size() - 1), whole.substr(0, whole.find("end")),
                                       whole.substr(0, whole.find("v 1 1\nB")), flipped, std::string("garbage")}) {
        ClearDiagnostics();
        ASSERT_TRUE(WriteFileAtomically(StoreFile(), damaged));
        // The record of A is intact in some of these cases, but nothing may be read from a store
        // that fails its check.
        EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\tormica", "A"), "<no key>") << damaged;
        EXPECT_TRUE(DiagnosticsContain("damaged or truncated")) << damaged;
    }

    // The file still holds the last case, "garbage". Creating a key starts a new store, and the
    // bad file must survive beside it under another name.
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\other", &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(ReadWholeFile(StoreFile() + ".damaged"), "garbage");
    // No value rather than no key: the new key was stored, it merely has no value of this name.
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\other", "x"), "<no value>");
}

TEST_F(Registry, RefusesUnknownHandles)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software", &key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    std::string value;
    // The variable still holds the closed handle, which must not reach the key although the key
    // itself exists.
    EXPECT_EQ(RegQueryValue(key, "", value), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Nothing", &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, FindsItsFolderFromTheEnvironment)
{
    EXPECT_EQ(RegistryDir(), m_registry.Dir());
    // While it is set this variable decides the folder; without it XDG_CONFIG_HOME is asked next
    // and then HOME.
    unsetenv("QORB_REGISTRY_DIR");
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the pointer; the pointer itself is later only
    // compared with null.
    std::string keep = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(RegistryDir(), "/somewhere/config/tormica");
    setenv("XDG_CONFIG_HOME", "relative", 1); // not absolute: ignored
    // Without HOME there is no expected folder to build, so the check is left out.
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(RegistryDir(), std::string(home) + "/.config/tormica");
    }
    if (saved)
        setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
