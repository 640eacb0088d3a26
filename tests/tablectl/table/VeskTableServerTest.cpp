/*
 * Registers the card table's shared library as a COM host would, then works with the control
 * through the registry and its interfaces. The VeskTableServer tests share a fixture that
 * registers the library before each body runs, so they start with the class present. They check
 * the keys written, creation by class id and ProgID, a sound from the running countdown, and
 * removal. The last test needs no registration: it builds CTable directly and checks the events
 * its connection point delivers to two sinks.
 */
#include "common/ITable.h"
#include "common/_ITableEvents.h"
#include "platform/com/ComActivation.h"
#include "platform/com/ComRegistry.h"
#include "platform/com/IConnectionPoint.h"
#include "platform/com/IControlWindow.h"
#include "platform/sys/Path.h"
#include "platform/sys/Sound.h"
#include "platform/ui/VirtualClock.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "tablectl/CTable.h"
#include "tests/platform/com/CRecordingSink.h"
#include "tests/platform/com/TempRegistry.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// The suites live in build/tests, the game folder in build/game.
std::string TableLibrary()
{
    // With the test program at build/tests/X, the inner FolderOf yields build/tests and the outer
    // one build. The registry values are compared with this same string, so registration must
    // store the path exactly as it is given here.
    return std::string(FolderOf(FolderOf(ModulePath()))) + "/game/bin/libVeskTable.so";
}

const std::string kClassKey = "CLSID\\" + FormatGuid(CLSID_Table);

// A test host: the control registered in a registry store of its own.
class VeskTableServer : public ::testing::Test {
protected:
    // m_registry is constructed with the fixture, before SetUp runs, so registration writes into
    // the temporary store. A failed ASSERT here keeps the test body from running without a class.
    void SetUp() override { ASSERT_EQ(RegisterServerLibrary(TableLibrary()), S_OK); }

    TempRegistry m_registry;
};

