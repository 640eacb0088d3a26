// A click on a card of the hand until the changed picture is in the window: the card-table
// control on a 1024 x 768 window of the sdl backend, four seats taken and 27 cards dealt.
// The press and release are posted as the backend posts what it reads from the display;
// the time ends when the loop has painted and shown the pictures. It runs on the display
// that xvfb-run gives, or on SDL's offscreen driver without one.

#include <benchmark/benchmark.h>

#include "platform/com/CComObject.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/WindowManager.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "protocol/TablePerson.h"
#include "tablectl/CTable.h"
#include "tablectl/hand/CardOrder.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/tablectl/TableAssets.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>

using namespace platform;
using namespace tabletest;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kCardW = 71;
constexpr int kCardH = 96;
constexpr int16_t kHandCards = 27;

TablePerson Person(const char* name)
{
    TablePerson person;
    std::strncpy(person.username, name, sizeof(person.username) - 1);
    std::strncpy(person.nickname, name, sizeof(person.nickname) - 1);
    return person;
}

struct Table {
    Table()
    {
        g_nLevelValue = 2;
        g_bSortWithColour = 1;
        screen.Create("table window", WS_VISIBLE, {0, 0, kWidth, kHeight}, nullptr);
        object = new CComObject<CTable>(nullptr);
        object->AddRef();
        object->CreateControlWindow(&screen, {0, 0, kWidth, kHeight}, 1);
        object->InitTable_Avact(4, 1, 2, skin.Path().c_str());
        object->SetCardBitmap(face, backs);
        object->InitPoke(15, 15, 25, 0, RGB(0, 90, 40));
        object->SetTrump(2, 0);
        object->SetTimerOut(1000, 30);
        for (int16_t loc = 0; loc < 4; ++loc) object->SetPersonLocation(loc, 0, &persons[loc]);
        std::array<card, kHandCards> dealt;
        for (int16_t i = 0; i < kHandCards; ++i) dealt[i] = {static_cast<int16_t>(i % 4), static_cast<int16_t>(2 + i % 13)};
        object->AddCardsToMyHandWithSort(kHandCards, dealt.data());
        // The seats are laid out by the first paints.
        object->PokeTable()->RedrawSeat(-1);
        object->PokeTable()->RedrawSeat(-1);
        sdl::OnPresented([this] {
            presented = std::chrono::steady_clock::now();
            MessageLoop::Main().PostQuit(0);
        });
        MessageLoop::Main().Run();
    }

    TempFolder skin{"bench-click"};
    HBITMAP face = MakeFaceBitmap(kCardW, kCardH);
    HBITMAP backs = MakeBackStrip(kCardW, kCardH, 4);
    std::array<TablePerson, 4> persons = {Person("me"), Person("west"), Person("north"), Person("east")};
    CWnd screen;
    CComObject<CTable>* object = nullptr;
    std::chrono::steady_clock::time_point presented;
};

void BM_CardClickToPicture(benchmark::State& state)
{
    setenv("QORB_UI", "sdl", 1);
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static Table table;
    if (!table.screen.IsWindowVisible() || !sdl::WindowId(table.screen)) {
        state.SkipWithError("SDL shows no window here (neither a display nor its offscreen driver)");
        return;
    }
    const RECT hand = table.object->PokeTable()->m_rcMyHand;
    // The leftmost card, where it is whether it is raised or not.
    const POINT card{hand.left + 5, hand.top + 30};
    MessageLoop& loop = MessageLoop::Main();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
            loop.PostTask([message, card] { WindowManager::Get().MouseInput(message, card); });
        loop.Run();
        state.SetIterationTime(std::chrono::duration<double>(table.presented - start).count());
    }
}
BENCHMARK(BM_CardClickToPicture)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
