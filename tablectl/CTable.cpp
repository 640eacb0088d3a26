/*
 * Takes the host's calls on the card table control, passes them on to the current table object and
 * sends the player's actions back as events. The window comes first, because building a table
 * takes over the buttons from it; then one of the two InitTable calls makes the table that the
 * other calls act on. With no table yet, those calls do nothing and still return S_OK. Window
 * messages arrive at the On... handlers, which turn clicks and expired timers into table changes
 * and into events fired through the connection point. Seat 0 is the local player, whose cards live
 * in the table's own hand object; the seats from 1 up keep theirs in piles.
 */
#include "tablectl/CTable.h"

#include "platform/com/CoTaskMem.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/ui/DialogTemplate.h"

#include <algorithm>

namespace {
constexpr uint32_t kAdvUrlElapse = 5000;
// The filler of a face-down hand pile.
constexpr int16_t kFillerValue = 0;
constexpr int16_t kFillerColour = 10;

// The control's window template and sounds are in its own pack beside its library.
HMODULE LoadOwnPack()
{
    // The address of this static lies inside this library, so the path found from it is the
    // library's own and not that of the host program that loaded it.
    static const char anchor = 0;
    const std::string path = platform::JoinPath(platform::FolderOf(platform::ModulePathOf(&anchor)), "VeskTable.dll");
    HMODULE pack = LoadLibrary(path);
    // A failed load is only logged here: the null handle is kept, and FinalRelease tests for it
    // before freeing.
    if (pack == nullptr) platform::Diag("VeskTable: no resource pack at %s", path.c_str());
    return pack;
}

} // namespace

// The connection point for _ITableEvents has to be registered here, since the Fire_ methods look
// it up by that same id.
CTable::CTable()
    : CComConnectionPointContainer({_ITableEvents::iid}), m_hResource(LoadOwnPack())
{
}

// Builds the window from the pack's dialog template. It works once per control: a second call
// while the window exists returns E_UNEXPECTED and leaves that window alone. A parent without a
// window handle is refused before anything is loaded.
HRESULT CTable::CreateControlWindow(CWnd* parent, const RECT& rect, UINT id)
{
    if (parent == nullptr || !parent->GetSafeHwnd()) return E_INVALIDARG;
    if (m_wnd.GetSafeHwnd()) return E_UNEXPECTED;
    std::optional<platform::DialogTemplate> table = platform::LoadDialogTemplate(m_hResource, IDD_TABLE);
    if (!table) {
        platform::Diag("VeskTable: the resource pack has no window template %u", IDD_TABLE);
        return E_FAIL;
    }
    // The table draws outside its paints (a clock tick, a hand, a whole table for Update);
    // clipping its children keeps those draws off its buttons, boards and score list.
    table->style |= WS_CLIPCHILDREN;
    if (!m_wnd.CreateIndirect(std::move(*table), parent)) return E_FAIL;
    // The template brings no id chosen by the host, so the id, position and size are set after
    // creation, while the window is still to be shown. SW_SHOWNA then shows it without taking
    // activation from the host.
    m_wnd.SetDlgCtrlID(static_cast<int>(id));
    m_wnd.MoveWindow(rect);
    m_wnd.ShowWindow(SW_SHOWNA);
    return S_OK;
}

// Tears down in order of dependence. The window goes while the table object still exists, so a
// message handled during destruction finds a whole table; the pack goes last, because the table
// was given its handle for loading resources.
void CTable::FinalRelease()
{
    m_wnd.DestroyWindow();
    m_pPokeTable.reset();
    m_pPicture.Release();
    if (m_hResource != nullptr) FreeLibrary(m_hResource);
    m_hResource = nullptr;
}

// Builds a complete table aside and installs it at the end. Of the earlier host settings only the
// background colour and the pack handle are carried over; the rest start from the table's
// defaults, for example a raise of 25, and must be pushed again after a second call. A null path
// leaves the skin folder unset.
void CTable::MakePokeTable(int16_t num, int16_t isplay, int16_t poketype, const char* path)
{
    // A second call replaces the first table and everything it held; the new table takes the
    // window's buttons over from the old one before the old one goes.
    auto made = std::make_unique<CVeskPokeTable>(m_wnd);
    CVeskPokeTable& table = *made;
    // Skin folder, colour and pack handle are set ahead of SetupButtons, which loads the button
    // pictures and so may need them.
    if (path != nullptr) table.m_strSkinDir = path;
    table.m_clrBack = m_clrBack;
    table.SetResourceInstance(m_hResource);
    table.SetupButtons();
    table.HidePlayButtons();
    table.CreateScoreList();
    table.ShowStartButton(false);
    table.m_bPlaying = isplay != 0 ? 1 : 0;
    table.CreateLocations(num, poketype);
    // The reference taken above stays good across this move, as only the ownership of the object
    // changes hands.
    m_pPokeTable = std::move(made);
}

