// The control's own window: made from its dialog template with the painter's buttons, drawn
// whole from its first paint and never over its buttons; its timers on the virtual clock (the seat clocks, the ping, the
// time-out and its halving, the start time-out, review mode), the player's input through
// injected clicks (my hand, the send, pass and start buttons, the right click, the strip's
// cells), the background picture, and every drawing object freed with it.

#include "platform/com/CoTaskMem.h"
#include "platform/sys/Text.h"
#include "tests/fixtures/PicturePath.h"
#include "tests/tablectl/table/TableWindowFixture.h"

#include <array>
#include <vector>

using namespace tabletest;

namespace {

// A picture object as the stock Picture property carries it.
class CTestPicture : public CComObjectRoot, public IDispatchImpl<IPictureDisp>, public IPicture {
public:
    using InterfaceMap = ComInterfaceMap<IPictureDisp, IDispatch, IPicture>;
    // Hands out the bitmap without giving it away: the picture never deletes it, so the test that
    // sets the field has to.
    HRESULT get_Handle(HBITMAP* handle) override
    {
        *handle = bitmap;
        return S_OK;
    }
    HRESULT get_Width(int32_t* width) override
    {
        *width = size.cx;
        return S_OK;
    }
    HRESULT get_Height(int32_t* height) override
    {
        *height = size.cy;
        return S_OK;
    }
    HRESULT get_Attributes(uint32_t* attributes) override
    {
        *attributes = this->attributes;
        return S_OK;
    }
    // The three fields stay public so that a test can change the picture between two calls of
    // putref_Picture through the raw pointer it kept.
    HBITMAP bitmap = nullptr;
    SIZE size;
    uint32_t attributes = 0;
};


// Checks the window twice over: first the bare dialog with the template's buttons, then the same
// control ids once a table exists, when each must resolve to a button object held by the painter.
TEST_F(TableWindow, WindowIsTheTemplatesDialogWhoseFourButtonsThePainterTakesOver)
{
    CWnd& wnd = m_object->Window();
    EXPECT_EQ(wnd.GetParent(), &m_parent);
    EXPECT_EQ(wnd.GetDlgCtrlID(), 1);
    EXPECT_TRUE(wnd.IsWindowVisible());
    EXPECT_TRUE(wnd.GetStyle() & WS_CHILD);
    EXPECT_TRUE(wnd.GetExStyle() & WS_EX_CONTROLPARENT);
    RECT placed;
    wnd.GetWindowRect(&placed);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments; the other brace-built values in these tests need them for the same reason.
    EXPECT_EQ(placed, (RECT{0, 0, m_screen.cx, m_screen.cy}));
    struct Item {
        UINT id;
        const char8_t* caption;
        // The BS_FLAT bit expected for this button: set for the strip, 0 for the other three.
        DWORD flat;
    };
    const Item items[] = {{IDC_SEND, u8"出牌", 0}, {IDC_GUO, u8"过牌", 0}, {IDC_START, u8"开始", 0},
                          {IDC_CONTROL_BUTTONS, u8"上一轮", BS_FLAT}};
    // Before there is a table the window holds the template's owner-drawn buttons.
    for (const Item& item : items) {
        SCOPED_TRACE(item.id);
        const CWnd* button = wnd.GetDlgItem(static_cast<int>(item.id));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetWindowText(), platform::gbk(item.caption));
        EXPECT_EQ(button->GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
        // Masking both bits and comparing for equality also fails when a button carries BS_FLAT
        // that should not, which a plain test for the bit would miss.
        EXPECT_EQ(button->GetStyle() & (BS_FLAT | WS_TABSTOP), item.flat | WS_TABSTOP);
    }
    EXPECT_EQ(wnd.Children().size(), 4u);

    SetUpLikeHost();
    // Asks Poke() again at each call instead of keeping addresses, so the same lambda serves after
    // a second InitTable. Comparing pointers shows that the id leads to the painter's own object
    // and not merely to a window that looks alike.
    const auto owned = [this](UINT id) -> const CWnd* {
        switch (id) {
        case IDC_SEND: return &Poke().SendButton();
        case IDC_GUO: return &Poke().GuoButton();
        case IDC_START: return &Poke().StartButton();
        default: return &Poke().ControlButtons();
        }
    };
    for (const Item& item : items) EXPECT_EQ(wnd.GetDlgItem(static_cast<int>(item.id)), owned(item.id)) << item.id;
    EXPECT_TRUE(Poke().ControlButtons().GetStyle() & BS_FLAT);
    // A second table takes the buttons over from the first.
    ASSERT_EQ(Table().InitTable(4, 1, 2), S_OK);
    for (const Item& item : items) EXPECT_EQ(wnd.GetDlgItem(static_cast<int>(item.id)), owned(item.id)) << item.id;
    // Enter and Esc in the table press no button of a dialog: the window stays.
    Poke().StartButton().ShowWindow(SW_SHOW);
    // The focus goes to a child button first, so the keys arrive where a dialog would look for its
    // default and cancel buttons.
    Poke().StartButton().SetFocus();
    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
        headless::KeyDown(key);
        headless::KeyUp(key);
    }
    headless::Pump();
    EXPECT_TRUE(wnd.IsWindowVisible());
}

