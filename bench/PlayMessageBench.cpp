// What a player feels of the receive path: one play of another seat, as the socket
// control's two data events hand it over (the 32-byte header, then the body and its
// trailer), checked, dispatched to the game's handler and shown by the card-table control
// and the rules engine.

#include "core/CQorbPokeGameManager.h"
#include "core/CTaveloApp.h"
#include "core/CZarnelPlayTableImp.h"
#include "platform/com/ComActivation.h"
#include "platform/ui/CWnd.h"
#include "protocol/ByteOrder.h"
#include "protocol/PacketCounters.h"
#include "protocol/PacketTrailer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Records nothing and answers every call.
class SilentSocket final : public IDispatchImpl<IGameSocket> {
public:
    HRESULT QueryInterface(const IID&, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT Close() override { return S_OK; }
    HRESULT Connect(BSTR, int32_t, VARIANT_BOOL*) override { return S_OK; }
    HRESULT SendData(const uint8_t*, int16_t, int16_t, int16_t*) override { return S_OK; }
    HRESULT SetProxy(int16_t, BSTR, int32_t) override { return S_OK; }
    HRESULT SetProxyAuth(int16_t, BSTR, int32_t, BSTR, BSTR) override { return S_OK; }
    HRESULT RequestData(int32_t, VARIANT_BOOL*) override { return S_OK; }
    HRESULT SetTimeOut(int32_t) override { return S_OK; }
};

struct Packet {
    std::vector<uint8_t> header;
    std::vector<uint8_t> rest;
};

// A packet with sequence 0, which the receive path takes without moving its count, so
// the same bytes pass the checks at every iteration; the trailer over the client's count.
Packet MakePacket(uint16_t type, std::vector<uint8_t> body, uint32_t recvSequence)
{
    Packet p;
    p.header.assign(32, 0);
    StoreNet16(p.header.data(), type);
    StoreNet32(p.header.data() + 4, uint32_t(body.size() + kPacketTrailerSize));
    PacketTrailer trailer;
    MakeTrailer(trailer, HostToNet32(recvSequence), body);
    p.rest = body;
    const auto* t = reinterpret_cast<const uint8_t*>(&trailer);
    p.rest.insert(p.rest.end(), t, t + sizeof trailer);
    return p;
}

std::vector<uint8_t> Body(std::initializer_list<int16_t> shorts, size_t cardsAt, std::initializer_list<uint8_t> cards,
                          size_t size)
{
    std::vector<uint8_t> body(size, 0);
    size_t at = 0;
    for (int16_t v : shorts) {
        if (at == cardsAt)
            at += 16;
        StoreNet16(body.data() + at, uint16_t(v));
        at += 2;
    }
    size_t i = cardsAt;
    for (uint8_t c : cards) body[i++] = c;
    return body;
}

class Table {
public:
    Table()
    {
        setenv("QORB_UI", "headless", 0);
        char pattern[] = "/tmp/qorb-bench-XXXXXX";
        if (mkdtemp(pattern))
            m_dir = pattern;
        setenv("QORB_REGISTRY_DIR", m_dir.c_str(), 1);
        RegisterServerLibrary(VESKTABLE_LIBRARY);
        RegisterServerLibrary(ZARNEL_LIBRARY);
        g_nSeatNum = 4;
        g_bIsPlayer = 1;
        for (int16_t seat = 0; seat < 4; ++seat) {
            auto p = std::make_unique<TablePerson>();
            p->id = uint32_t(seat + 1);
            p->status = 4;
            p->deskno = 1;
            p->seatno = seat;
            theApp.m_persons.push_back(std::move(p));
        }
        theApp.m_pMe = theApp.m_persons.front().get();
        m_owner.Create("table", WS_POPUP, RECT{0, 0, 800, 600}, nullptr);
        m_table = std::make_unique<CZarnelPlayTableImp>();
        m_table->Create(&m_owner, &m_owner);
        m_table->SetSocket(&m_socket);
        m_table->OnSocketConnect(&m_owner, 1);
        Deliver(MakePacket(3010, std::vector<uint8_t>(28, 0), 0));
        m_deal = MakePacket(606, Body({0, 13, 2}, 6, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}, 22), 0);
        // Seat 1 plays a single six and seat 2 is next; the engine believes seat 1 holds
        // enough cards for every play of the run.
        m_play = MakePacket(612, Body({1, 1, 2, 0, 0, 12}, 4, {25}, 28), 0);
    }
    ~Table()
    {
        m_table.reset();
        m_owner.DestroyWindow();
        theApp.DeletePersons();
        std::filesystem::remove_all(m_dir);
    }
    void Deliver(const Packet& p)
    {
        m_table->OnSocketData(&m_owner, p.header);
        m_table->OnSocketData(&m_owner, p.rest);
    }
    // A new hand: the play steps and the trick history start empty again.
    void Deal()
    {
        Deliver(m_deal);
        m_table->GetArithmetic()->SetDealNum(1, 30000);
    }
    void Play() { Deliver(m_play); }
    size_t PlaysShown() const { return m_table->GetPlaySteps().size(); }

private:
    std::string m_dir;
    SilentSocket m_socket;
    CWnd m_owner;
    std::unique_ptr<CZarnelPlayTableImp> m_table;
    Packet m_deal;
    Packet m_play;
};

void BM_ReceivedPlayToTheTable(benchmark::State& state)
{
    Table table;
    table.Deal();
    size_t n = 0;
    for (auto _ : state) {
        table.Play();
        if (++n % 4096 == 0) {
            state.PauseTiming();
            // Every play must have reached the table, or the run measured a refusal.
            if (table.PlaysShown() != 4096)
                state.SkipWithError("a play did not reach the table");
            table.Deal();
            state.ResumeTiming();
        }
    }
    if (table.PlaysShown() != n % 4096)
        state.SkipWithError("a play did not reach the table");
}
BENCHMARK(BM_ReceivedPlayToTheTable);

} // namespace