// Adds to whatever the hand already holds; callers that want a replacement clear it first. The
// caller must have checked that a table exists, and must draw the hand afterwards. A count below 1
// or a null array adds nothing.
void CTable::FillMyHand(int16_t count, const card* cards, bool sorted)
{
    if (count < 1 || cards == nullptr) return;
    CPokeHand& hand = m_pPokeTable->MyHand();
    for (int16_t i = 0; i < count; ++i) {
        const auto value = static_cast<int16_t>(cards[i].m_nValue);
        const auto colour = static_cast<int16_t>(cards[i].m_nColor);
        if (sorted) {
            hand.AddCard(value, colour);
        } else {
            hand.AddCardUnsorted(value, colour);
        }
    }
}

// The colour is remembered even with no table, so that MakePokeTable can hand it to the next one.
// The spacing, raise and size values are dropped in that case and have to be sent again once a
// table exists.
HRESULT CTable::InitPoke(int16_t xinter, int16_t yinter, int16_t high, int16_t size, uint32_t bk_color)
{
    m_clrBack = bk_color;
    if (!m_pPokeTable) return S_OK;
    m_pPokeTable->InitPoke(xinter, yinter, high, size, bk_color);
    m_pPokeTable->m_bPokeInit = 1;
    return S_OK;
}

// Unlike InitTable_Avact, this passes no skin path and does not load the skin images.
HRESULT CTable::InitTable(int16_t num, int16_t isplay, int16_t poketype)
{
    MakePokeTable(num, isplay, poketype, nullptr);
    return S_OK;
}

HRESULT CTable::AddPersonInOtherDesk(int16_t loc, const TablePerson* person)
{
    // Using the table without a null test rests on ValidSeat being false while there is no table;
    // the other seat calls written this way depend on the same rule.
    if (ValidSeat(loc)) m_pPokeTable->Seat(loc).SetOtherPerson(person);
    return S_OK;
}

HRESULT CTable::Update(int16_t locate)
{
    if (m_pPokeTable) m_pPokeTable->RedrawSeat(locate);
    return S_OK;
}

HRESULT CTable::SetTimerOut(int32_t timerout, int32_t timercount)
{
    if (!m_pPokeTable) return S_OK;
    m_pPokeTable->SetTimerOut(static_cast<uint32_t>(timerout), timercount);
    m_pPokeTable->m_nSavedCount = static_cast<int16_t>(timercount);
    return S_OK;
}

HRESULT CTable::StartChoice(int16_t loc)
{
    if (m_pPokeTable) m_pPokeTable->StartChoice(loc);
    return S_OK;
}

HRESULT CTable::ShowButtons()
{
    if (m_pPokeTable) m_pPokeTable->ShowPlayButtons();
    return S_OK;
}

HRESULT CTable::HideButtons()
{
    if (m_pPokeTable) m_pPokeTable->HidePlayButtons();
    return S_OK;
}

// With -1 it takes down the start signs of the whole table. With a seat number it puts that seat's
// sign up, and for seat 0 it also empties the local hand and the piles of the other seats. A start
// by seat 2, say, leaves the cards as they are.
HRESULT CTable::StartGame(int16_t loc)
{
    if (!m_pPokeTable) return S_OK;
    CVeskPokeTable& table = *m_pPokeTable;
    if (loc == -1) {
        table.HideStartSigns();
        return S_OK;
    }
    if (!table.ValidSeat(loc)) return S_OK;
    table.Seat(loc).SetStartSign(true);
    if (loc != 0) return S_OK;
    table.MyHand().Clear();
    table.DrawMyHand();
    // Starts at 1 because seat 0 has its cards in MyHand, cleared just above. The loop ends at the
    // first number that is not a seat.
    for (int16_t i = 1; table.ValidSeat(i); ++i) {
        table.VeskSeat(i).HandPile()->Clear();
        table.VeskSeat(i).LeftPile()->Clear();
    }
    return S_OK;
}