TEST_F(TableWindow, FirstBackBufferCoversAClientLargerThanTheScreenClassSize)
{
    // The 1024-pixel screen class starts at 720 x 650, less than the 1024 x 768 client.
    SetUpLikeHost();
    // Invalidate only marks the window; the paint itself happens in the Pump that follows.
    m_object->Window().Invalidate();
    headless::Pump();
    headless::DumpPng(m_parent, PicturePath("table-first-paint.png"));
    EXPECT_EQ(Poke().BackSize(), (SIZE{1024, 768}));
    // All but the first point lie outside 720 x 650: 1018 is past the width, 762 and 700 are past
    // the height. A buffer left at the class size could not give them the table colour.
    for (POINT p : {POINT{5, 5}, POINT{1018, 5}, POINT{5, 762}, POINT{1018, 762}, POINT{700, 700}}) {
        EXPECT_EQ(At(p.x, p.y), kTable) << p.x << "," << p.y;
    }
}

TEST_F(TableWindow, DrawingTheWholeTableOutsideAPaintLeavesTheButtonsAsTheyAre)
{
    SeatEverybody();
    ASSERT_EQ(Table().StartDeal(), S_OK);
    // The buttons must have painted themselves before their pixels are read as the starting state.
    headless::Pump();
    EXPECT_TRUE(m_object->Window().GetStyle() & WS_CLIPCHILDREN);
    std::vector<POINT> inside;
    // The casts give both entries one type, without which the list could not be deduced from two
    // different button classes.
    for (const CWnd* button : {static_cast<const CWnd*>(&Poke().StartButton()), static_cast<const CWnd*>(&Poke().ControlButtons())}) {
        ASSERT_TRUE(button->IsWindowVisible());
        RECT r;
        button->GetWindowRect(&r);
        // Window rectangles can be used directly as picture coordinates because the table sits at
        // 0,0 of its parent.
        inside.push_back({r.left + 5, r.top + 5});
    }
    // Asserted before the redraw, since the later comparison proves nothing unless the skin was
    // there to begin with.
    for (POINT p : inside) ASSERT_EQ(At(p.x, p.y), kSkin);
    // Update (-1) draws the whole table at once, through the window's own context.
    ASSERT_EQ(Table().Update(-1), S_OK);
    // There is no Pump between Update and the reads below: a pump could let the buttons repaint
    // themselves and hide that the table had been drawn over them.
    headless::DumpPng(m_parent, PicturePath("table-redrawn-with-buttons.png"));
    for (POINT p : inside) EXPECT_EQ(At(p.x, p.y), kSkin) << p.x << "," << p.y;
    RECT start;
    Poke().StartButton().GetWindowRect(&start);
    // Two pixels left of the button the table colour must show, so the area kept clear ends at the
    // button's edge.
    EXPECT_EQ(At(start.left - 2, start.top + 5), kTable);
}

