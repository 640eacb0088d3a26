#pragma once
// A card-table control made as its class factory makes it, with its window on a 1024 x 768
// parent on the headless screen, a recording event sink, synthetic card bitmaps and a skin
// folder of its own; set up as the host sets it up.

#include "common/_ITableEvents.h"
#include "platform/com/CComObject.h"
#include "platform/com/IConnectionPoint.h"
#include "platform/sys/ResourcePackWriter.h"
#include "platform/sys/Sound.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/VirtualClock.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "protocol/TablePerson.h"
#include "tablectl/CTable.h"
#include "tablectl/hand/CardOrder.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/platform/com/CRecordingSink.h"
#include "tests/platform/com/TempRegistry.h"
#include "tests/tablectl/TableAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <string>

namespace tabletest {

namespace headless = platform::headless;

inline constexpr int kCardW = 20;
inline constexpr int kCardH = 28;
inline constexpr COLORREF kTable = RGB(0, 90, 40);

inline std::string Le(uint32_t v, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
    return out;
}

// A short 8-bit mono WAVE file.
inline std::string Ping()
{
    const std::string fmt = Le(1, 2) + Le(1, 2) + Le(8000, 4) + Le(8000, 4) + Le(1, 2) + Le(8, 2);
    const std::string body = "WAVEfmt " + Le(16, 4) + fmt + "data" + Le(3, 4) + "\x80\x90\x70";
    return "RIFF" + Le(static_cast<uint32_t>(body.size()), 4) + body;
}

inline constexpr COLORREF kSkin = RGB(200, 30, 30);

// The skin's buttons and clock as solid pictures of the given sizes.
inline void WriteButtonSkin(const std::string& skinDir, SIZE send)
{
    const std::string images = ImageFolder(skinDir);
    struct Picture {
        const char* name;
        SIZE size;
    };
    for (const Picture& p : {Picture{"send.png", send}, Picture{"send_gray.png", send}, Picture{"guo.png", send},
                             Picture{"guo_gray.png", send}, Picture{"start.png", {72, 30}},
                             Picture{"start_gray.png", {72, 30}}, Picture{"control_button.png", {40, 80}},
                             Picture{"control_button_light.png", {40, 80}}, Picture{"clock.png", {44, 44}}}) {
        ASSERT_TRUE(WriteSolidPng(images + "/" + p.name, p.size.cx, p.size.cy, kSkin));
    }
}

inline TablePerson Person(const char* username, const char* nickname)
{
    TablePerson person;
    std::strncpy(person.username, username, sizeof(person.username) - 1);
    std::strncpy(person.nickname, nickname, sizeof(person.nickname) - 1);
    return person;
}

class TableWindow : public ::testing::Test {
protected:
    // The controls that a test registers go to a registry of its own, not the user's.
    TempRegistry m_registry;