HRESULT CTable::HideStartButton()
{
    if (!m_pPokeTable) return S_OK;
    m_pPokeTable->ShowStartButton(false);
    // A hidden start button must not press itself in the middle of a hand.
    m_wnd.KillTimer(TIMER_START_TIMEOUT);
    return S_OK;
}

HRESULT CTable::ClearAllSend()
{
    if (m_pPokeTable) m_pPokeTable->ClearAllSend();
    return S_OK;
}

// Repeating the current number is ignored on purpose of the turn flag: a change of trick ends the
// local player's turn, while a repeated call must not take away a turn already given.
HRESULT CTable::SetTrickNo(int16_t trickno)
{
    if (!m_pPokeTable || trickno == m_pPokeTable->m_nTrickNo) return S_OK;
    m_pPokeTable->m_nTrickNo = trickno;
    m_pPokeTable->m_bMyTurn = 0;
    return S_OK;
}

HRESULT CTable::SetAdvUrl(const char* str)
{
    if (!m_pPokeTable || str == nullptr) return S_OK;
    m_pPokeTable->m_strAdvUrl = str;
    m_wnd.SetTimer(TIMER_ADV_URL, kAdvUrlElapse);
    return S_OK;
}

HRESULT CTable::SetPokeSeparater(int16_t isseparater)
{
    if (m_pPokeTable) m_pPokeTable->MyHand().SetSeparator(isseparater == 1 ? 1 : 0);
    return S_OK;
}

HRESULT CTable::HideStartSign()
{
    if (!m_pPokeTable) return S_OK;
    m_pPokeTable->HideStartSigns();
    // The erase request leads to OnEraseBkgnd, which draws the whole table, and RDW_UPDATENOW has
    // that done before the call returns instead of at some later paint.
    m_wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return S_OK;
}

// Replaces the hand: the old cards go even when count is 0 or cards is null, as FillMyHand then
// adds nothing. The score list is hidden first.
HRESULT CTable::AddCardsToMyHandWithSort(int16_t count, const card* cards)
{
    if (!m_pPokeTable) return S_OK;
    CPokeHand& hand = m_pPokeTable->MyHand();
    m_pPokeTable->ShowScoreList(false);
    hand.Clear();
    // The hand is filled and drawn with a raise height of 0, and the table's m_nRaise is put back
    // afterwards. Without that restoring step the hand would keep a height of 0 after this call.
    hand.SetRaiseHeight(0);
    FillMyHand(count, cards, true);
    m_pPokeTable->DrawMyHand();
    hand.SetRaiseHeight(static_cast<uint16_t>(m_pPokeTable->m_nRaise));
    m_wnd.Invalidate(TRUE);
    return S_OK;
}

HRESULT CTable::SetRecvCards(int16_t loc, int16_t num, const card* cards, int16_t /*isauto*/, int16_t issend,
                             int16_t /*isexchange*/, int16_t /*isshuaipai*/)
{
    // A null array is accepted as long as num is not positive, which lets the host pass an empty
    // set of cards. The same test guards the other calls that take cards for a seat.
    if (!m_pPokeTable || (num > 0 && cards == nullptr)) return S_OK;
    m_pPokeTable->SetRecvCards(loc, num, cards, issend);
    return S_OK;
}

HRESULT CTable::StartOneTrick(int16_t loc)
{
    if (m_pPokeTable) m_pPokeTable->StartOneTrick(loc);
    return S_OK;
}

// Does not clear the hand first, so these cards join the ones already there; DeleteAllFromMyHand
// has to come before it when a fresh hand is wanted.
HRESULT CTable::AddCardsToMyHandWithoutSort(int16_t count, const card* cards)
{
    if (!m_pPokeTable) return S_OK;
    FillMyHand(count, cards, false);
    m_pPokeTable->DrawMyHand();
    return S_OK;
}

HRESULT CTable::DeleteAllFromMyHand()
{
    if (!m_pPokeTable) return S_OK;
    m_pPokeTable->MyHand().Clear();
    m_pPokeTable->DrawMyHand();
    return S_OK;
}