TEST_F(VeskTableServer, RegistersClassProgIdsAndTypeLibraryVersion)
{
    // One expected value; an empty name means the default value of the key.
    struct Case {
        std::string key;
        const char* name;
        std::string value;
    };
    for (const Case& c : {Case{kClassKey, "", "Table Class"},
                          Case{kClassKey + "\\ProgID", "", "VeskTable.Table.1"},
                          Case{kClassKey + "\\VersionIndependentProgID", "", "VeskTable.Table"},
                          Case{kClassKey + "\\InprocServer32", "", TableLibrary()},
                          Case{kClassKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
                          Case{kClassKey + "\\ToolboxBitmap32", "", TableLibrary() + ", 102"},
                          Case{kClassKey + "\\MiscStatus", "", "0"},
                          Case{kClassKey + "\\MiscStatus\\1", "", "131473"},
                          Case{kClassKey + "\\TypeLib", "", FormatGuid(LIBID_VESKTABLELib)},
                          Case{kClassKey + "\\Version", "", "1.0"},
                          Case{"VeskTable.Table.1\\CLSID", "", FormatGuid(CLSID_Table)},
                          Case{"VeskTable.Table\\CurVer", "", "VeskTable.Table.1"}}) {
        EXPECT_EQ(ClassesValue(c.key, c.name).value_or("<none>"), c.value) << c.key << " " << c.name;
    }
    for (const char* sub : {"\\Programmable", "\\Control", "\\Insertable"}) EXPECT_TRUE(ClassesKeyExists(kClassKey + sub)) << sub;

    std::string path;
    EXPECT_EQ(QueryPathOfRegTypeLib(LIBID_VESKTABLELib, 1, 2, 0, &path), S_OK);
    // The type library's version 1.2 is separate from the class version 1.0 above. A request for
    // 1.1 has to fail although 1.2 is registered, so a higher minor version does not satisfy a
    // lower one.
    EXPECT_EQ(QueryPathOfRegTypeLib(LIBID_VESKTABLELib, 1, 1, 0, &path), TYPE_E_LIBNOTREGISTERED);
}

TEST_F(VeskTableServer, CreatedByClassIdAndProgIdAnswersItsInterfaces)
{
    CComPtr<ITable> table;
    ASSERT_EQ(CoCreateInstance(CLSID_Table, CLSCTX_INPROC_SERVER, table), S_OK);
    CComPtr<ICommTable> common;
    EXPECT_EQ(table.QueryInterface(common), S_OK);
    CComPtr<IConnectionPointContainer> container;
    EXPECT_EQ(table.QueryInterface(container), S_OK);

    // The name without a number and the numbered one must both lead to the same class.
    for (const char* progId : {"VeskTable.Table", "VeskTable.Table.1"}) {
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << progId;
        EXPECT_EQ(clsid, CLSID_Table) << progId;
    }

    // The host's set-up, then a deal, seen through the interface alone.
    EXPECT_EQ(table->InitTable_Avact(4, 1, 2, "C:\\game"), S_OK);
    EXPECT_EQ(common->InitPoke(15, 15, 25, 0, 0), S_OK);
    // The second fields arrive unsorted as 9, 14, 3, but only the count is checked. The cards go
    // in through ICommTable and are counted through ITable, which shows that both pointers reach
    // the same table.
    const card dealt[3] = {{0, 9}, {1, 14}, {2, 3}};
    EXPECT_EQ(common->AddCardsToMyHandWithSort(3, dealt), S_OK);
    int16_t num = 0;
    EXPECT_EQ(table->GetHandNum(&num), S_OK);
    EXPECT_EQ(num, 3);
}

TEST_F(VeskTableServer, TheLocalClockPingsFromTheControlsOwnPack)
{
    CComPtr<ITable> table;
    ASSERT_EQ(CoCreateInstance(CLSID_Table, CLSCTX_INPROC_SERVER, table), S_OK);
    CComPtr<IControlWindow> window;
    ASSERT_EQ(table.QueryInterface(window), S_OK);
    CWnd parent;
    ASSERT_TRUE(parent.Create("host", WS_VISIBLE, {0, 0, 800, 600}, nullptr));
    ASSERT_EQ(window->CreateControlWindow(&parent, {0, 0, 800, 600}, 1), S_OK);
    ASSERT_EQ(table->InitTable_Avact(4, 1, 2, "C:\\game"), S_OK);
    // A countdown from 16 pings at its first tick.
    ASSERT_EQ(table->SetTimerOut(1000, 16), S_OK);
    // Drops whatever the set-up above may have played, so the size of 1 below counts only sounds
    // from StartChoice and the tick.
    ClearSoundsPlayed();
    ASSERT_EQ(table->StartChoice(0), S_OK);
    // Moves virtual time instead of waiting. The 1000 equals the interval given to SetTimerOut, so
    // exactly one tick is expected.
    headless::Clock().advance(1000);
    ASSERT_EQ(SoundsPlayed().size(), 1u);
    EXPECT_EQ(SoundsPlayed().front().name, "IDW_PING");
    // Both interface pointers are given up while the parent window still exists; the window that
    // hosts the control goes last.
    window.Release();
    table.Release();
    parent.DestroyWindow();
}

TEST_F(VeskTableServer, UnregisterRemovesTheClass)
{
    // SetUp has registered the library, so every absence checked below results from this call.
    ASSERT_EQ(UnregisterServerLibrary(TableLibrary()), S_OK);
    EXPECT_FALSE(ClassesKeyExists(kClassKey));
    std::string path;
    EXPECT_EQ(QueryPathOfRegTypeLib(LIBID_VESKTABLELib, 1, 2, 0, &path), TYPE_E_LIBNOTREGISTERED);
    CComPtr<ITable> table;
    EXPECT_EQ(CoCreateInstance(CLSID_Table, CLSCTX_INPROC_SERVER, table), REGDB_E_CLASSNOTREG);
}

TEST(TableEvents, ReachEverySinkInOrderOfConnection)
{
    // The raw pointer is kept for the Fire_ methods, while table holds the reference. object may
    // therefore be used only as long as table lives.
    auto* object = new CComObject<CTable>(nullptr);
    CComPtr<ITable> table(object);
    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(table.QueryInterface(container), S_OK);
    CComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(_ITableEvents::iid, &point), S_OK);
    CRecordingSink* first = nullptr;
    CRecordingSink* second = nullptr;
    CComPtr<IDispatch> firstSink = MakeSink(_ITableEvents::iid, &first);
    CComPtr<IDispatch> secondSink = MakeSink(_ITableEvents::iid, &second);
    DWORD cookie1 = 0;
    DWORD cookie2 = 0;
    ASSERT_EQ(point->Advise(firstSink, &cookie1), S_OK);
    ASSERT_EQ(point->Advise(secondSink, &cookie2), S_OK);

    const card selected[2] = {{1, 9}, {3, 9}};
    object->Fire_RequestSend(2, selected);
    object->Fire_TimeOut(0);
    object->Fire_RequestDeal();
    object->Fire_GuoPai();
    object->Fire_PreTrick();
    object->Fire_SelectAction();
    // Each entry starts with the event's number, followed by its arguments: Fire_TimeOut(0) gives
    // "3 s0", and the count 2 of Fire_RequestSend gives the "s2" after its event number. Each sink
    // keeps its own list, and both must match in full and in firing order.
    const std::vector<std::string> expected = {"2 s2 vt26", "3 s0", "4", "7", "10", "17"};
    EXPECT_EQ(first->events, expected);
    EXPECT_EQ(second->events, expected);

    EXPECT_EQ(point->Unadvise(cookie1), S_OK);
    EXPECT_EQ(point->Unadvise(cookie2), S_OK);
}

} // namespace