    void SetUp() override
    {
        g_nLevelValue = 2;
        g_bSortWithColour = 1;
        headless::SetScreenSize(m_screen.cx, m_screen.cy);
        platform::ClearSoundsPlayed();
        ASSERT_TRUE(m_parent.Create("table window", WS_VISIBLE, {0, 0, m_screen.cx, m_screen.cy}, nullptr));
        m_object = new CComObject<CTable>(nullptr);
        m_object->AddRef();
        ASSERT_EQ(m_object->CreateControlWindow(&m_parent, {0, 0, m_screen.cx, m_screen.cy}, 1), S_OK);
        CComPtr<IConnectionPoint> point;
        ASSERT_EQ(m_object->FindConnectionPoint(_ITableEvents::iid, &point), S_OK);
        m_sinkRef = MakeSink(_ITableEvents::iid, &m_sink);
        ASSERT_EQ(point->Advise(m_sinkRef, &m_cookie), S_OK);
    }
    void TearDown() override
    {
        if (m_object != nullptr) m_object->Release();
        m_object = nullptr;
        m_sinkRef.Release();
        m_parent.DestroyWindow();
        headless::Pump();
    }
    ~TableWindow() override
    {
        for (HBITMAP b : {m_face, m_backs}) DeleteObject(b);
        if (m_pack != nullptr) FreeLibrary(m_pack);
    }
    void SetUpLikeHost(int16_t isplay = 1)
    {
        ASSERT_EQ(Table().InitTable_Avact(4, isplay, 2, m_skin.Path().c_str()), S_OK);
        ASSERT_EQ(Table().SetCardBitmap(m_face, m_backs), S_OK);
        ASSERT_EQ(Table().InitPoke(15, 15, 25, 0, kTable), S_OK);
        ASSERT_EQ(Table().SetTrump(2, 0), S_OK);
        ASSERT_EQ(Table().SetTimerOut(1000, 30), S_OK);
    }
    // The table of `seats` seats with the button skin, every seat taken, laid out by two
    // full paints (the button row follows seat 0's board, seat 0's clock the button row).
    void SeatEverybody(int16_t seats = 4, SIZE send = {64, 28}, int16_t isplay = 1)
    {
        WriteButtonSkin(m_skin.Path(), send);
        ASSERT_EQ(Table().InitTable_Avact(seats, isplay, 2, m_skin.Path().c_str()), S_OK);
        ASSERT_EQ(Table().SetCardBitmap(m_face, m_backs), S_OK);
        ASSERT_EQ(Table().InitPoke(15, 15, 25, 0, kTable), S_OK);
        ASSERT_EQ(Table().SetTrump(2, 0), S_OK);
        ASSERT_EQ(Table().SetTimerOut(1000, 30), S_OK);
        for (int16_t loc = 0; loc < seats; ++loc) ASSERT_EQ(Table().SetPersonLocation(loc, 0, &m_persons[loc]), S_OK);
        Redraw();
    }
    void Redraw()
    {
        Poke().RedrawSeat(-1);
        Poke().RedrawSeat(-1);
        headless::Pump();
    }
    // The control's own sound pack, with the ping.
    void GivePing()
    {
        platform::ResourcePackWriter writer;
        ASSERT_TRUE(writer.Add(platform::ResourceKind::Wave, "IDW_PING", Ping()));
        std::string bytes;
        ASSERT_TRUE(writer.Write(bytes));
        const std::string path = m_skin.Path() + "/veskres.pack";
        std::ofstream(path, std::ios::binary) << bytes;
        m_pack = LoadLibrary(path);
        ASSERT_NE(m_pack, nullptr);
        Poke().SetResourceInstance(m_pack);
    }
    ITable& Table() { return *m_object; }
    CVeskPokeTable& Poke() { return *m_object->PokeTable(); }
    bool HasTimer(UINT_PTR id) { return platform::MessageLoop::Main().TimerPeriod(&m_object->Window(), id).has_value(); }
    static void Tick(int64_t ms = 1000) { headless::Clock().advance(ms); }
    int Count(const std::string& event) const
    {
        return static_cast<int>(std::count(m_sink->events.begin(), m_sink->events.end(), event));
    }
    COLORREF At(int x, int y) const { return platform::ColorrefFromArgb(m_parent.GetSurface()->Pixel(x, y)); }

    std::array<TablePerson, 4> m_persons = {Person("me", "Me"), Person("west", "West"), Person("north", "North"),
                                            Person("east", "East")};
    // The screen, and the parent and the control window that cover it.
    SIZE m_screen{1024, 768};
    TempFolder m_skin{"table-window"};
    HBITMAP m_face = MakeFaceBitmap(kCardW, kCardH);
    HBITMAP m_backs = MakeBackStrip(kCardW, kCardH, 4);
    HMODULE m_pack = nullptr;
    CWnd m_parent;
    CComObject<CTable>* m_object = nullptr;
    CRecordingSink* m_sink = nullptr;
    CComPtr<IDispatch> m_sinkRef;
    DWORD m_cookie = 0;
};

inline const std::string kTimeOut = std::to_string(DISPID_TABLE_TIMEOUT) + " s0";
inline const std::string kRequestDeal = std::to_string(DISPID_TABLE_REQUESTDEAL);

} // namespace tabletest