HRESULT CTable::EnableSend(int16_t /*yes_no*/)
{
    return S_OK;
}

HRESULT CTable::DeleteAllFromSend(int16_t loc)
{
    if (!ValidSeat(loc)) return S_OK;
    m_pPokeTable->Seat(loc).SentPoke().Clear();
    m_pPokeTable->Seat(loc).Redraw(false);
    return S_OK;
}

HRESULT CTable::StartDeal()
{
    if (!m_pPokeTable) return S_OK;
    m_pPokeTable->HideStartSigns();
    m_pPokeTable->ShowStartButton(true);
    m_wnd.Invalidate(TRUE);
    return S_OK;
}

HRESULT CTable::SetPersonLocation(int16_t loc, int32_t icon, const TablePerson* per)
{
    if (!ValidSeat(loc)) return S_OK;
    // Icon and person are both stored before the redraw, so the seat is painted once with the new
    // pair.
    m_pPokeTable->VeskSeat(loc).SetIcon(icon);
    m_pPokeTable->Seat(loc).SetPerson(per);
    m_pPokeTable->RedrawSeat(loc);
    return S_OK;
}

HRESULT CTable::Setup()
{
    // The stand-in platform has no property frame to open.
    return S_OK;
}

// The colour is kept for the next table that MakePokeTable builds, and the present table's hand
// receives it at once. Nothing is redrawn here.
HRESULT CTable::SetBkColor(int32_t color)
{
    m_clrBack = static_cast<COLORREF>(color);
    if (m_pPokeTable) m_pPokeTable->MyHand().SetBkColor(m_clrBack);
    return S_OK;
}

HRESULT CTable::SetMyCardBitmap(HBITMAP cardbit, HBITMAP back)
{
    if (m_pPokeTable) m_pPokeTable->SetMyCardBitmap(cardbit, back);
    return S_OK;
}

HRESULT CTable::SetCardBitmap(HBITMAP face, HBITMAP back)
{
    if (m_pPokeTable) m_pPokeTable->SetCardBitmap(face, back);
    return S_OK;
}

HRESULT CTable::SetUpPass(int16_t value)
{
    if (m_pPokeTable) m_pPokeTable->m_nUpPass = value;
    return S_OK;
}

HRESULT CTable::SetDlgTimeOut(int32_t /*time*/)
{
    return S_OK;
}

HRESULT CTable::SetDlgString(const char* /*str*/)
{
    return S_OK;
}

HRESULT CTable::StartOneHand()
{
    if (!m_pPokeTable) return S_OK;
    m_pPokeTable->StartOneHand();
    m_wnd.Invalidate(TRUE);
    return S_OK;
}

HRESULT CTable::ResetTable()
{
    if (m_pPokeTable) m_pPokeTable->ClearAllHands();
    return S_OK;
}

HRESULT CTable::ShowControlButtons(int16_t /*isshow*/)
{
    return S_OK;
}

HRESULT CTable::SetTrump(int16_t trump, int16_t is_sortwithcolor)
{
    if (m_pPokeTable) m_pPokeTable->SetTrump(trump, is_sortwithcolor);
    return S_OK;
}

// Any non-zero value counts as review. Running timers are not stopped here; OnTimer kills each one
// when it next expires, and takes no other action for it.
HRESULT CTable::SetReviewStyle(int16_t is_review)
{
    if (m_pPokeTable) m_pPokeTable->m_bReview = is_review;
    return S_OK;
}

HRESULT CTable::SetLeftCards(int16_t loc, int16_t count, const card* cards)
{
    if (!m_pPokeTable || (count > 0 && cards == nullptr)) return S_OK;
    m_pPokeTable->SetLeftCards(loc, count, cards);
    return S_OK;
}

HRESULT CTable::SetBkBitmap(HBITMAP bitmap)
{
    // A null bitmap is ignored, so this call cannot be used to remove a background set earlier.
    if (!m_pPokeTable || bitmap == nullptr) return S_OK;
    m_pPokeTable->SetBkBitmap(bitmap);
    return S_OK;
}

// Same effect as the plain call: the hand is replaced, not extended, so each call during a deal
// must bring the full hand so far.
HRESULT CTable::AddCardsToMyHandWithSort_InDeal(int16_t count, const card* cards)
{
    return static_cast<ITable*>(this)->AddCardsToMyHandWithSort(count, cards);
}

