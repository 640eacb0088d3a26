/*
 * Tests the module of a program that serves COM objects from its own process. Objects created with
 * the module count as locks; when the last one goes, the module sets an activity flag and signals
 * its shutdown event. The second test registers the program in a temporary registry, reads the
 * keys back and checks that unregistering removes them.
 */
#include "platform/com/CComExeModule.h"

#include "platform/com/CComObject.h"
#include "platform/com/ComRegistry.h"
#include "platform/sys/Path.h"
#include "tests/platform/com/TempRegistry.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr CLSID kServerClass = platform::MakeGuid("{7B8C9D0E-1F2A-4B3C-9D4E-5F6A7B8C9D01}");
constexpr GUID kServerApp = platform::MakeGuid("{7B8C9D0E-1F2A-4B3C-9D4E-5F6A7B8C9D02}");
constexpr GUID kServerLib = platform::MakeGuid("{7B8C9D0E-1F2A-4B3C-9D4E-5F6A7B8C9D03}");

struct IServed : IUnknown {
    static constexpr IID iid = platform::MakeGuid("{7B8C9D0E-1F2A-4B3C-9D4E-5F6A7B8C9D04}");
};
class CServed : public CComObjectRoot, public IServed {
public:
    using InterfaceMap = ComInterfaceMap<IServed>;
};

// A module with one class of the local server kind, an application id and a type library, so that
// registration has a key to write for each of them.
struct ServerModule : CComExeModule {
    ServerModule()
        : CComExeModule({ComClassEntry{.clsid = kServerClass,
                                       .description = "Served Class",
                                       .progId = "QorbTest.Served.1",
                                       .versionIndependentProgId = "QorbTest.Served",
                                       .createInstance = &CreateComInstance<CServed>,
                                       .kind = ComServerKind::LocalServer,
                                       .appId = kServerApp}},
                        ComTypeLibEntry{kServerLib, 1, 0, "Served 1.0 Type Library"})
    {
    }
};

TEST(CComExeModule, ReleaseOfTheLastLockSetsTheActivityFlagAndSignalsOnce)
{
    // The module is declared before the pointers and so destroyed after them; the objects still
    // count down its locks when they are released.
    ServerModule module;
    CComPtr<IServed> a = CComObject<CServed>::Create<IServed>(&module);
    CComPtr<IServed> b = CComObject<CServed>::Create<IServed>(&module);
    EXPECT_EQ(module.GetLockCount(), 2);
    a.Release();
    // One object is still alive, so the count is 1 and neither the flag nor the event may be set
    // yet.
    EXPECT_FALSE(module.Activity());
    EXPECT_FALSE(module.ShutdownEvent().WaitFor(0ms));
    b.Release();
    EXPECT_EQ(module.GetLockCount(), 0);
    EXPECT_TRUE(module.Activity());
    EXPECT_TRUE(module.ShutdownEvent().WaitFor(0ms));
    EXPECT_FALSE(module.ShutdownEvent().WaitFor(0ms)); // auto-reset
    // Unlike the event, which the first successful wait resets, the flag stays set until it is
    // cleared explicitly.
    module.ClearActivity();
    EXPECT_FALSE(module.Activity());
}

TEST(CComExeModule, RegistersTheProgramAsLocalServerWithItsApplicationId)
{
    TempRegistry registry;
    ServerModule module;
    ASSERT_EQ(module.RegisterServer(), S_OK);
    const std::string key = "CLSID\\" + platform::FormatGuid(kServerClass);
    // A local server is registered with the path of the running program, here the test executable
    // itself.
    EXPECT_EQ(platform::ClassesValue(key + "\\LocalServer32"), platform::ModulePath());
    EXPECT_EQ(platform::ClassesValue(key, "AppID"), platform::FormatGuid(kServerApp));
    EXPECT_EQ(platform::ClassesValue(key + "\\TypeLib"), platform::FormatGuid(kServerLib));
    // The server kind chooses the key: a LocalServer class must not also appear as an in-process
    // one.
    EXPECT_FALSE(platform::ClassesKeyExists(key + "\\InprocServer32"));
    // The name without a version leads to the current versioned name through CurVer.
    EXPECT_EQ(platform::ClassesValue("QorbTest.Served\\CurVer"), "QorbTest.Served.1");
    ASSERT_EQ(module.UnregisterServer(), S_OK);
    EXPECT_FALSE(platform::ClassesKeyExists(key));
    EXPECT_FALSE(platform::ClassesKeyExists("QorbTest.Served.1"));
}

} // namespace