// Follows one whole countdown for the local seat. The steps are cumulative points on a single run,
// so each row checks what has been played and raised since StartChoice, not since the row before.
TEST_F(TableWindow, LocalClockCountsThirtyTicksPingsAtFifteenAndTimesOutOnce)
{
    SetUpLikeHost();
    GivePing();
    ASSERT_EQ(Table().StartChoice(0), S_OK);
    EXPECT_EQ(Poke().Seat(0).Countdown(), 30);
    EXPECT_EQ(Poke().m_bMyTurn, 1);
    struct Step {
        int tick;
        int countdown;
        int pings;
        int timeOuts;
    };
    // Tick k shows 31 - k and leaves 30 - k; the tick that shows 16 pings, the one that shows 1 times out.
    const std::vector<Step> steps = {{1, 29, 0, 0},  {14, 16, 0, 0}, {15, 15, 1, 0},
                                     {16, 14, 1, 0}, {29, 1, 1, 0},  {30, 0, 1, 1}};
    int done = 0;
    for (const Step& s : steps) {
        // The counter lives outside the outer loop, so only the missing ticks are added: going
        // from row 1 to row 14 runs 13 of them.
        for (; done < s.tick; ++done) Tick();
        EXPECT_EQ(Poke().Seat(0).Countdown(), s.countdown) << "tick " << s.tick;
        EXPECT_EQ(static_cast<int>(platform::SoundsPlayed().size()), s.pings) << "tick " << s.tick;
        EXPECT_EQ(Count(kTimeOut), s.timeOuts) << "tick " << s.tick;
    }
    EXPECT_EQ(platform::SoundsPlayed().front().name, "IDW_PING");
    // The seat's timer id is its seat number, so 0 is the local clock, which the time-out has
    // killed.
    EXPECT_FALSE(HasTimer(0));
    EXPECT_EQ(Poke().m_bTimedOut, 1);
    EXPECT_FALSE(Poke().GuoButton().IsWindowEnabled());
    // A long wait after the time-out shows that it is raised once and not again at later seconds.
    Tick(10000);
    EXPECT_EQ(Count(kTimeOut), 1);
}

TEST_F(TableWindow, EachTimeOutHalvesTheNextCountdownDownToSix)
{
    SetUpLikeHost();
    std::vector<int> starts;
    for (int round = 0; round < 5; ++round) {
        Table().StartChoice(0);
        starts.push_back(Poke().Seat(0).Countdown());
        // The loop ends when the time-out kills the timer. The limit of 40 is above the longest
        // count of 30 and only keeps a clock that never stops from hanging the test.
        for (int i = 0; i < 40 && HasTimer(0); ++i) Tick();
    }
    // Halving is in whole numbers: 30 gives 15, 15 gives 7, and 7 would give 3, so the floor of 6
    // applies from there on.
    EXPECT_EQ(starts, (std::vector<int>{30, 15, 7, 6, 6}));
    EXPECT_EQ(Count(kTimeOut), 5);
    // A new hand gives the whole count again.
    Table().StartOneHand();
    Table().StartChoice(0);
    EXPECT_EQ(Poke().Seat(0).Countdown(), 30);
}

// Seat 0 counts down and can time out; the other seats count up from 0 and just stop. Each row
// names a seat, a number of ticks and the state expected after them.
TEST_F(TableWindow, ClockRunsByTheSeatAndTheMode)
{
    struct Case {
        const char* name;
        int16_t loc;
        bool autoSend;
        int ticks;
        int countdown;
        bool timerLeft;
        int timeOuts;
    };
    // An opponent's tick n shows n - 1 and leaves n. After 299 ticks 298 has been shown and the
    // timer still runs; tick 300 shows 299 and kills it, so 400 ticks leave the value at 300.
    for (const Case& c : {Case{"automatic sending times out on the first tick", 0, true, 1, 0, false, 1},
                          Case{"an opponent starts at 0", 2, false, 0, 0, true, 0},
                          Case{"an opponent counts up", 2, false, 5, 5, true, 0},
                          Case{"an opponent still runs showing 298", 3, false, 299, 299, true, 0},
                          Case{"an opponent stops after showing 299", 1, false, 300, 300, false, 0},
                          Case{"an opponent never times out", 1, false, 400, 300, false, 0}}) {
        SCOPED_TRACE(c.name);
        // Every row gets a fresh fixture. The framework's own SetUp before the body and TearDown
        // after it pair up with these two calls, so the order here must stay TearDown, then SetUp.
        TearDown();
        SetUp();
        SetUpLikeHost();
        if (c.autoSend) Table().SetAutoSend(1);
        Table().StartChoice(c.loc);
        for (int i = 0; i < c.ticks; ++i) Tick();
        EXPECT_EQ(Poke().Seat(c.loc).Countdown(), c.countdown);
        // Seat timers use the seat number as their id, so the row's seat also names its timer.
        EXPECT_EQ(HasTimer(static_cast<UINT_PTR>(c.loc)), c.timerLeft);
        EXPECT_EQ(Count(kTimeOut), c.timeOuts);
    }
}