HRESULT CTable::SetSubType(int16_t /*subtype*/)
{
    return S_OK;
}

// Only the value 1 turns sounds on; other non-zero values turn them off like 0. SetPokeSeparater
// and ShowScoreInfo read their flags in the same way.
HRESULT CTable::ResetSound(int16_t issound)
{
    if (m_pPokeTable) m_pPokeTable->m_bSound = issound == 1 ? 1 : 0;
    return S_OK;
}

HRESULT CTable::put_BackColor(OLE_COLOR /*clr*/)
{
    return S_OK;
}

// Reports 0 whatever put_BackColor was given, since that call stores nothing. The colour that the
// table uses comes in through InitPoke or SetBkColor.
HRESULT CTable::get_BackColor(OLE_COLOR* pclr)
{
    if (pclr != nullptr) *pclr = 0;
    return S_OK;
}

HRESULT CTable::put_ForeColor(OLE_COLOR /*clr*/)
{
    return S_OK;
}

HRESULT CTable::get_ForeColor(OLE_COLOR* pclr)
{
    if (pclr != nullptr) *pclr = 0;
    return S_OK;
}

HRESULT CTable::putref_Picture(IPictureDisp* pPicture)
{
    m_pPicture = pPicture;
    if (!m_pPokeTable) return S_OK;
    CComPtr<IPicture> picture;
    // The local pointer stays null when pPicture is null or does not offer IPicture, and the table
    // is then given a null picture.
    if (pPicture != nullptr) pPicture->QueryInterface(IPicture::iid, reinterpret_cast<void**>(&picture));
    m_pPokeTable->SetPicture(picture.get());
    m_wnd.Invalidate(TRUE);
    return S_OK;
}

HRESULT CTable::put_Picture(IPictureDisp* pPicture)
{
    // Without picture streams the stock copy is the same picture.
    m_pPicture = pPicture;
    return S_OK;
}

// CopyTo adds a reference for the caller, who has to release the returned pointer.
HRESULT CTable::get_Picture(IPictureDisp** ppPicture)
{
    if (ppPicture != nullptr) m_pPicture.CopyTo(ppPicture);
    return S_OK;
}

HRESULT CTable::LightGuoPai(int16_t isguo)
{
    if (m_pPokeTable) m_pPokeTable->LightGuoPai(isguo);
    return S_OK;
}

HRESULT CTable::LightSend(int16_t issend)
{
    if (m_pPokeTable) m_pPokeTable->LightSend(issend);
    return S_OK;
}

HRESULT CTable::AfterSendCard()
{
    if (!m_pPokeTable) return S_OK;
    // Timer ids below the seat count are the seat clocks, so id 0 is the local player's clock.
    // Clearing the turn flag next also stops a right click from sending again.
    m_wnd.KillTimer(0);
    m_pPokeTable->m_bMyTurn = 0;
    return S_OK;
}

HRESULT CTable::SetSortLoc(int16_t /*loc*/, int16_t /*sortno*/)
{
    return S_OK;
}

// Gives the other seats num face-down filler cards in place of what their two piles held. With
// four seats, loc -1 and num 13, seats 1, 2 and 3 get 13 fillers each. A num of 0 just empties the
// piles. Nothing is drawn here.
HRESULT CTable::SetDealNum(int16_t loc, int16_t num)
{
    if (!m_pPokeTable || (loc != -1 && !ValidSeat(loc))) return S_OK;
    const int16_t first = loc == -1 ? int16_t{1} : loc;
    const int16_t last = loc == -1 ? static_cast<int16_t>(m_pPokeTable->SeatCount() - 1) : loc;
    // For loc 0 the range becomes first 1 and last 0, so the loop does not run and the local hand
    // is untouched. ValidSeat also ends it early if fewer seats exist than SeatCount reports.
    for (int16_t i = std::max<int16_t>(first, 1); i <= last && ValidSeat(i); ++i) {
        CVeskTableLocation& seat = m_pPokeTable->VeskSeat(i);
        seat.LeftPile()->Clear();
        seat.HandPile()->Clear();
        for (int16_t k = 0; k < num; ++k) seat.HandPile()->AddCardUnsorted(kFillerValue, kFillerColour);
    }
    return S_OK;
}

