/*
 * Tests a COM server in a shared library from registration to removal, using the test widget
 * library. The fixture registers the library in a temporary registry before each test; the tests
 * then read the keys back, create widgets by class id and by program name, receive events, take
 * over allocated memory and turn failed calls into exceptions. The last test unregisters the
 * library and compares the stored registry with its earlier state.
 */
#include "platform/com/CComError.h"
#include "platform/com/ComActivation.h"
#include "platform/com/ComRegistry.h"
#include "platform/com/CoTaskMem.h"
#include "platform/com/IConnectionPoint.h"
#include "platform/sys/Path.h"
#include "platform/sys/Registry.h"
#include "tests/fixtures/com/ITestWidget.h"
#include "tests/platform/com/CRecordingSink.h"
#include "tests/platform/com/TempRegistry.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::string WidgetLibrary()
{
    // The library is looked for beside the test program, so the tests do not depend on the working
    // directory.
    return std::string(FolderOf(ModulePath())) + "/libQorbTestWidget.so";
}

const std::string kClassKey = "CLSID\\" + FormatGuid(CLSID_TestWidget);

class InProcessServer : public ::testing::Test {
protected:
    // The temporary registry is a member, so it exists before SetUp registers the library and
    // lasts until the test has ended.
    void SetUp() override { ASSERT_EQ(RegisterServerLibrary(WidgetLibrary()), S_OK); }

    TempRegistry m_registry;
};

TEST_F(InProcessServer, RegistrationWritesClassProgIdsAndTypeLibrary)
{
    struct Case { std::string key; const char* name; std::string value; };
    // The library's version, 1.2, is part of its key; its path is stored one level further down
    // under the number 0 and win32.
    const std::string lib = "TypeLib\\" + FormatGuid(LIBID_TestWidgetLib) + "\\1.2";
    for (const Case& c : {Case{kClassKey, "", "TestWidget Class"},
                          Case{kClassKey + "\\ProgID", "", "QorbTest.Widget.1"},
                          Case{kClassKey + "\\VersionIndependentProgID", "", "QorbTest.Widget"},
                          Case{kClassKey + "\\InprocServer32", "", WidgetLibrary()},
                          Case{kClassKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
                          Case{kClassKey + "\\TypeLib", "", FormatGuid(LIBID_TestWidgetLib)},
                          Case{kClassKey + "\\ToolboxBitmap32", "", WidgetLibrary() + ", 101"},
                          Case{kClassKey + "\\Version", "", "1.0"},
                          Case{"QorbTest.Widget.1", "", "TestWidget Class"},
                          Case{"QorbTest.Widget.1\\CLSID", "", FormatGuid(CLSID_TestWidget)},
                          Case{"QorbTest.Widget", "", "TestWidget Class"},
                          Case{"QorbTest.Widget\\CLSID", "", FormatGuid(CLSID_TestWidget)},
                          Case{"QorbTest.Widget\\CurVer", "", "QorbTest.Widget.1"},
                          Case{lib, "", "QorbTest 1.2 Type Library"},
                          Case{lib + "\\0\\win32", "", WidgetLibrary()}})
        EXPECT_EQ(ClassesValue(c.key, c.name).value_or("<none>"), c.value) << c.key << " " << c.name;
    // These two keys are markers: their presence is what is checked, not a value.
    EXPECT_TRUE(ClassesKeyExists(kClassKey + "\\Programmable"));
    EXPECT_TRUE(ClassesKeyExists(kClassKey + "\\Control"));
}

TEST_F(InProcessServer, CreatesByClassIdAndByProgId)
{
    CComPtr<ITestWidget> byClass;
    ASSERT_EQ(CoCreateInstance(CLSID_TestWidget, CLSCTX_INPROC_SERVER, byClass), S_OK);
    int32_t sum = 0;
    EXPECT_EQ(byClass->Add(40, 2, &sum), S_OK);
    EXPECT_EQ(sum, 42);

    // Both the versioned and the unversioned name must lead to the same class id.
    for (const char* progId : {"QorbTest.Widget", "QorbTest.Widget.1"}) {
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << progId;
        EXPECT_EQ(clsid, CLSID_TestWidget);
        CComPtr<ITestWidget> byProgId;
        EXPECT_EQ(CoCreateInstance(clsid, CLSCTX_ALL, byProgId), S_OK);
        // Creating twice gives two objects, not one that is shared.
        EXPECT_NE(byProgId.get(), byClass.get());
    }
    CLSID none{};
    EXPECT_EQ(CLSIDFromProgID("QorbTest.Nothing", &none), CO_E_CLASSSTRING);
}

TEST_F(InProcessServer, EventsReachTheAdvisedSink)
{
    CComPtr<ITestWidget> widget;
    ASSERT_EQ(CoCreateInstance(CLSID_TestWidget, CLSCTX_INPROC_SERVER, widget), S_OK);
    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(widget.QueryInterface(container), S_OK);
    CComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(_ITestWidgetEvents::iid, &point), S_OK);
    CRecordingSink* sink = nullptr;
    // sinkRef holds the test's reference and keeps the raw pointer valid, so the events can still
    // be read after the ping.
    auto sinkRef = MakeSink(_ITestWidgetEvents::iid, &sink);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(sinkRef, &cookie), S_OK);
    widget->Ping(-5);
    // Event 1 carries the short it was given and a long of twice its value: -5 and -10.
    EXPECT_EQ(sink->events, std::vector<std::string>{"1 s-5 l-10"});
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
}