TEST_F(TableWindow, StartButtonPressesItselfAtItsTimeOut)
{
    SetUpLikeHost();
    // Set before StartDeal, which starts the timer, so that this deal already uses 5000.
    Table().SetStartTimerOut(5000);
    Table().StartDeal();
    EXPECT_TRUE(Poke().StartButton().IsWindowVisible());
    EXPECT_TRUE(HasTimer(TIMER_START_TIMEOUT));
    // One short of the limit nothing may happen yet; the single step after it completes 5000 and
    // presses the button.
    Tick(4999);
    EXPECT_EQ(Count(kRequestDeal), 0);
    Tick(1);
    EXPECT_EQ(Count(kRequestDeal), 1);
    EXPECT_FALSE(Poke().StartButton().IsWindowVisible());
    EXPECT_FALSE(HasTimer(TIMER_START_TIMEOUT));
    // Once the start is pressed the send button shows but stays disabled.
    EXPECT_TRUE(Poke().SendButton().IsWindowVisible());
    EXPECT_FALSE(Poke().SendButton().IsWindowEnabled());
    Tick(10000);
    EXPECT_EQ(Count(kRequestDeal), 1);

    // Hiding the start button takes its time-out with it, so it cannot press itself mid-hand.
    Table().StartDeal();
    Table().HideStartButton();
    EXPECT_FALSE(HasTimer(TIMER_START_TIMEOUT));
    Tick(10000);
    EXPECT_EQ(Count(kRequestDeal), 1);
}

// Starts three timers in normal play and only then turns review mode on, so each timer is already
// running and has to be stopped when it next fires.
TEST_F(TableWindow, ReviewModeKillsEveryTimerAtItsFirstExpiry)
{
    SetUpLikeHost();
    Table().StartChoice(0);
    Table().StartChoice(2);
    Table().StartDeal();
    Table().SetReviewStyle(1);
    Tick(1000);
    EXPECT_FALSE(HasTimer(0));
    EXPECT_FALSE(HasTimer(2));
    // Both counts are still at their starting values: the expiry in review mode kills the timer
    // without counting a second.
    EXPECT_EQ(Poke().Seat(0).Countdown(), 30);
    EXPECT_EQ(Poke().Seat(2).Countdown(), 0);
    // The start time-out has a far longer period than the seat clocks, so its first expiry needs a
    // long wait. It must end without asking for a deal.
    Tick(200000);
    EXPECT_FALSE(HasTimer(TIMER_START_TIMEOUT));
    EXPECT_EQ(Count(kRequestDeal), 0);
}