HRESULT CTable::SetRecvCardsInRecover(int16_t loc, int16_t num, const card* cards)
{
    if (!m_pPokeTable || (num > 0 && cards == nullptr)) return S_OK;
    m_pPokeTable->SetRecvCardsInRecover(loc, num, cards);
    return S_OK;
}

HRESULT CTable::AddCardsToHandInReview(int16_t loc, int16_t num, const card* cards)
{
    if (!m_pPokeTable || (num > 0 && cards == nullptr)) return S_OK;
    m_pPokeTable->AddCardsToHandInReview(loc, num, cards);
    return S_OK;
}

// Switching on disables both play buttons, which also blocks the right-click send, as that checks
// the send button. Switching off only clears the flag and leaves the buttons in whatever state
// they have.
HRESULT CTable::SetAutoSend(int16_t isauto)
{
    if (!m_pPokeTable) return S_OK;
    if (isauto != 1) {
        m_pPokeTable->m_bAutoSend = 0;
        return S_OK;
    }
    m_pPokeTable->SendButton().EnableWindow(FALSE);
    m_pPokeTable->GuoButton().EnableWindow(FALSE);
    m_pPokeTable->m_bAutoSend = 1;
    return S_OK;
}

HRESULT CTable::SetScoreInfo(int16_t num, int16_t index, const SCORE_INFO* info)
{
    if (m_pPokeTable && info != nullptr) m_pPokeTable->SetScoreRow(num, index, *info);
    return S_OK;
}

HRESULT CTable::ShowScoreInfo(int16_t isshow)
{
    if (m_pPokeTable) m_pPokeTable->ShowScoreList(isshow == 1);
    return S_OK;
}

HRESULT CTable::SetJiaoBitmap(int16_t num, const HBITMAP* bmps)
{
    if (!m_pPokeTable || bmps == nullptr) return S_OK;
    auto& places = m_pPokeTable->m_hJiaoBitmaps;
    // The table has five places, so a num of 7 uses the first five entries and a negative num uses
    // none. A null entry keeps the bitmap already in its place. The handles are stored, not
    // copies, so the host's bitmaps must stay alive while the table uses them.
    const int used = std::min<int>(num, static_cast<int>(places.size()));
    for (int i = 0; i < used; ++i) {
        if (bmps[i] != nullptr) places[static_cast<size_t>(i)] = bmps[i];
    }
    return S_OK;
}

HRESULT CTable::SetStartTimerOut(int32_t timercount)
{
    if (m_pPokeTable) m_pPokeTable->m_nStartTimeout = static_cast<uint32_t>(timercount);
    return S_OK;
}

HRESULT CTable::SetControlButtonVisible(int16_t /*isvisible*/)
{
    return S_OK;
}

HRESULT CTable::SetListBitmap(HBITMAP left, HBITMAP mid, HBITMAP right)
{
    if (m_pPokeTable) m_pPokeTable->ScoreList().SetListBitmap(left, mid, right);
    return S_OK;
}

// Puts an item on one of the seat's boards and restarts the seat's board cycle. A board is found
// again by its id, so a later item for the same id updates that board instead of adding another.
HRESULT CTable::SetAvactItem(int16_t loc, CAvact_Adv_Item* pitem)
{
    if (!ValidSeat(loc) || pitem == nullptr) return S_OK;
    CVeskPokeTable& table = *m_pPokeTable;
    CLocation& seat = table.Seat(loc);
    // The person id wins, and -1 means not given: person -1 with item 7 gives 7. When both are -1
    // no board is added or changed, yet the cycle below still starts anew.
    const int id = pitem->m_nPersonId != -1 ? pitem->m_nPersonId : pitem->m_nItemId;
    if (id != -1) {
        if (CAvact_Board* found = seat.Boards().FindBoard(id)) {
            found->SetItem(pitem);
        } else {
            auto board = std::make_unique<CAvact_Board>();
            board->Create(&m_wnd);
            board->SetItem(pitem);
            board->SetOwnerSeat(&seat);
            board->SetSide(loc == 3 ? CAvact_Board::kPictureRight : CAvact_Board::kPictureLeft);
            // The seat's board list takes ownership here, so the local pointer must not be used
            // afterwards.
            seat.Boards().Add(std::move(board));
        }
    }
    // The size is set on the class, not on one board, and before the cycle starts with the seat's
    // rectangle. A screen height of 767, or the initial 0, takes the smaller pair.
    if (table.m_nScreenHeight >= 768) {
        CAvact_Board::SetBoardSize(90, 160);
    } else {
        CAvact_Board::SetBoardSize(60, 110);
    }
    seat.Boards().StartBoardCycle(seat.m_rcBoard);
    return S_OK;
}