TEST_F(InProcessServer, TypeLibraryIsFoundAtItsVersionOnly)
{
    std::string path;
    EXPECT_EQ(QueryPathOfRegTypeLib(LIBID_TestWidgetLib, 1, 2, 0, &path), S_OK);
    EXPECT_EQ(path, WidgetLibrary());
    // Version 1.1 is not answered with the registered 1.2.
    EXPECT_EQ(QueryPathOfRegTypeLib(LIBID_TestWidgetLib, 1, 1, 0, &path), TYPE_E_LIBNOTREGISTERED);
    // A class id is no library id, even though the class belongs to that library.
    EXPECT_EQ(QueryPathOfRegTypeLib(CLSID_TestWidget, 1, 2, 0, &path), TYPE_E_LIBNOTREGISTERED);
}

TEST_F(InProcessServer, TaskAllocatorArraysBelongToTheCaller)
{
    CComPtr<ITestWidget> widget;
    ASSERT_EQ(CoCreateInstance(CLSID_TestWidget, CLSCTX_INPROC_SERVER, widget), S_OK);
    card* cards = nullptr;
    ASSERT_EQ(widget->DealCards(3, &cards), S_OK);
    EXPECT_EQ(cards[2], (card{0, 4}));
    // The array was allocated inside the library; the shared task allocator is what lets the
    // caller free it here.
    CoTaskMemFree(cards);
}

TEST_F(InProcessServer, FailedCallAndMissingInterfaceRaiseTheComError)
{
    CComPtr<ITestWidget> widget;
    ASSERT_EQ(CoCreateInstance(CLSID_TestWidget, CLSCTX_INPROC_SERVER, widget), S_OK);
    int32_t sum = 0;
    // ComCall passes the arguments on to the method and throws only if the result is a failure, so
    // the sum arrives through the pointer as in a direct call.
    EXPECT_NO_THROW(ComCall(widget, &ITestWidget::Add, 1, 2, &sum));
    EXPECT_EQ(sum, 3);
    try {
        ComCall(widget, &ITestWidget::Fail);
        // Reached only if the failing call did not throw.
        ADD_FAILURE() << "no COM error";
    } catch (const CComError& e) {
        EXPECT_EQ(e.Error(), E_FAIL);
        EXPECT_EQ(e.InterfaceId(), ITestWidget::iid);
    }
    CComPtr<ITestWidget> missing;
    try {
        // Calling through an empty pointer must raise E_POINTER. With no object to ask, the
        // interface id in the error has to come from the pointer's type.
        ComCall(missing, &ITestWidget::Ping, int16_t(1));
        ADD_FAILURE() << "no COM error";
    } catch (const CComError& e) {
        EXPECT_EQ(e.Error(), E_POINTER);
        EXPECT_EQ(e.InterfaceId(), ITestWidget::iid);
    }
}

TEST_F(InProcessServer, UnregistrationRemovesExactlyWhatRegistrationWrote)
{
    // Undoes the registration made by SetUp, so that the snapshot below holds none of the widget's
    // keys.
    ASSERT_EQ(UnregisterServerLibrary(WidgetLibrary()), S_OK);
    // A foreign class in the same store shows that registering and unregistering leave other
    // entries alone.
    SetClassesValue("CLSID\\{00000000-0000-0000-0000-00000000AAAA}", "", "Other Class");
    const std::string bare = ReadWholeFile(m_registry.Dir() + "/HKEY_CLASSES_ROOT.store").value_or("");
    ASSERT_EQ(RegisterServerLibrary(WidgetLibrary()), S_OK);
    ASSERT_EQ(UnregisterServerLibrary(WidgetLibrary()), S_OK);
    // The whole file is compared, so a leftover empty key or a changed foreign entry would show
    // too.
    EXPECT_EQ(ReadWholeFile(m_registry.Dir() + "/HKEY_CLASSES_ROOT.store").value_or(""), bare);
    for (const char* key : {"QorbTest.Widget", "QorbTest.Widget.1"}) EXPECT_FALSE(ClassesKeyExists(key)) << key;
    EXPECT_FALSE(ClassesKeyExists("TypeLib\\" + FormatGuid(LIBID_TestWidgetLib)));

    CComPtr<ITestWidget> widget;
    EXPECT_EQ(CoCreateInstance(CLSID_TestWidget, CLSCTX_INPROC_SERVER, widget), REGDB_E_CLASSNOTREG);
    // Allowing every kind of server does not help, as no other kind is registered for the class
    // either.
    EXPECT_EQ(CoCreateInstance(CLSID_TestWidget, CLSCTX_ALL, widget), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(widget);
}

} // namespace
