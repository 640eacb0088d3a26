#pragma once
// A table painter with seats at fixed places, on a window of its own: what the drawing tests
// and the repaint benchmark drive. Each seat's played cards hang from a fixed point, its
// clock has a fixed rectangle and it shows one name line; seat 0's boards sit at the left
// of the bottom row, so the local hand lies to their right. The game's own seat layout is
// not needed to see what the table's painter and the seats' shared steps draw.

#include "tablectl/CLocation.h"
#include "tablectl/CPokeTable.h"

#include <string>
#include <vector>

namespace tabletest {

struct SeatPlace {
    POINT sentAt;
    RECT clock;
    RECT name;
    RECT board;
};

// 1024 x 768: seat 0 at the bottom, then left, top and right.
inline std::vector<SeatPlace> LargePlaces()
{
    return {
        {{420, 400}, {330, 400, 362, 432}, {100, 530, 220, 550}, {100, 560, 220, 720}},
        {{140, 260}, {60, 260, 92, 292}, {20, 230, 140, 250}, {20, 60, 140, 220}},
        {{420, 120}, {330, 120, 362, 152}, {452, 20, 572, 40}, {300, 20, 420, 100}},
        {{760, 260}, {900, 260, 932, 292}, {880, 230, 1000, 250}, {880, 60, 1000, 220}},
    };
}

class FixedSeat : public CLocation {
public:
    FixedSeat(CWnd& wnd, int16_t seatCount, int16_t seatIndex, CPokeTable& table, const SeatPlace& place)
        : CLocation(wnd, seatCount, seatIndex, table), m_place(place)
    {
        m_rcClock = place.clock;
        m_rcBoard = place.board;
        m_rcUserName = place.name;
    }
    std::string name;

    void CalcSentRect() override
    {
        m_rcSentOld = m_rcSent;
        if (SentPoke().GetCount() == 0) {
            m_rcSent = {};
            return;
        }
        const PokeSize size = SentPoke().GetSize();
        m_rcSent = {m_place.sentAt.x, m_place.sentAt.y, m_place.sentAt.x + size.cx, m_place.sentAt.y + size.cy};
    }
    void Paint(CDC& dc) override
    {
        const HFONT old = dc.SelectObject(m_table.NameFont());
        dc.SetTextColor(RGB(255, 255, 255));
        dc.SetBkMode(TRANSPARENT);
        RECT line = m_rcUserName;
        dc.DrawText(name, &line, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        dc.SelectObject(old);
        CalcSentRect();
        if (!m_rcSent.IsEmpty()) SentPoke().Draw(dc, m_rcSent);
    }
    void RepaintSelf() override
    {
        CClientDC dc(&m_wnd);
        Paint(dc);
    }

private:
    SeatPlace m_place;
};

class FixedTable : public CPokeTable {
public:
    FixedTable(CWnd& wnd, std::vector<SeatPlace> places) : CPokeTable(wnd), m_places(std::move(places)) {}

    void CreateLocations(int16_t num, int16_t /*poketype*/) override
    {
        m_nSeatCount = num;
        m_vecLocation.clear();
        for (int16_t loc = 0; loc < num; ++loc) {
            m_vecLocation.push_back(std::make_unique<FixedSeat>(m_wnd, num, loc, *this, m_places[static_cast<size_t>(loc)]));
        }
    }
    void MoveControls() override { DrawMyHand(); }
    FixedSeat& At(int16_t loc) { return static_cast<FixedSeat&>(Seat(loc)); }

private:
    std::vector<SeatPlace> m_places;
};

// The table window: paints the table on erase, hands its timers to the clocks.
class FixedTableWnd : public CWnd {
public:
    CPokeTable* table = nullptr;

protected:
    BOOL OnEraseBkgnd(CDC* dc) override
    {
        if (table != nullptr) table->DrawTable(*dc);
        return TRUE;
    }
    void OnTimer(UINT_PTR id) override
    {
        if (table != nullptr) table->OnClockTimer(static_cast<uint32_t>(id));
    }
};

} // namespace tabletest