HRESULT CTable::InitTable_Avact(int16_t num, int16_t isplay, int16_t poketype, const char* path)
{
    platform::Diag("InitTable_Avact begin");
    MakePokeTable(num, isplay, poketype, path);
    platform::Diag("InitLocation(num) ok");
    // Both steps need MakePokeTable to have run: it creates the table object they act on and
    // stores the path that the image folder is formed from.
    m_pPokeTable->ScoreList().SetSkinDir(m_pPokeTable->m_strSkinDir + "\\image");
    m_pPokeTable->LoadImages();
    platform::Diag("InitTable_Avact end");
    return S_OK;
}

HRESULT CTable::PlayFlash(int16_t send_loc, int16_t recv_loc, CActionItem* item, const char* con_str)
{
    if (!m_pPokeTable || item == nullptr) return S_OK;
    // The receiver's seat, else the sender's, else the centre window; each hides itself later.
    if (ValidSeat(recv_loc)) {
        m_pPokeTable->Seat(recv_loc).PlaySeatFlash(item, con_str);
    } else if (ValidSeat(send_loc)) {
        m_pPokeTable->Seat(send_loc).PlaySeatFlash(item, con_str);
    } else {
        m_pPokeTable->PlayCentreFlash(item, con_str);
    }
    return S_OK;
}

HRESULT CTable::SetStatusInOneTrick(int16_t loc, int16_t status)
{
    if (ValidSeat(loc)) m_pPokeTable->VeskSeat(loc).SetStatus(status);
    return S_OK;
}

HRESULT CTable::GetHandNum(int16_t* num)
{
    // Without a table *num is left as it was although the result is S_OK, so the caller should set
    // it beforehand.
    if (m_pPokeTable && num != nullptr) *num = static_cast<int16_t>(m_pPokeTable->MyHand().GetCount());
    return S_OK;
}

void CTable::OnSize()
{
    if (!m_pPokeTable) return;
    RECT client;
    m_wnd.GetClientRect(&client);
    // The back buffer is fitted to the new client area first, because seat repaints restore their
    // background from it.
    m_pPokeTable->ResizeBackBuffer(client);
    m_pPokeTable->RepaintSeats();
}

// The whole table is drawn in the erase step, which is why the calls above that want a full
// repaint use Invalidate(TRUE): without the erase flag this handler would not be asked to draw.
void CTable::OnEraseBkgnd(CDC& dc)
{
    if (m_pPokeTable) m_pPokeTable->DrawTable(dc);
}

// Sorts expiries by id range. With four seats, 0 to 3 are the clocks, 240 to 243 the board cycles,
// 250 to 253 the seat movies and 254 the centre movie. Start and movie timers must act once, and
// window timers repeat, so those are killed before they are handled.
void CTable::OnTimer(UINT_PTR id)
{
    if (!m_pPokeTable) {
        m_wnd.KillTimer(id);
        return;
    }
    CVeskPokeTable& table = *m_pPokeTable;
    const auto n = static_cast<UINT_PTR>(table.SeatCount());
    // A review replays no clock, board or movie: each timer dies at its first expiry.
    if (table.m_bReview || id == TIMER_START_TIMEOUT || id == TIMER_ADV_URL ||
        (id >= TIMER_SEAT_FLASH_HIDE && id <= TIMER_SEAT_FLASH_HIDE + n)) {
        m_wnd.KillTimer(id);
    }
    if (table.m_bReview) return;
    if (id == TIMER_START_TIMEOUT) {
        OnClickedStart();
    } else if (id < n || (id >= TIMER_AVACT_CYCLE && id < TIMER_AVACT_CYCLE + n)) {
        // The event goes out only when OnClockTimer reports that the local countdown has run out;
        // other ticks are dealt with inside the table.
        if (table.OnClockTimer(static_cast<uint32_t>(id))) Fire_TimeOut(static_cast<int16_t>(id));
    } else if (id >= TIMER_SEAT_FLASH_HIDE && id <= TIMER_SEAT_FLASH_HIDE + n) {
        const auto loc = static_cast<int16_t>(id - TIMER_SEAT_FLASH_HIDE);
        // The id just past the last seat, 254 with four seats, is no valid seat and so selects the
        // centre window. Either window may not exist yet, hence the null test.
        CFlashWnd* flash = ValidSeat(loc) ? table.Seat(loc).FlashWnd() : table.CentreFlash();
        if (flash != nullptr) flash->Hide();
    }
}