TEST_F(TableWindow, ClickOnACardRaisesItAndRepaintsOnlyTheHand)
{
    SetUpLikeHost();
    const card dealt[5] = {{0, 3}, {1, 5}, {2, 7}, {3, 9}, {0, 11}};
    Table().AddCardsToMyHandWithSort(5, dealt);
    headless::Pump();
    const RECT hand = Poke().m_rcMyHand;
    // Four cards show a 15-pixel strip each and the last one shows whole. The height has 25 pixels
    // on top of the card for a raised one.
    ASSERT_EQ(hand.Width(), 15 * 4 + kCardW);
    ASSERT_EQ(hand.Height(), kCardH + 25);
    // A copy of the pixels, not a reference, because the surface itself changes with the click.
    const platform::Surface before = *m_parent.GetSurface();

    // The third card from the left is the 7 of colour 2 (values descend).
    headless::Click({hand.left + 30 + 5, hand.top + 25 + 5});
    headless::Pump();
    EXPECT_EQ(Poke().MyHand().GetSelectedIndices(), (std::vector<int16_t>{2}));
    // Five pixels from the top is within the 25-pixel strip that only a raised card reaches, so
    // finding the card's face there proves that it moved up.
    EXPECT_EQ(At(hand.left + 30 + 5, hand.top + 5), FaceColour(2, 7));
    const platform::Surface& after = *m_parent.GetSurface();
    int changed = 0;
    for (int y = 0; y < after.Height(); ++y) {
        for (int x = 0; x < after.Width(); ++x) {
            if (before.Pixel(x, y) == after.Pixel(x, y)) continue;
            ++changed;
            // Any pixel that differs outside the hand's rectangle means that the click repainted
            // more than it should.
            EXPECT_TRUE(hand.Contains({x, y})) << x << "," << y;
        }
    }
    // Without this the loop would also pass if the click had drawn nothing at all.
    EXPECT_GT(changed, 0);

    int16_t count = 0;
    // The array comes from the COM task allocator and belongs to the caller, who frees it with
    // CoTaskMemFree.
    card* selected = Poke().GetSelectedCards(&count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(selected[0], (card{2, 7}));
    CoTaskMemFree(selected);
}

TEST_F(TableWindow, GetSelectedCardsWithNothingSelectedGivesNoArray)
{
    SetUpLikeHost();
    // Starting from 7 tells a count that was written from one left alone. The first call must
    // write 0; after SetUpLikeHost(0) the call must return null and leave the 7.
    int16_t count = 7;
    EXPECT_EQ(Poke().GetSelectedCards(&count), nullptr);
    EXPECT_EQ(count, 0);
    SetUpLikeHost(0);
    count = 7;
    EXPECT_EQ(Poke().GetSelectedCards(&count), nullptr);
    EXPECT_EQ(count, 7);
}

// The back buffer already has the right size when the picture arrives, so nothing but the new
// picture itself can cause the background to be rebuilt.
TEST_F(TableWindow, PictureBecomesThePatternEvenWhenTheBufferFits)
{
    SetUpLikeHost();
    headless::Pump();
    EXPECT_EQ(At(500, 300), kTable);
    auto* picture = new CComObject<CTestPicture>(nullptr);
    // The smart pointer keeps the object alive for the whole test; the raw pointer beside it is
    // there to reach the fields.
    CComPtr<IPictureDisp> disp(picture);
    picture->bitmap = platform::CreateBitmapFromSurface(CoordinateSurface(16, 16));
    picture->size = {16, 16};
    ASSERT_EQ(Table().putref_Picture(disp.get()), S_OK);
    headless::Pump();
    // The 16 x 16 picture repeats from the window's corner, so the point 500,300 shows the
    // picture's pixel 4,12.
    EXPECT_EQ(At(500, 300), CoordinateColour(500 % 16, 300 % 16));
    EXPECT_EQ(Poke().m_bBkBitmap, 1);

    // A picture with attributes is refused and leaves the background as it was.
    picture->attributes = 2;
    picture->size = {0, 0};
    // The refusal is silent: the call still returns S_OK, and only the unchanged background tells.
    ASSERT_EQ(Table().putref_Picture(disp.get()), S_OK);
    headless::Pump();
    EXPECT_EQ(At(500, 300), CoordinateColour(500 % 16, 300 % 16));
    // The control goes before the bitmap is deleted, so no painter can still be drawing with it.
    // Clearing the member records that the reference has been given up.
    m_object->Release();
    m_object = nullptr;
    DeleteObject(picture->bitmap);
}

// Compares the number of live drawing objects before the table is set up with the number after the
// control is released, having driven the painter through its images, bitmaps, cards, clock, score
// list and a resize.
TEST_F(TableWindow, EveryDrawingObjectThePainterMadeIsFreedWithIt)
{
    const std::string images = ImageFolder(m_skin.Path());
    // Written before SetUpLikeHost so that the images are in the skin's folder when the painter is
    // set up.
    for (const char* name : {"center.png", "clock.png", "hand.png", "board.png", "send.png", "scorelist.png"}) {
        ASSERT_TRUE(WriteSolidPng(images + "/" + name, 40, 40, RGB(10, 20, 30)));
    }
    const HBITMAP pattern = CreateCompatibleBitmap(nullptr, 8, 8);
    const HBITMAP titles[3] = {CreateCompatibleBitmap(nullptr, 4, 4), CreateCompatibleBitmap(nullptr, 4, 4),
                               CreateCompatibleBitmap(nullptr, 4, 4)};
    // Taken after the pattern and the three title bitmaps exist, so these four are part of the
    // count, as are the objects the fixture made.
    const size_t before = platform::LiveGdiObjectCount();

    SetUpLikeHost();
    Table().SetMyCardBitmap(m_face, m_backs);
    Table().SetBkBitmap(pattern);
    Table().SetBkColor(RGB(1, 2, 3));
    Table().SetListBitmap(titles[0], titles[1], titles[2]);
    const card dealt[3] = {{0, 3}, {1, 5}, {2, 7}};
    Table().AddCardsToMyHandWithSort(3, dealt);
    Table().SetRecvCards(2, 3, dealt, 0, 0, 0, 0);
    Table().StartChoice(1);
    SCORE_INFO row;
    Table().SetScoreInfo(4, 0, &row);
    Table().ShowScoreInfo(1);
    // A size other than the one first drawn makes the painter go through a resize before it is
    // freed.
    m_object->Window().MoveWindow(0, 0, 900, 700);
    headless::Pump();
    Tick(3000);
    // Makes sure the painter really held objects at this point; otherwise the count after the
    // release would say nothing about freeing.
    EXPECT_GT(platform::LiveGdiObjectCount(), before);

    m_object->Release();
    m_object = nullptr;
    // The title-bar bitmaps were the list's to delete and the window's font goes with the
    // window; everything else the painter made is gone.
    EXPECT_EQ(platform::LiveGdiObjectCount(), before - 4);
    // The pattern stayed the test's property through SetBkBitmap, so it is still in the count
    // above and is deleted here.
    DeleteObject(pattern);
}

} // namespace