void CTable::OnLButtonDown(POINT point)
{
    if (!m_pPokeTable) return;
    const RECT hand = m_pPokeTable->m_rcMyHand;
    if (!hand.Contains(point)) return;
    // ClickAt works in the hand's own coordinates: a click at x 230 with the hand starting at 200
    // is passed as 30.
    m_pPokeTable->MyHand().ClickAt(static_cast<int16_t>(point.x - hand.left), static_cast<int16_t>(point.y - hand.top));
    m_pPokeTable->DrawMyHand();
}

// A right click is a shortcut for the send button and has to meet the same state: a player and not
// a watcher, button enabled, sending not locked, and the local turn. m_bSendLocked starts as 1, so
// the shortcut is dead until that is cleared.
void CTable::OnRButtonDown()
{
    if (!m_pPokeTable) return;
    CVeskPokeTable& table = *m_pPokeTable;
    if (table.m_bPlaying && table.SendButton().IsWindowEnabled() && !table.m_bSendLocked && table.m_bMyTurn) {
        OnClickedSend();
    }
}

void CTable::OnClickedSend()
{
    if (!PlayerActs()) return;
    m_pPokeTable->m_bTimedOut = 0;
    int16_t count = 0;
    card* cards = m_pPokeTable->GetSelectedCards(&count);
    // Null means that nothing is selected or that the user is watching, so there is nothing to
    // send or to free.
    if (cards == nullptr) return;
    // The host may call back into the control while the event runs; the array outlives it.
    Fire_RequestSend(count, cards);
    CoTaskMemFree(cards);
}

void CTable::OnClickedGuo()
{
    if (!PlayerActs()) return;
    m_pPokeTable->m_bTimedOut = 0;
    Fire_GuoPai();
    // The host's handler may have called back into the control during the event, so the table is
    // tested again before its local clock is stopped.
    if (m_pPokeTable) m_pPokeTable->StopClock(0);
}

// Runs for a click and also when the start timer expires. The old hand and score list are cleared
// away before the deal is requested, so cards that the host deals from inside the event are not
// wiped afterwards. A watcher gets the clearing but requests no deal.
void CTable::OnClickedStart()
{
    if (!m_pPokeTable) return;
    CVeskPokeTable& table = *m_pPokeTable;
    table.ShowStartButton(false);
    table.ClearAllHands();
    table.ShowScoreList(false);
    if (!table.m_bPlaying) return;
    Fire_RequestDeal();
    ShowButtons();
    m_wnd.KillTimer(TIMER_START_TIMEOUT);
}

// The array travels as a bare pointer and is freed by OnClickedSend once the event returns, so a
// handler that needs the cards later must copy them.
void CTable::Fire_RequestSend(int16_t num, const card* cards)
{
    ConnectionPoint(_ITableEvents::iid).Fire(DISPID_TABLE_REQUESTSEND, {VariantOf(num), VariantOf(static_cast<const void*>(cards))});
}

void CTable::Fire_TimeOut(int16_t loc)
{
    ConnectionPoint(_ITableEvents::iid).Fire(DISPID_TABLE_TIMEOUT, {VariantOf(loc)});
}

void CTable::Fire_RequestDeal()
{
    ConnectionPoint(_ITableEvents::iid).Fire(DISPID_TABLE_REQUESTDEAL);
}

void CTable::Fire_GuoPai()
{
    ConnectionPoint(_ITableEvents::iid).Fire(DISPID_TABLE_GUOPAI);
}

void CTable::Fire_PreTrick()
{
    ConnectionPoint(_ITableEvents::iid).Fire(DISPID_TABLE_PRETRICK);
}

void CTable::Fire_SelectAction()
{
    ConnectionPoint(_ITableEvents::iid).Fire(DISPID_TABLE_SELECTACTION);
}