namespace {

// The sink records an event as its dispatch id in decimal, followed by its arguments if it has
// any. RequestSend is therefore compared with its arguments appended, while the other ids here
// stand alone.
const std::string kRequestSend = std::to_string(DISPID_TABLE_REQUESTSEND);
const std::string kGuoPai = std::to_string(DISPID_TABLE_GUOPAI);
const std::string kPreTrick = std::to_string(DISPID_TABLE_PRETRICK);
const std::string kSelectAction = std::to_string(DISPID_TABLE_SELECTACTION);

// The player's input through injected clicks on the buttons, the strip and the table.
class TableInput : public TableWindow {
protected:
    // Four seats taken and five cards in my hand.
    void SeatAndDeal(int16_t isplay = 1)
    {
        SeatEverybody(4, {64, 28}, isplay);
        const card dealt[5] = {{0, 3}, {1, 5}, {2, 7}, {3, 9}, {0, 11}};
        Table().AddCardsToMyHandWithSort(5, dealt);
        headless::Pump();
    }
    // The offset counts from the window's upper left corner. The Pump handles everything the click
    // set off, so events and window states can be checked on return.
    void ClickWindow(CWnd& wnd, POINT offset = {5, 5}, headless::Button button = headless::Button::Left)
    {
        RECT r;
        wnd.GetWindowRect(&r);
        headless::Click({r.left + offset.x, r.top + offset.y}, button);
        headless::Pump();
    }
    // The first card of my hand raised.
    void SelectFirstCard()
    {
        const RECT hand = Poke().m_rcMyHand;
        // 30 is below the 25 pixels kept for raised cards, so the press meets a card that has not
        // been raised.
        headless::Click({hand.left + 5, hand.top + 30});
        headless::Pump();
        // A failed ASSERT leaves only this helper, not the test that called it, which then goes on
        // with the wrong selection.
        ASSERT_EQ(Poke().MyHand().GetSelectedCount(), 1);
    }
    void RightClickTable()
    {
        headless::Click({500, 300}, headless::Button::Right);
        headless::Pump();
    }
};

TEST_F(TableInput, ARightClickSendsOnlyOnceTheHostLitTheSendButton)
{
    SeatAndDeal();
    Table().ShowButtons();
    SelectFirstCard();
    RightClickTable();
    EXPECT_EQ(Count(kRequestSend + " s1 vt26"), 0);
    Table().LightSend(1);
    RightClickTable();
    // Comparing the whole list also shows that the first right click, before LightSend, raised no
    // event of any kind.
    EXPECT_EQ(m_sink->events, (std::vector<std::string>{kRequestSend + " s1 vt26"}));
    // With nothing selected nothing is sent.
    SelectFirstCard();
    Table().AfterSendCard();
    // Lit again after AfterSendCard, so that the empty selection is the only thing left to stop
    // the right click.
    Table().LightSend(1);
    // The press falls in the strip above the resting cards, which only a raised card reaches.
    headless::Click({Poke().m_rcMyHand.left + 5, Poke().m_rcMyHand.top + 5});
    headless::Pump();
    RightClickTable();
    EXPECT_EQ(m_sink->events.size(), 1u);
}

TEST_F(TableInput, ButtonsRaiseTheirEventsOnlyInPlayWithoutAutomaticSending)
{
    struct Case {
        const char* name;
        int16_t isplay;
        bool autoSend;
        std::vector<std::string> events;
    };
    // The expected events follow the order of the presses: send, then pass. The right click at the
    // end adds nothing even in play, since the send has already taken place.
    for (const Case& c : {Case{"play", 1, false, {kRequestSend + " s1 vt26", kGuoPai}},
                          Case{"automatic sending", 1, true, {}}, Case{"watching", 0, false, {}}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SeatAndDeal(c.isplay);
        Table().ShowButtons();
        if (c.autoSend) Table().SetAutoSend(1);
        // No tick follows, so under automatic sending no time-out event can slip into the list
        // that has to stay empty.
        Table().StartChoice(0);
        // The helper asserts one selected card in every row, so picking cards works even when
        // watching; only the events are held back.
        SelectFirstCard();
        Table().LightSend(1);
        Table().LightGuoPai(1);
        // Enabled by hand as well, so that only the control's own rule can stop the press.
        Poke().SendButton().EnableWindow(TRUE);
        Poke().GuoButton().EnableWindow(TRUE);
        Poke().SendButton().ShowWindow(SW_SHOW);
        Poke().GuoButton().ShowWindow(SW_SHOW);
        ClickWindow(Poke().SendButton());
        ClickWindow(Poke().GuoButton());
        RightClickTable();
        EXPECT_EQ(m_sink->events, c.events);
        if (!c.events.empty()) {
            // A send or a pass ends the turn, which must stop the local clock as well.
            EXPECT_FALSE(HasTimer(0));
            EXPECT_EQ(Poke().m_bMyTurn, 0);
        }
    }
}

TEST_F(TableInput, StartHidesItselfClearsTheTableAndAsksForTheDeal)
{
    SeatAndDeal();
    const card played[2] = {{0, 6}, {1, 6}};
    // Gives seat 2 two played cards, so that the later check for 0 has something to clear.
    Table().SetRecvCards(2, 2, played, 0, 0, 0, 0);
    Table().StartDeal();
    ASSERT_TRUE(Poke().StartButton().IsWindowVisible());
    // With no call of SetStartTimerOut the start time-out runs for 120000.
    EXPECT_EQ(platform::MessageLoop::Main().TimerPeriod(&m_object->Window(), TIMER_START_TIMEOUT), 120000u);
    ClickWindow(Poke().StartButton());
    EXPECT_EQ(m_sink->events, (std::vector<std::string>{kRequestDeal}));
    EXPECT_FALSE(Poke().StartButton().IsWindowVisible());
    EXPECT_FALSE(HasTimer(TIMER_START_TIMEOUT));
    EXPECT_EQ(Poke().Seat(2).SentPoke().GetCount(), 0);
    EXPECT_TRUE(Poke().SendButton().IsWindowVisible());
    EXPECT_FALSE(Poke().SendButton().IsWindowEnabled());

    // Watching, the start button never shows and never presses itself.
    TearDown();
    SetUp();
    SeatAndDeal(0);
    Table().StartDeal();
    EXPECT_FALSE(Poke().StartButton().IsWindowVisible());
    EXPECT_FALSE(HasTimer(TIMER_START_TIMEOUT));
    // Well past those 120000, so a start timer that was set by mistake would have fired by now.
    Tick(200000);
    EXPECT_TRUE(m_sink->events.empty());
}

TEST_F(TableInput, StripCellsRaisePreTrickAndSelectAction)
{
    SeatAndDeal();
    CControl_Buttons& strip = Poke().ControlButtons();
    ASSERT_TRUE(strip.IsWindowVisible());
    // The two offsets differ only in height: the cell at 20 raises PreTrick, the one at 60
    // SelectAction.
    ClickWindow(strip, {20, 20});
    ClickWindow(strip, {20, 60});
    EXPECT_EQ(m_sink->events, (std::vector<std::string>{kPreTrick, kSelectAction}));
}

TEST_F(TableInput, ALeftClickBesideMyHandSelectsNothing)
{
    SeatAndDeal();
    const RECT hand = Poke().m_rcMyHand;
    // Three pixels outside on either side, at a height where a card would be hit if the press were
    // inside.
    headless::Click({hand.left - 3, hand.top + 30});
    headless::Click({hand.right + 3, hand.top + 30});
    headless::Pump();
    EXPECT_EQ(Poke().MyHand().GetSelectedCount(), 0);
    // The same press twice in a row must leave exactly one card selected each time.
    SelectFirstCard();
    SelectFirstCard();
}

// A sink that reads the sent cards inside RequestSend after the host has already answered
// with AfterSendCard, as a play table does.
class CSendingSink : public CRecordingSink {
public:
    using CRecordingSink::CRecordingSink;
    HRESULT Invoke(DISPID id, const IID& iid, LCID lcid, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* info, UINT* arg) override
    {
        if (id == DISPID_TABLE_REQUESTSEND && params != nullptr && params->cArgs == 2) {
            const int16_t count = DispArg(*params, 0)->iVal;
            const auto* cards = static_cast<const card*>(DispArg(*params, 1)->byref);
            // The pointer was taken before this call and is read after it, so an array freed or
            // reused by AfterSendCard would show in the copied cards.
            if (table != nullptr) table->AfterSendCard();
            // Copied into the sink's own vector, so that the test can look at the cards after the
            // event has returned.
            seen.assign(cards, cards + count);
        }
        return CRecordingSink::Invoke(id, iid, lcid, flags, params, result, info, arg);
    }
    // A plain pointer without a reference; the test sets it before Advise, and while it is null
    // the sink only records.
    ITable* table = nullptr;
    std::vector<card> seen;
};

TEST_F(TableInput, TheSentArrayStaysValidWhileTheHostAnswersInsideTheEvent)
{
    SeatAndDeal();
    auto* sink = new CComObject<CSendingSink>(nullptr, _ITableEvents::iid);
    // Holds the sink for the length of the test, so the raw pointer can still be read after the
    // click.
    CComPtr<IDispatch> ref(sink);
    sink->table = &Table();
    CComPtr<IConnectionPoint> point;
    ASSERT_EQ(m_object->FindConnectionPoint(_ITableEvents::iid, &point), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(ref, &cookie), S_OK);
    Table().ShowButtons();
    Table().StartChoice(0);
    SelectFirstCard();
    Table().LightSend(1);
    ClickWindow(Poke().SendButton());
    ASSERT_EQ(sink->seen.size(), 1u);
    // 11 is the highest of the five values dealt, and the hand is sorted downwards, so it is the
    // first card.
    EXPECT_EQ(sink->seen[0].m_nValue, 11u);
    EXPECT_FALSE(HasTimer(0));
    EXPECT_EQ(Poke().m_bMyTurn, 0);
    // Ends the connection made by Advise, which is separate from the fixture's own sink.
    point->Unadvise(cookie);
}

} // namespace
