/*
 * Runs the table: it links the server's messages, the table control that draws, the rules engine
 * that judges plays, and the local player's input. A live message arrives in OnSocketData as a
 * header and then a body, and the dispatcher hands it to the operations here, which update
 * control, engine, score board and play record. Input comes back as control events, is checked by
 * the engine and goes out as a packet. Seats are the server's numbers, locations are places on the
 * screen with the local player at 0, and calls to control and engine take locations. Review mode
 * replays recorded plays without a connection.
 */
#include "core/CZarnelPlayTableImp.h"

#include "common/CActionItem.h"
#include "common/ZARNELLib.h"
#include "common/_IArithmeticEvents.h"
#include "common/_ITableEvents.h"
#include "core/CHandStorage.h"
#include "core/CQorbPokeGameManager.h"
#include "core/CTaveloApp.h"
#include "core/DetachedComponents.h"
#include "core/ControlIds.h"
#include "platform/com/CComError.h"
#include "protocol/CMagicActionMessage.h"
#include "protocol/MessageText.h"
#include "common/ChatLineFormat.h"
#include "platform/com/ComActivation.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/ControlHost.h"
#include "platform/ui/WindowManager.h"
#include "platform/com/CoTaskMem.h"
#include "protocol/CGameStateMessage_FromServer.h"
#include "protocol/CHandScoreMessage_FromServer.h"
#include "protocol/CHandStateMessage_FromServer.h"
#include "protocol/CLeftCardsMessage_FromServer.h"
#include "protocol/CMagicActionMessage.h"
#include "protocol/CPacketBuffer.h"
#include "protocol/CRequestDealMessage.h"
#include "protocol/CSendPokeMessage_ToServer.h"
#include "protocol/CardEncoding.h"
#include "protocol/MessageDispatch.h"
#include "protocol/MessageText.h"
#include "protocol/PacketTrailer.h"

#include <algorithm>
#include <cstring>

// Type and length of the last header, kept because the body arrives in a later call of
// OnSocketData.
uint16_t g_nRecvType = 0;
uint32_t g_nRecvLength = 0;

namespace {

// The cards of a card string up to its first zero byte.
std::vector<card> CardsOf(const CardString& chars)
{
    // Without a zero byte the whole array counts as cards.
    const auto end = std::find(chars.begin(), chars.end(), CardByte(0));
    std::vector<card> cards;
    FromCharsToCards(int16_t(end - chars.begin()), chars, cards);
    return cards;
}

// Every card of the second list taken out of the first, the first equal card each time.
void TakeOut(std::vector<card>& cards, const std::vector<card>& out)
{
    // Duplicates are matched one for one: taking a single card out of a list that holds it twice
    // leaves the other. A card that is not in the first list is passed over.
    for (const card& c : out) {
        const auto it = std::find_if(cards.begin(), cards.end(), [&](const card& mine) {
            return mine.m_nColor == c.m_nColor && mine.m_nValue == c.m_nValue;
        });
        if (it != cards.end())
            cards.erase(it);
    }
}

int16_t ShortArg(const DISPPARAMS& params, UINT n)
{
    const VARIANT* pArg = DispArg(params, n);
    // A missing argument or one of another type reads as 0, which is also a valid flag and the
    // local player's location; handlers cannot tell these cases apart.
    return pArg && pArg->vt == VT_I2 ? pArg->iVal : int16_t(0);
}

// The listed persons as the seat conversions see them.
std::vector<SeatOccupant> ListedOccupants()
{
    std::vector<SeatOccupant> occupants;
    for (const auto& pPerson : theApp.m_persons) occupants.push_back({pPerson->seatno, pPerson->status});
    return occupants;
}

// No game has more tricks in a hand than cards in the pack.
constexpr int16_t kMaxTrickNo = 54;

// A magic action's end beside the table, where the watchers are.
constexpr int16_t kWatcherEnd = 5;

bool IsWatching(const TablePerson& person)
{
    return person.status == 5;
}

} // namespace

CZarnelPlayTableImp::CZarnelPlayTableImp() = default;

CZarnelPlayTableImp::~CZarnelPlayTableImp()
{
    // Both sinks call back into this object, so they are cut before anything they use is torn
    // down.
    m_arithmeticEvents.Unadvise();
    m_tableEvents.Unadvise();
    // The controls point into the catalogues' entries: they go first.
    DestroyTableWindow();
    m_pArithmetic.Release();
    m_pTable.Release();
    m_pCommArithmetic.Release();
    m_pCommTable.Release();
}

// The set-up store's answers ---------------------------------------------------------------

TablePerson* CZarnelPlayTableImp::GetMe()
{
    return theApp.m_pMe;
}

int16_t CZarnelPlayTableImp::GetMySeat()
{
    const TablePerson* pMe = GetMe();
    // -1 stands for no local person; it lies outside the range of seats.
    return pMe ? pMe->seatno : int16_t(-1);
}

TablePerson* CZarnelPlayTableImp::FindPersonById(uint32_t nId)
{
    for (const auto& pPerson : theApp.m_persons) {
        if (pPerson->id == nId)
            return pPerson.get();
    }
    return nullptr;
}

std::vector<const TablePerson*> CZarnelPlayTableImp::GetListedPersons()
{
    std::vector<const TablePerson*> persons;
    for (const auto& pPerson : theApp.m_persons) persons.push_back(pPerson.get());
    return persons;
}

std::string CZarnelPlayTableImp::GetImagePath()
{
    if (!m_strImageFolder.empty())
        return m_strImageFolder;
    return platform::JoinPath(platform::FolderOf(platform::ModulePath()), "image");
}

SeatContext CZarnelPlayTableImp::LocalSeatContext(std::span<const SeatOccupant> occupants)
{
    // Without a local person the context keeps the seat that WireContext supplied. The occupants
    // are passed as a span, so the caller holds the vector in a local until the conversion has
    // returned.
    SeatContext context = WireContext();
    if (const TablePerson* pMe = GetMe())
        context.nMySeat = pMe->seatno;
    context.persons = occupants;
    return context;
}

int16_t CZarnelPlayTableImp::GetLocFromSeatNo(int16_t nSeat)
{
    const std::vector<SeatOccupant> occupants = ListedOccupants();
    return ::GetLocFromSeatNo(LocalSeatContext(occupants), nSeat);
}

void CZarnelPlayTableImp::ShowPersonAtLocation(int16_t nLoc)
{
    const TablePerson* pMe = GetMe();
    if (!pMe)
        return;
    int16_t nSeat = GetMySeat();
    // Location 0 is the local player's own seat and needs no conversion; the other locations are
    // turned back into a seat number relative to it.
    if (nLoc != 0) {
        const std::vector<SeatOccupant> occupants = ListedOccupants();
        nSeat = ::GetSeatNoFromLoc(LocalSeatContext(occupants), nLoc);
    }
    if (const TablePerson* pPerson = FindPerson(pMe->deskno, nSeat, 4))
        ComCall(m_pCommTable, &ICommTable::SetPersonLocation, nLoc, int32_t(pPerson->headpicid), pPerson);
}

void CZarnelPlayTableImp::RetirePerson(TablePerson& person)
{
    // The action manager holds a bare pointer to the selected person. It is cleared before the
    // base class retires the person, or it would be left pointing at somebody no longer listed.
    if (m_actionManager.GetSelectedPerson() == &person)
        m_actionManager.SetSelectedPerson(nullptr);
    CQorbPokePlayTableImp::RetirePerson(person);
}

void CZarnelPlayTableImp::SetBoardParts(VRoomImp* pShowBoard, VRoomImp* pSecondBoard)
{
    CQorbPokePlayTableImp::SetBoardParts(pShowBoard, pSecondBoard);
    // The first board that offers IShowBoard is kept. The cast gives null for a board without that
    // interface, which is why the uses of m_pShowBoardLines test it first.
    if (!m_pShowBoardLines)
        m_pShowBoardLines = dynamic_cast<IShowBoard*>(pShowBoard);
}

void CZarnelPlayTableImp::CloseGame()
{
    // Posted rather than sent, so the window closes from the message loop and not in the middle of
    // the caller.
    PostMessage(AfxGetMainWnd(), WM_CLOSE);
}

// Creation ---------------------------------------------------------------------------------

BOOL CZarnelPlayTableImp::CreateTableControl(CWnd* pParent)
{
    std::string path;
    // Just the success of the lookup matters: version 1.2 of the control's type library must be
    // registered. The path is not used further.
    if (FAILED(QueryPathOfRegTypeLib(LIBID_VESKTABLELib, 1, 2, 0, &path))) {
        m_pDialogs->ShowMessageBox(platform::gbk(u8"桌子组件版本不符,请重新下载游戏"));
        return FALSE;
    }
    // An earlier window goes before the new control is created, so that creating twice leaves a
    // single table.
    DestroyTableWindow();
    m_pCommTable.Release();
    HostedControl<ITable> table = CreateControl<ITable>(CLSID_Table, pParent, RECT{}, IDC_TABLE);
    m_pTable = table.pControl;
    m_pTableWnd = table.pWnd;
    if (!m_pTable)
        return FALSE;
    // Both interfaces belong to the same control; calls below use whichever one declares the
    // method.
    m_pTable.QueryInterface(m_pCommTable);
    // Until a table window takes them over, the control's events come here directly.
    m_tableEvents.Advise(m_pTable, _ITableEvents::iid,
                         [this](DISPID id, const DISPPARAMS& params) { OnTableEvent(id, params); });
    return TRUE;
}

BOOL CZarnelPlayTableImp::CreateRulesEngine(CWnd* /*pParent*/)
{
    std::string path;
    if (FAILED(QueryPathOfRegTypeLib(LIBID_ZARNELLib, 1, 2, 0, &path))) {
        m_pDialogs->ShowMessageBox(platform::gbk(u8"算法组件版本不符,请重新下载游戏"));
        return FALSE;
    }
    // The rules engine has no window: it is an object of its own, not a hosted control.
    m_pArithmetic.Release();
    m_pCommArithmetic.Release();
    if (FAILED(CoCreateInstance(CLSID_Arithmetic, CLSCTX_INPROC_SERVER, m_pArithmetic))) {
        platform::Diag("play table: Zarnel.Arithmetic cannot be created");
        return FALSE;
    }
    m_pArithmetic.QueryInterface(m_pCommArithmetic);
    // The engine raises its events inside the calls that cause them, so its sink stands
    // before the first call.
    m_arithmeticEvents.Advise(m_pArithmetic, _IArithmeticEvents::iid,
                              [this](DISPID id, const DISPPARAMS& params) { OnArithmeticEvent(id, params); });
    return TRUE;
}

void CZarnelPlayTableImp::SetupTableControl()
{
    // The rest of this method relies on values the lobby stored earlier, such as the sub-type, the
    // send time and the advert address.
    const SetupStore& setup = theApp;
    const uint32_t nTableBkColor = 0;
    ComCall(m_pCommTable, &ICommTable::SetSubType, setup.m_nSubType);
    ComCall(m_pCommTable, &ICommTable::SetBkColor, int32_t(nTableBkColor));
    const std::string programFolder(platform::FolderOf(platform::ModulePath()));
    ComCall(m_pTable, &ITable::InitTable_Avact, g_nSeatNum, int16_t(g_bIsPlayer ? 1 : 0), int16_t(2),
            programFolder.c_str());
    ComCall(m_pCommTable, &ICommTable::SetTimerOut, int32_t(1000), int32_t(setup.m_nSendTime));
    ComCall(m_pCommTable, &ICommTable::SetCardBitmap, g_hCardsLarge, g_hCardsBack);
    ComCall(m_pCommTable, &ICommTable::SetAdvUrl, setup.m_strTableAdvUrl.c_str());
    // The card spacing depends on the screen: 15 from a width of 1024 upwards, 13 below it.
    const int16_t nXInter = GetSystemMetrics(SM_CXSCREEN) >= 1024 ? 15 : 13;
    // The control shows the other seats' hands face up only when it knows of the review
    // before InitPoke.
    if (g_bReview)
        ComCall(m_pCommTable, &ICommTable::SetReviewStyle, int16_t(1));
    ComCall(m_pCommTable, &ICommTable::InitPoke, int16_t(13), nXInter, int16_t(25), int16_t(0), nTableBkColor);
    ComCall(m_pCommTable, &ICommTable::SetBkBitmap, g_hTableBk);
    ComCall(m_pCommTable, &ICommTable::SetPokeSeparater, int16_t(1));
    const HBITMAP jiao[5] = {};
    ComCall(m_pTable, &ITable::SetJiaoBitmap, int16_t(5), jiao);
    ComCall(m_pTable, &ITable::SetListBitmap, HBITMAP{}, HBITMAP{}, HBITMAP{});

    // The parent of the folder that holds the resource libraries; the lobby may name it with
    // either separator.
    const std::string gameFolder(platform::FolderOf(platform::FolderOf(setup.m_strDllFileName)));
    // For both catalogues the folder and the owner are set before LoadConfig, which reads from
    // that folder.
    m_avactManager.SetFolder(gameFolder);
    m_avactManager.SetOwner(this);
    m_avactManager.LoadConfig();
    m_actionManager.SetFolder(gameFolder);
    m_actionManager.SetOwner(this);
    m_actionManager.LoadConfig();
}

// Connection and receive path --------------------------------------------------------------

void CZarnelPlayTableImp::Connect()
{
    // A review plays from a file, so there is no server to reach.
    if (g_bReview)
        return;
    ConnectServer(theApp.m_connectSettings);
}

void CZarnelPlayTableImp::OnSocketData(CWnd* /*pOwner*/, std::span<const uint8_t> data)
{
    // Incoming data restarts the watchdog, so it fires after a silence of kRecvWatchdogMs and not
    // after a fixed time from the connection.
    KillTableTimer(ID_TIMER_RECV_WATCHDOG);
    SetTableTimer(ID_TIMER_RECV_WATCHDOG, kRecvWatchdogMs);

    // Header and body alternate, and m_bExpectHeader says which one this call brings. The header
    // branch ends by requesting exactly the announced number of bytes and flipping the flag; the
    // body branch flips it back.
    if (m_bExpectHeader) {
        PacketHeader header;
        // The size is checked before the copy, which would otherwise read past the received bytes.
        if (data.size() < sizeof(header)) {
            platform::Diag("receive: header of %zu bytes", data.size());
            DropAndReconnect();
            return;
        }
        std::memcpy(&header, data.data(), sizeof(header));
        header.NetToHost();
        g_nRecvType = header.m_nType;
        g_nRecvLength = header.m_nLength;
        // A refused sequence number ends the handling here: no body is requested and the flag
        // still expects a header.
        if (!CheckIncomingSequence(header))
            return;
        // The lower bound protects the subtraction further down: a length below kPacketTrailerSize
        // would wrap round to a huge unsigned body size. The upper bound limits what a header can
        // make us request.
        if (g_nRecvLength < kPacketTrailerSize || g_nRecvLength > kMaxRecvLength) {
            platform::Diag("receive: length %u of type %u out of bounds", g_nRecvLength, g_nRecvType);
            DropAndReconnect();
            return;
        }
        RequestData(int32_t(g_nRecvLength));
        m_bExpectHeader = 0;
        return;
    }

    // The header is put together again from the remembered values, because the trailer is verified
    // against header and body together.
    PacketHeader header{.m_nType = g_nRecvType, .m_nLength = g_nRecvLength, .m_nSequence = m_nRecvSequence};
    if (!VerifyTrailer(header, data)) {
        // Counted like every other broken packet: a server whose every trailer fails would
        // otherwise be reconnected to for ever.
        platform::Diag("receive: trailer of type %u does not match", g_nRecvType);
        m_bExpectHeader = 1;
        DropAndReconnect();
        return;
    }
    // Set before the handlers run, so the receive state already fits the next header whatever they
    // do.
    m_bExpectHeader = 1;
    // The body excludes the trailer. The smaller of the two sizes is used, since taking more than
    // the span holds is not allowed.
    const std::span<const uint8_t> body = data.first(std::min<size_t>(data.size(), g_nRecvLength - kPacketTrailerSize));
    // Without the game manager's chat component a chat of its own takes the chat lines.
    CDetachedChat ownChat;
    IQorbChat& chat = m_pChatImp ? *m_pChatImp : static_cast<IQorbChat&>(ownChat);
    // A type that nobody takes asks for nothing more: the watchdog reconnects.
    if (DispatchReceivedMessage(*this, chat, g_nRecvType, body) != MessageResult::NotTaken)
        RequestData(int32_t(sizeof(PacketHeader)));
}

void CZarnelPlayTableImp::OnTimer(CWnd* pOwner, UINT_PTR nId)
{
    // In review or while leaving, the review step is the one timer still served; another that
    // fires is stopped for good.
    if (g_bReview || m_bLeaving) {
        if (nId == ID_TIMER_REVIEW_STEP)
            OnReviewTimer();
        else
            KillTableTimer(nId);
        return;
    }
    if (HandleCommonTimer(pOwner, nId))
        return;
    if (nId == ID_TIMER_PENDING_TRICK) {
        // The timer is stopped first because it repeats by nature, while the pending trick must
        // start once. The seat is then reset to -1, which StartPendingTrick refuses.
        KillTableTimer(ID_TIMER_PENDING_TRICK);
        StartPendingTrick(m_nPendingSeat);
        m_nPendingSeat = -1;
    }
}

// Review mode ------------------------------------------------------------------------------

void CZarnelPlayTableImp::LoadReview()
{
    ComCall(m_pCommTable, &ICommTable::SetTrump, int16_t(2), int16_t(0));
    CHandStorage storage;
    // The old review is emptied before loading, so a file that cannot be used leaves an empty
    // review and not the previous one.
    m_vecPlaySteps.clear();
    m_nReviewPos = 0;
    if (!storage.LoadFromFile(theApp.m_strReviewFileName)) {
        platform::Diag("review: %s cannot be loaded, the review is empty", theApp.m_strReviewFileName.c_str());
    } else if (storage.m_vecPlaySteps.size() > size_t(kMaxReviewSteps)) {
        // The position counts in 16 bits.
        platform::Diag("review: %zu plays are more than a hand has, the review is empty",
                       storage.m_vecPlaySteps.size());
    } else {
        m_vecPlaySteps = std::move(storage.m_vecPlaySteps);
        SeatReviewPersons(std::move(storage.m_vecPersons));
    }
    ShowReviewHands();
}

// No server seats anybody in review. Without a person a seat is neither laid out nor painted,
// so the hands would have no place on the table: the file's players take their seats.
void CZarnelPlayTableImp::SeatReviewPersons(std::vector<TablePerson> persons)
{
    // The control must not keep the players of a file loaded before.
    for (const TablePerson& old : m_vecReviewPersons)
        if (old.seatno >= 0 && old.seatno < g_nSeatNum)
            ComCall(m_pCommTable, &ICommTable::SetPersonLocation, GetLocFromSeatNo(old.seatno), int32_t(0),
                    static_cast<const TablePerson*>(nullptr));
    // The control is given pointers to the elements of this vector, so it is filled before the
    // seating loop and must not be resized while those persons sit at the table.
    m_vecReviewPersons = std::move(persons);
    for (const TablePerson& person : m_vecReviewPersons) {
        // A seat outside the table is skipped alone; the other persons of the file are still
        // seated.
        if (person.seatno < 0 || person.seatno >= g_nSeatNum) {
            platform::Diag("review: a player at seat %d, not seated", person.seatno);
            continue;
        }
        ComCall(m_pCommTable, &ICommTable::SetPersonLocation, GetLocFromSeatNo(person.seatno),
                int32_t(person.headpicid), &person);
    }
}

void CZarnelPlayTableImp::ShowReviewHands()
{
    const int16_t nMySeat = GetMySeat();
    std::vector<card> cards;
    for (int16_t nSeat = 0; nSeat < g_nSeatNum; ++nSeat) {
        // The file's plays are the source of the hands: a seat's cards are those it lays down
        // during the record.
        ReviewGetSeatCards(nSeat, cards);
        // No seat holds more than a pack; a larger count would not survive the controls'
        // 16-bit counts.
        if (cards.size() > size_t(kMaxCardList)) {
            platform::Diag("review: seat %d holds %zu cards; not shown", nSeat, cards.size());
            continue;
        }
        if (nSeat == nMySeat)
            ReplaceMyHand(cards);
        else
            ComCall(m_pTable, &ITable::AddCardsToHandInReview, GetLocFromSeatNo(nSeat), int16_t(cards.size()),
                    cards.data());
    }
}

void CZarnelPlayTableImp::ReviewReplayStep(const PlayStep& step)
{
    const int16_t nLoc = GetLocFromSeatNo(step.m_nSeat);
    // A new trick clears the way for its plays, so it is started when the trick number differs
    // from the shown one and not for each play in it.
    if (step.m_nTrickNo != m_nShownTrick) {
        m_nShownTrick = step.m_nTrickNo;
        ComCall(m_pCommTable, &ICommTable::StartOneTrick, nLoc);
    }
    // A pass is a step without cards; it is shown with count 0 and a null pointer.
    const auto n = int16_t(step.m_vecCards.size());
    ComCall(m_pCommTable, &ICommTable::SetRecvCards, nLoc, n, n ? step.m_vecCards.data() : nullptr, int16_t(0),
            int16_t(1), int16_t(0), int16_t(0));
}

void CZarnelPlayTableImp::ReviewStepForward()
{
    const auto nSteps = int16_t(m_vecPlaySteps.size());
    // After a step back from the first play the position is -1, which names no play.
    m_nReviewPos = std::max<int16_t>(m_nReviewPos, 0);
    // The position names the next play to show. With 3 plays, calls from position 0 show plays 0,
    // 1 and 2 and leave it at 3; a further call shows nothing and sets it to 2, which
    // StartAutoReview takes as the end.
    if (m_nReviewPos < nSteps) {
        ReviewReplayStep(m_vecPlaySteps[size_t(m_nReviewPos)]);
        ++m_nReviewPos;
    } else {
        m_nReviewPos = int16_t(nSteps - 1);
    }
}

void CZarnelPlayTableImp::ReviewStepBack()
{
    const auto nSteps = int16_t(m_vecPlaySteps.size());
    // Right after the last play the position is one past it: the last play is taken back.
    m_nReviewPos = std::min<int16_t>(m_nReviewPos, int16_t(nSteps - 1));
    // Reached at -1, or with no plays at all, where the clamp above gives -1. The position returns
    // to 0 and nothing is taken back.
    if (m_nReviewPos < 0) {
        m_nReviewPos = 0;
        return;
    }
    const PlayStep& step = m_vecPlaySteps[size_t(m_nReviewPos)];
    // A play of the shown trick is taken back by giving its seat an empty play.
    if (step.m_nTrickNo == m_nShownTrick)
        ComCall(m_pCommTable, &ICommTable::SetRecvCards, GetLocFromSeatNo(step.m_nSeat), int16_t(0), nullptr,
                int16_t(0), int16_t(1), int16_t(0), int16_t(0));
    else
        ReviewTrickBack();
    --m_nReviewPos;
}

size_t CZarnelPlayTableImp::ReplayShownTrick()
{
    const int16_t nTrick = m_nShownTrick;
    // The count tells ReviewTrickForward whether the shown number belongs to a recorded trick at
    // all.
    size_t nReplayed = 0;
    for (const PlayStep& step : m_vecPlaySteps) {
        if (step.m_nTrickNo != nTrick)
            continue;
        ReviewReplayStep(step);
        ++nReplayed;
    }
    return nReplayed;
}

void CZarnelPlayTableImp::ReviewTrickBack()
{
    // A negative number is brought back to 0 without replaying anything.
    if (m_nShownTrick < 0) {
        m_nShownTrick = 0;
        return;
    }
    ReplayShownTrick();
    --m_nShownTrick;
}

void CZarnelPlayTableImp::ReviewTrickForward()
{
    // After the last trick the number matches no play. With tricks 1 to 3 it stands at 4: that
    // call shows nothing and returns to 1, and the next call replays trick 1.
    if (ReplayShownTrick() > 0)
        ++m_nShownTrick;
    else if (!m_vecPlaySteps.empty())
        m_nShownTrick = m_vecPlaySteps.front().m_nTrickNo;
}

void CZarnelPlayTableImp::StartAutoReview()
{
    if (!g_bReview)
        return;
    const auto nSteps = int16_t(m_vecPlaySteps.size());
    // At or beyond the last play the review begins again. With 3 plays, positions 2 and 3 restart
    // from 0 with fresh hands, while position 1 goes on from there.
    if (m_nReviewPos < 0 || m_nReviewPos >= nSteps - 1) {
        m_nReviewPos = 0;
        if (m_pShowBoardLines)
            m_pShowBoardLines->ClearRows();
        ShowReviewHands();
    }
    SetTableTimer(ID_TIMER_REVIEW_STEP, kReviewStepMs);
}

void CZarnelPlayTableImp::OnReviewTimer()
{
    // With 3 plays, the fourth tick finds position 3 and stops the timer. The step that follows
    // moves the position to 2, so the next StartAutoReview starts from the beginning.
    if (m_nReviewPos == int16_t(m_vecPlaySteps.size()))
        KillTableTimer(ID_TIMER_REVIEW_STEP);
    ReviewStepForward();
}

void CZarnelPlayTableImp::SaveReview()
{
    // The plays of a review already come from a file.
    if (g_bReview)
        return;
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, nullptr, m_pOwner);
    if (dialog.DoModal() != IDOK) {
        platform::Diag("review: no file chosen, nothing saved");
        return;
    }
    const std::string path = dialog.GetPathName();
    CHandStorage storage;
    storage.m_strTableName = theApp.m_strComInfo;
    storage.m_nSubType = g_nSubType;
    storage.m_nSeatNum = g_nSeatNum;
    // Players are stored relative to the local person's desk; without a local person the file gets
    // the plays but no players.
    if (const TablePerson* pMe = GetMe()) {
        for (const auto& pPerson : theApp.m_persons) storage.AddPlayerOfDesk(*pPerson, pMe->deskno, GetMySeat());
    }
    // Copied, not moved: the hand may still be running and goes on adding to the record.
    storage.m_vecPlaySteps = m_vecPlaySteps;
    if (!storage.SaveToFile(path)) {
        ShowMessageDialog(m_pOwner, platform::gbk(u8"保存失败"), false);
        return;
    }
    ShowMessageDialog(m_pOwner, platform::gbk(u8"保存成功"), false);
}

// The live trick display ---------------------------------------------------------------------

void CZarnelPlayTableImp::ShowTrick()
{
    // Trick numbers start at 1 while the history starts at 0. With 3 tricks recorded, 1 to 3 can
    // be shown, and number 3 reads entry 2.
    if (m_nShownTrick < 1 || size_t(m_nShownTrick) > m_vecTrickHistory.size() || !m_pShowBoardLines)
        return;
    m_pShowBoardLines->ClearRows();
    m_pShowBoardLines->SetHandTrickTitle(GetHandNo(), m_nShownTrick);
    for (const TrickPlay& play : m_vecTrickHistory[size_t(m_nShownTrick) - 1].m_vecPlays) {
        if (!play.m_vecCards.empty())
            m_pShowBoardLines->AddPlayRow(GetPlayerName(play.m_nSeat).c_str(), play.m_vecCards, 10, 25, 2, 0, 0);
    }
}

void CZarnelPlayTableImp::ShowPrevTrick()
{
    // The first trick is the lower end; the number stays where it is.
    if (m_nShownTrick <= 1)
        return;
    --m_nShownTrick;
    ShowTrick();
}

void CZarnelPlayTableImp::ShowNextTrick()
{
    // A negative number is raised to 0 before the comparison, since as size_t it would be
    // enormous. With 3 tricks, 2 moves on to 3 and 3 stays.
    if (size_t(std::max<int16_t>(m_nShownTrick, 0)) >= m_vecTrickHistory.size())
        return;
    ++m_nShownTrick;
    ShowTrick();
}

void CZarnelPlayTableImp::ReviewGetSeatCards(int16_t nSeat, std::vector<card>& cards) const
{
    // The caller reuses one vector for several seats, so earlier cards are dropped first. Passes
    // add nothing.
    cards.clear();
    for (const PlayStep& step : m_vecPlaySteps) {
        if (step.m_nSeat == nSeat)
            cards.insert(cards.end(), step.m_vecCards.begin(), step.m_vecCards.end());
    }
}

void CZarnelPlayTableImp::ReplaceMyHand(const std::vector<card>& cards)
{
    // An empty list leaves the shown hand alone instead of clearing it.
    if (cards.empty())
        return;
    ComCall(m_pCommTable, &ICommTable::DeleteAllFromMyHand);
    ComCall(m_pCommTable, &ICommTable::AddCardsToMyHandWithSort, int16_t(cards.size()), cards.data());
}

// The catalogues' owner --------------------------------------------------------------------

void CZarnelPlayTableImp::PlayMagicAction(int32_t nSenderId, int32_t nReceiverId, int32_t /*nValue*/,
                                          const CActionItem* pItem, std::string_view text)
{
    // Ids are unsigned on the table: only 0 names nobody, and -1 is everybody.
    const bool bEverybody = nReceiverId == CMagicActionMessage::kEverybody;
    const TablePerson* pSender = nSenderId != 0 ? FindPersonById(uint32_t(nSenderId)) : nullptr;
    const TablePerson* pReceiver = !bEverybody && nReceiverId != 0 ? FindPersonById(uint32_t(nReceiverId)) : nullptr;
    // An action needs a sender in the person list and, unless it is for everybody, a listed
    // receiver too. If either has left, nothing is played.
    if (!pItem || !pSender || (!bEverybody && !pReceiver))
        return;
    // The view may lack a terminator, so the text is copied; the copy has to live until PlayFlash
    // returns. An empty text is passed as null.
    const std::string note(text);
    const char* pNote = note.empty() ? nullptr : note.c_str();
    auto* pAction = const_cast<CActionItem*>(pItem);
    // A watcher has no place at the table, so his end is kWatcherEnd; a player's end is the
    // location of his seat.
    const int16_t nFrom = IsWatching(*pSender) ? kWatcherEnd : GetLocFromSeatNo(pSender->seatno);
    if (bEverybody)
        ComCall(m_pTable, &ITable::PlayFlash, nFrom, int16_t(-1), pAction, pNote);
    else if (IsWatching(*pSender))
        ComCall(m_pTable, &ITable::PlayFlash, kWatcherEnd, GetLocFromSeatNo(pReceiver->seatno), pAction, pNote);
    else if (IsWatching(*pReceiver))
        ComCall(m_pTable, &ITable::PlayFlash, kWatcherEnd, int16_t(-1), pAction, pNote);
    else
        ComCall(m_pTable, &ITable::PlayFlash, nFrom, GetLocFromSeatNo(pReceiver->seatno), pAction, pNote);
}

// Shows the action on this screen and adds a chat line, without sending a packet. If the receiver
// is not found the flash is left out, but the line still appears.
void CZarnelPlayTableImp::PreviewMagicAction(int32_t nReceiverId, const CActionItem* pItem, std::string_view text)
{
    if (!pItem) {
        platform::Diag("PreviewMagicAction: no action");
        return;
    }
    const std::string note(text);
    const char* pNote = note.empty() ? nullptr : note.c_str();
    auto* pAction = const_cast<CActionItem*>(pItem);
    const TablePerson* pReceiver = nReceiverId != 0 ? FindPersonById(uint32_t(nReceiverId)) : nullptr;
    if (nReceiverId == CMagicActionMessage::kEverybody)
        ComCall(m_pTable, &ITable::PlayFlash, IsPlayer() ? int16_t(0) : kWatcherEnd, int16_t(-1), pAction, pNote);
    else if (pReceiver && IsWatching(*pReceiver))
        ComCall(m_pTable, &ITable::PlayFlash, kWatcherEnd, int16_t(-1), pAction, pNote);
    else if (pReceiver)
        ComCall(m_pTable, &ITable::PlayFlash, int16_t(0), GetLocFromSeatNo(pReceiver->seatno), pAction, pNote);
    ChatLineFormat format;
    format.m_nColor = 255;
    format.m_nFlag[0] = 1;
    format.m_nFlag[1] = 1;
    const std::string line =
        FormatMessageText(platform::gbk(u8"预览了一个魔法动作 (%s) ！").c_str(), pItem->m_bstrName.c_str());
    ShowChatLine(format, std::string(platform::GbkCut(line, CMagicActionMessage::kNoteMax)));
}

void CZarnelPlayTableImp::SendMagicAction(int32_t nReceiverId, int16_t nValue, const CActionItem* pItem,
                                          std::string_view text)
{
    const TablePerson* pMe = GetMe();
    // Actions go out once a game has started, and they need a local person to name as the sender.
    if (!m_bGameStarted || !pMe || !pItem)
        return;
    CMagicActionMessage message;
    message.Init();
    message.m_nSeat = GetMySeat();
    message.m_nActionType = pItem->m_nType;
    message.m_nActionId = pItem->m_nId;
    // The receiver id is sent as well, so kEverybody appears both in this flag and in
    // m_nReceiverId.
    message.m_nToAll = nReceiverId == CMagicActionMessage::kEverybody ? 1 : 0;
    message.m_nSenderId = int32_t(pMe->id);
    message.m_nReceiverId = nReceiverId;
    message.m_nValue = nValue;
    message.SetNote(text);
    StartHeartbeat();
    CPacketBuffer buffer;
    PacketHeader header;
    // The length handed over is the message plus kPacketFrameSize, the bytes that framing adds
    // around it.
    SendPacket(message.MakePacket(buffer, header), message.GetSize() + kPacketFrameSize);
}

void CZarnelPlayTableImp::ShowSystemMessage(const SystemLineRecord& record)
{
    if (!m_pChatImp) {
        platform::Diag("system line without a chat: %s", platform::ReadTextField(record.m_szText).c_str());
        return;
    }
    m_pChatImp->ShowSystemMessage(record);
}

void CZarnelPlayTableImp::SetSeatAvatar(int16_t nSeat, const CAvact_Adv_Item* pEntry)
{
    // An invalid seat must not reach the conversion to a location.
    if (nSeat < 0 || nSeat >= g_nSeatNum) {
        platform::Diag("SetSeatAvatar: seat %d outside %d seats", nSeat, g_nSeatNum);
        return;
    }
    ComCall(m_pTable, &ITable::SetAvactItem, GetLocFromSeatNo(nSeat), const_cast<CAvact_Adv_Item*>(pEntry));
}

// The game flow of a hand --------------------------------------------------------------------

void CZarnelPlayTableImp::OnArithmeticEvent(DISPID id, const DISPPARAMS& params)
{
    // These cases run while a call into the engine is still on the stack, for example StartOneHand
    // in StartHand. State that they read or change has to be ready before such a call.
    switch (id) {
    case _IArithmeticEvents::DISPID_StartNewHand:
        OnStartNewHand(ShortArg(params, 0));
        break;
    case _IArithmeticEvents::DISPID_StartNewTrick:
        OnStartNewTrick(ShortArg(params, 0));
        break;
    case _IArithmeticEvents::DISPID_LightSend:
        LightSend(ShortArg(params, 0));
        break;
    case _IArithmeticEvents::DISPID_LightGuo:
        LightGuoPai(ShortArg(params, 0));
        break;
    case _IArithmeticEvents::DISPID_AutoGuoPai:
        // The engine's own pass takes the same way as one chosen by the player. It can arrive
        // during AutoSendCards in OnTimeOut.
        SendPass();
        break;
    case _IArithmeticEvents::DISPID_Bomb:
        PlaySound("IDW_BOMB");
        break;
    default:
        break;
    }
}

void CZarnelPlayTableImp::OnTableEvent(DISPID id, const DISPPARAMS& params)
{
    switch (id) {
    case DISPID_TABLE_REQUESTSEND: {
        // Argument 0 is the count and argument 1 a raw pointer to the cards. Another number of
        // arguments or another type is ignored, because the pointer could not be trusted to be
        // one.
        const VARIANT* pCards = params.cArgs == 2 ? DispArg(params, 1) : nullptr;
        if (!pCards || pCards->vt != VT_PTR)
            return;
        CheckAndSendCards(ShortArg(params, 0), static_cast<const card*>(pCards->byref));
        break;
    }
    case DISPID_TABLE_GUOPAI:
        SendPass();
        break;
    case DISPID_TABLE_REQUESTDEAL:
        RequestDeal();
        break;
    case DISPID_TABLE_TIMEOUT:
        OnTimeOut(ShortArg(params, 0));
        break;
    case DISPID_TABLE_AUTOSEND:
        // An automatic send is handled like a time-out of location 0, the local player.
        OnTimeOut(0);
        break;
    default:
        // The trick board and the magic-action picker are the table window's.
        break;
    }
}

int16_t CZarnelPlayTableImp::GetHandNo()
{
    // Preset to 0, so a call that delivers nothing reads as 0; GetTrickNo does the same.
    int16_t nHand = 0;
    ComCall(m_pCommArithmetic, &ICommArithmetic::GetHandNo, &nHand);
    return nHand;
}

int16_t CZarnelPlayTableImp::GetTrickNo()
{
    int16_t nTrick = 0;
    ComCall(m_pCommArithmetic, &ICommArithmetic::GetTrickNo, &nTrick);
    return nTrick;
}

std::string CZarnelPlayTableImp::GetPlayerName(int16_t nSeat)
{
    const TablePerson* pMe = GetMe();
    const TablePerson* pPerson = pMe ? FindPerson(pMe->deskno, nSeat, 4) : nullptr;
    // A single blank stands for a seat without a person, so board rows still get a name text.
    if (!pPerson)
        return " ";
    return std::string(platform::GbkCut(platform::ReadTextField(pPerson->nickname), 31));
}

void CZarnelPlayTableImp::OnGameStart(int16_t nHand, int16_t nOk)
{
    // A start ends the earlier hand. AddDealtCards sets the flag again for players when cards
    // come, and RestoreTrick sets it after calling this for a hand already under way.
    m_bHandRunning = 0;
    m_bGameStarted = 1;
    if (nOk == 0) {
        // Set before the socket closes: from here on OnTimer stops the timers instead of acting on
        // them.
        m_bLeaving = 1;
        CloseSocket();
        ShowMessageDialog(m_pOwner, platform::gbk(u8"由于网络故障,游戏结束"), true);
        return;
    }
    m_pDialogs->CloseWaitNotice();
    if (!IsPlayer())
        ComCall(m_pCommTable, &ICommTable::ResetTable);
    ComCall(m_pCommTable, &ICommTable::SetTrump, int16_t(2), int16_t(0));
    ComCall(m_pCommTable, &ICommTable::ShowControlButtons, int16_t(1));
    if (m_pShowBoardLines)
        m_pShowBoardLines->SetHandTrickTitle(nHand, 1);
    ComCall(m_pCommArithmetic, &ICommArithmetic::SetHandNo, nHand);
    m_nLeaveRequests = 0;
    // Watchers get no offer to deal; for players this opens the way to RequestDeal.
    if (IsPlayer())
        ComCall(m_pCommTable, &ICommTable::StartDeal);
}

void CZarnelPlayTableImp::StartGameAtSeat(int16_t nSeat)
{
    ComCall(m_pCommTable, &ICommTable::StartGame, GetLocFromSeatNo(nSeat));
}

void CZarnelPlayTableImp::RequestDeal()
{
    if (!IsPlayer() || !GetMe())
        return;
    // A stray start time-out of the table while a hand runs would announce me ready for
    // the next hand too early.
    if (m_bHandRunning) {
        platform::Diag("RequestDeal: a hand is running, nothing sent");
        return;
    }
    CRequestDealMessage message;
    message.m_nSeat = GetMySeat();
    // Tells the server that this seat is ready for the next hand.
    message.m_nCode = CRequestDealMessage::kReadyCode;
    if (m_pShowBoardLines)
        m_pShowBoardLines->ResetSeatColumns();
    CPacketBuffer buffer;
    PacketHeader header;
    SendPacket(message.MakePacket(buffer, header), message.GetSize() + kPacketFrameSize);
    StartHeartbeat();
}

void CZarnelPlayTableImp::DealCards(int16_t nCount, const CardString& cards)
{
    AddDealtCards(nCount, cards);
    // Control and engine are told the same count, so that both know how many cards were dealt.
    ComCall(m_pTable, &ITable::SetDealNum, int16_t(-1), nCount);
    ComCall(m_pArithmetic, &IArithmetic::SetDealNum, int16_t(-1), nCount);
}

void CZarnelPlayTableImp::AddDealtCards(int16_t nCount, const CardString& chars)
{
    if (nCount <= 0)
        return;
    // From the first dealt card on, RequestDeal sends nothing. ShowScores ends that state.
    if (IsPlayer())
        m_bHandRunning = 1;
    std::vector<card> cards;
    FromCharsToCards(nCount, chars, cards);
    const auto n = int16_t(cards.size());
    // Watchers see the cards as well, but the engine receives them for a player alone, since it
    // judges the local player's moves.
    ComCall(m_pCommTable, &ICommTable::AddCardsToMyHandWithSort_InDeal, n, cards.data());
    if (IsPlayer())
        ComCall(m_pCommArithmetic, &ICommArithmetic::AddCardsToMyHand, n, cards.data());
}

void CZarnelPlayTableImp::StartHand(int16_t nFirstSeat)
{
    // The records are emptied before the engine is called. Its events come back during that call
    // and may already add the first trick, which a later clear would throw away.
    m_vecTrickHistory.clear();
    m_vecPlaySteps.clear();
    m_nShownTrick = 0;
    m_nTrickCount = 0;
    m_bTurnAnswered = 0;
    m_pDialogs->CloseWaitNotice();
    // Raises StartNewHand from inside the call.
    ComCall(m_pCommArithmetic, &ICommArithmetic::StartOneHand, int16_t(-1), GetLocFromSeatNo(nFirstSeat));
    ComCall(m_pCommTable, &ICommTable::StartOneHand);
    ComCall(m_pCommTable, &ICommTable::ShowControlButtons, int16_t(1));
    ComCall(m_pCommTable, &ICommTable::HideStartSign);
    const int16_t nHand = GetHandNo();
    if (m_pShowBoardLines) {
        m_pShowBoardLines->SetHandTrickTitle(nHand, 1);
        m_pShowBoardLines->ClearRows();
    }
}

void CZarnelPlayTableImp::OnStartNewHand(int16_t nFirstLoc)
{
    // The engine passes a location here, not a seat; a negative one means that nobody leads.
    if (nFirstLoc < 0) {
        platform::Diag("OnStartNewHand: no first seat, no trick started");
        return;
    }
    ComCall(m_pCommTable, &ICommTable::StartOneTrick, nFirstLoc);
    // The engine is told as well, and from this call it can raise StartNewTrick, which opens the
    // trick's record.
    if (IsPlayer())
        ComCall(m_pCommArithmetic, &ICommArithmetic::StartOneTrick, nFirstLoc);
    if (m_pShowBoardLines)
        m_pShowBoardLines->ClearRows();
}

void CZarnelPlayTableImp::OnStartNewTrick(int16_t nLoc)
{
    if (nLoc < 0)
        return;
    ComCall(m_pCommTable, &ICommTable::StartOneTrick, nLoc);
    m_vecTrickHistory.push_back(TrickRecord{.m_nFirstLoc = nLoc, .m_vecPlays = {}});
    // Both numbers jump to the new trick, so a player who was looking at an older one is brought
    // back to the live one. The third trick sets both to 3.
    m_nTrickCount = m_nShownTrick = int16_t(m_vecTrickHistory.size());
}

void CZarnelPlayTableImp::OnCardsPlayed(int16_t nSeat, int16_t /*nValue*/, int16_t nNextSeat, int16_t nCount,
                                        const CardString& cards)
{
    // Cleared before the play is recorded: the engine may ask to light the buttons during that
    // call, and LightSend and LightGuoPai refuse while the last turn counts as answered.
    m_bTurnAnswered = 0;
    RecordAndShowPlay(nSeat, nNextSeat, nCount, cards);
    // The signal for one's own turn takes precedence over the sound of played cards; a pass that
    // leads to somebody else is silent.
    if (nNextSeat == GetMySeat())
        PlaySound("IDW_ISYOU");
    else if (nCount >= 1)
        PlaySound("IDW_SEND");
}

void CZarnelPlayTableImp::RecordAndShowPlay(int16_t nSeat, int16_t nNextSeat, int16_t nCount, const CardString& chars)
{
    // Trick and hand numbers are read before the engine hears of the play. It can open the next
    // trick inside SetRecvCards, and the play would then be recorded under the wrong one.
    const int16_t nTrick = GetTrickNo();
    const int16_t nHand = GetHandNo();
    m_pDialogs->CloseWaitNotice();
    m_nNextSeat = nNextSeat;
    const int16_t nNextLoc = nNextSeat == -1 ? int16_t(-1) : GetLocFromSeatNo(nNextSeat);
    const int16_t nLoc = GetLocFromSeatNo(nSeat);
    std::vector<card> cards;
    if (nCount >= 1)
        FromCharsToCards(nCount, chars, cards);
    const auto n = int16_t(cards.size());
    if (n >= 1) {
        // The trick history takes plays with cards, while m_vecPlaySteps also takes passes,
        // because a review has to replay them.
        if (!m_vecTrickHistory.empty())
            m_vecTrickHistory.back().m_vecPlays.push_back({nSeat, cards});
        m_vecPlaySteps.push_back({nHand, nTrick, nSeat, cards});
        ComCall(m_pCommTable, &ICommTable::SetRecvCards, nLoc, n, cards.data(), int16_t(0), int16_t(1), int16_t(0),
                int16_t(0));
        // Players alone feed the engine. Both records above are already written, so an event
        // raised here finds them complete.
        if (IsPlayer())
            ComCall(m_pCommArithmetic, &ICommArithmetic::SetRecvCards, nLoc, nLoc, nNextLoc, n, cards.data());
        // The row is added while the live trick is on the board. Someone looking at trick 2 of 3
        // keeps that view undisturbed.
        if (m_nShownTrick >= m_nTrickCount && m_pShowBoardLines)
            m_pShowBoardLines->AddPlayRow(GetPlayerName(nSeat).c_str(), cards, 10, 25, 2, 0, 0);
    } else {
        m_vecPlaySteps.push_back({nHand, nTrick, nSeat, {}});
        ComCall(m_pCommTable, &ICommTable::SetRecvCards, nLoc, int16_t(0), nullptr, int16_t(0), int16_t(1), int16_t(0),
                int16_t(0));
        if (IsPlayer())
            ComCall(m_pCommArithmetic, &ICommArithmetic::SetRecvCards, nLoc, nLoc, nNextLoc, int16_t(0), nullptr);
    }
    // -1 means that nobody is to act next, so there is no choice to offer.
    if (nNextSeat == -1)
        return;
    int16_t bShowChoice = 0;
    ComCall(m_pCommArithmetic, &ICommArithmetic::IsShowChoice, nNextLoc, &bShowChoice);
    // Goes through the table operations, which suppress the choice if the local player's pass was
    // already sent from inside the engine's call.
    if (bShowChoice && nNextSeat != nSeat)
        m_tableOperations.StartChoice(nNextLoc);
}

void CZarnelPlayTableImp::StartPendingTrick(int16_t nSeat)
{
    // Cleared before the engine starts the trick, so that it can light the buttons for a new turn.
    m_bTurnAnswered = 0;
    if (nSeat < 0) {
        platform::Diag("StartPendingTrick: seat %d leads no trick", nSeat);
        return;
    }
    const int16_t nLoc = GetLocFromSeatNo(nSeat);
    ComCall(m_pCommTable, &ICommTable::StartOneTrick, nLoc);
    // The control opens the trick before the engine does, so what the engine's events ask of it
    // falls into the new trick.
    ComCall(m_pCommArithmetic, &ICommArithmetic::StartOneTrick, nLoc);
    const int16_t nHand = GetHandNo();
    if (m_pShowBoardLines) {
        m_pShowBoardLines->ClearRows();
        m_pShowBoardLines->SetHandTrickTitle(nHand, m_nTrickCount);
    }
}

void CZarnelPlayTableImp::WaitOtherTables(int16_t nFlag)
{
    const TablePerson* pMe = GetMe();
    if (!pMe)
        return;
    // Desks are told apart by parity. Flag 0 lets the odd desks wait and flag 1 the even ones:
    // desk 4 gets the notice with flag 1 and none with flag 0, desk 5 the reverse.
    const bool bFirstDesk = pMe->deskno % 2 == 0;
    if (m_pShowBoardLines)
        m_pShowBoardLines->SetGameStatus(nFlag == 0 ? !bFirstDesk : bFirstDesk);
    if ((nFlag == 0 && !bFirstDesk) || (nFlag == 1 && bFirstDesk))
        m_pDialogs->ShowWaitNotice(platform::gbk(u8"别桌还没打完，请稍候..."), 90000);
}

void CZarnelPlayTableImp::LightSend(int16_t nFlag)
{
    // Switching on is refused once the turn is answered, so a late event of the engine cannot
    // invite a second play. Switching off passes in either case.
    if (nFlag && m_bTurnAnswered)
        return;
    ComCall(m_pTable, &ITable::LightSend, nFlag);
}

void CZarnelPlayTableImp::LightGuoPai(int16_t nFlag)
{
    if (nFlag && m_bTurnAnswered)
        return;
    ComCall(m_pTable, &ITable::LightGuoPai, nFlag);
}

void CZarnelPlayTableImp::ShowAllLeftCards(const CLeftCardsMessage_FromServer& message)
{
    // No location is to choose any longer; what follows is the display of the cards left over.
    ComCall(m_pCommTable, &ICommTable::StartChoice, int16_t(-1));
    const int16_t nTrick = GetTrickNo();
    const int16_t nHand = GetHandNo();
    if (m_pShowBoardLines)
        m_pShowBoardLines->ClearRows();
    for (const CLeftCardsMessage_FromServer::Entry& entry : message.m_entries) {
        const int16_t nLoc = GetLocFromSeatNo(entry.m_nSeat);
        std::vector<card> remaining = CardsOf(entry.m_cards);
        const std::vector<card> other = CardsOf(entry.m_leaveOut);
        // Lists of different length are subtracted: 5 cards with 2 to leave out give 3. Lists of
        // equal length are not, and the first is shown whole.
        if (remaining.size() != other.size())
            TakeOut(remaining, other);
        if (remaining.empty())
            continue;
        if (!m_vecTrickHistory.empty())
            m_vecTrickHistory.back().m_vecPlays.push_back({entry.m_nSeat, remaining});
        // Left-over cards are recorded like a play. A review builds a hand out of what a seat laid
        // down, so without this step the unplayed cards would be missing there.
        m_vecPlaySteps.push_back({nHand, nTrick, entry.m_nSeat, remaining});
        const auto n = int16_t(remaining.size());
        ComCall(m_pArithmetic, &IArithmetic::SetLeftCards, nLoc, n, remaining.data());
        ComCall(m_pCommTable, &ICommTable::SetLeftCards, nLoc, n, remaining.data());
    }
}

void CZarnelPlayTableImp::ShowScores(const CHandScoreMessage_FromServer& message)
{
    const TablePerson* pMe = GetMe();
    // The loop needs the local person for the desk number; without one no score is assigned.
    for (int16_t nSeat = 0; nSeat < 4 && pMe; ++nSeat) {
        TablePerson* pPerson = FindPerson(pMe->deskno, nSeat, 4);
        if (!pPerson)
            continue;
        // Rows 1 to 4 go into the person's own totals. Row 0 appears just in the score table,
        // which takes all five rows.
        pPerson->gamescore = message.m_nScores[1][nSeat];
        pPerson->winnum = message.m_nScores[2][nSeat];
        pPerson->losenum = message.m_nScores[3][nSeat];
        pPerson->equalnum = message.m_nScores[4][nSeat];
        SCORE_INFO info;
        platform::WriteTextField(info.name, platform::ReadTextField(pPerson->nickname));
        for (int nRow = 0; nRow < 5; ++nRow) info.values[nRow] = message.m_nScores[nRow][nSeat];
        ComCall(m_pTable, &ITable::SetScoreInfo, int16_t(4), nSeat, &info);
    }
    // The list is refreshed after the loop, when the persons carry their new numbers.
    if (m_pPersonListImp)
        m_pPersonListImp->Refresh();
    // Lets RequestDeal announce the player for the next hand.
    m_bHandRunning = 0;
    ComCall(m_pTable, &ITable::ShowScoreInfo, int16_t(1));
}

void CZarnelPlayTableImp::ApplyGameStart(const CGameStateMessage_FromServer& message)
{
    m_bStop = 0;
    // Runs before the seat states: it offers the deal to a player, and ApplySeatStates takes that
    // offer away again if his seat has already answered.
    OnGameStart(message.m_nHandNo, 1);
    ApplySeatStates(message.m_nSeatState);
    const TablePerson* pMe = GetMe();
    for (int16_t nSeat = 0; nSeat < 4 && pMe; ++nSeat) {
        TablePerson* pPerson = FindPerson(pMe->deskno, nSeat, 4);
        if (!pPerson)
            continue;
        pPerson->gamescore = message.m_nTotalScore[nSeat];
        pPerson->winnum = message.m_nWinNum[nSeat];
        pPerson->losenum = message.m_nLoseNum[nSeat];
        pPerson->equalnum = message.m_nEqualNum[nSeat];
    }
}

void CZarnelPlayTableImp::ApplySeatStates(const int16_t (&states)[4])
{
    // The message holds four states, so a larger seat count must not run past them.
    const int16_t nSeats = std::min<int16_t>(g_nSeatNum, 4);
    for (int16_t nSeat = 0; nSeat < nSeats; ++nSeat) {
        if (nSeat == GetMySeat()) {
            // For the local seat, -1 means that the deal is still to be asked for; another value
            // replaces the start button by the playing buttons.
            if (states[nSeat] == -1) {
                ComCall(m_pCommTable, &ICommTable::StartDeal);
            } else {
                ComCall(m_pCommTable, &ICommTable::HideStartButton);
                ComCall(m_pCommTable, &ICommTable::ShowButtons);
            }
        }
        // This applies to the local seat too, in addition to the buttons above.
        if (states[nSeat] == 1)
            StartGameAtSeat(nSeat);
    }
}

void CZarnelPlayTableImp::RestoreHandState(const CHandStateMessage_FromServer& message)
{
    const CHandStateMessage_FromServer::Head& head = message.m_head;
    // The number is used as a size in RestoreTrick, so it is checked before any state changes. 0
    // to 53 are accepted and stand for tricks 1 to 54.
    if (head.m_nTrickNo < 0 || head.m_nTrickNo >= kMaxTrickNo) {
        platform::Diag("RestoreHandState: trick number %d out of range", head.m_nTrickNo);
        return;
    }
    m_bStop = 0;
    m_bInPlay = 1;
    // Cleared early, because the lights at the end of this method would otherwise be refused.
    m_bTurnAnswered = 0;
    ComCall(m_pCommTable, &ICommTable::StartOneHand);
    RestoreTrick(message);

    // A trick without plays needs no recovery; it starts afresh with the seat to act.
    if (message.m_plays.empty()) {
        StartPendingTrick(head.m_nSeatToAct);
        return;
    }
    ComCall(m_pArithmetic, &IArithmetic::StartOneTrickInRecover, GetLocFromSeatNo(message.m_plays.front().m_nSeat));
    // The last play is held back, since it alone decides how the local player may answer. With 3
    // plays the loop recovers 0 and 1, and play 2 follows below.
    for (size_t i = 0; i + 1 < message.m_plays.size(); ++i) {
        const CHandStateMessage_FromServer::Play& play = message.m_plays[i];
        RecoverPlay(play.m_nSeat, play.m_nCount, play.m_cards, false);
    }
    const CHandStateMessage_FromServer::Play& last = message.m_plays.back();
    if (head.m_nSeatToAct == GetMySeat()) {
        RecoverPlay(last.m_nSeat, last.m_nCount, last.m_cards, true);
        ComCall(m_pCommTable, &ICommTable::StartChoice, int16_t(0));
        if (IsPlayer()) {
            LightSend(1);
            // Passing is offered unless the server marks the turn as one without a pass.
            LightGuoPai(head.m_nNoPass == 0 ? 1 : 0);
        }
    } else {
        RecoverPlay(last.m_nSeat, last.m_nCount, last.m_cards, false);
        // A negative seat means that nobody is to act, so no choice is shown.
        if (head.m_nSeatToAct >= 0)
            ComCall(m_pCommTable, &ICommTable::StartChoice, GetLocFromSeatNo(head.m_nSeatToAct));
    }
}

void CZarnelPlayTableImp::RestoreTrick(const CHandStateMessage_FromServer& message)
{
    const CHandStateMessage_FromServer::Head& head = message.m_head;
    OnGameStart(head.m_nHandNo, 1);
    // Must follow OnGameStart, which clears this flag; with a hand running, RequestDeal stays
    // quiet.
    m_bHandRunning = 1;
    ComCall(m_pCommTable, &ICommTable::SetTrump, int16_t(2), int16_t(0));
    ComCall(m_pCommTable, &ICommTable::ShowButtons);
    std::vector<card> mine = CardsOf(head.m_myCards);
    const std::vector<card> out = CardsOf(head.m_leaveOut);
    // The same rule as in ShowAllLeftCards: lists of equal length are not subtracted.
    if (mine.size() != out.size())
        TakeOut(mine, out);
    // Engine and control are both emptied before they are filled, so a reconnect does not double
    // the hand. With no cards to restore, both are left as they are.
    if (!mine.empty()) {
        const auto n = int16_t(mine.size());
        ComCall(m_pCommArithmetic, &ICommArithmetic::DeleteAllFromMyHand);
        ComCall(m_pCommArithmetic, &ICommArithmetic::AddCardsToMyHand, n, mine.data());
        ComCall(m_pCommArithmetic, &ICommArithmetic::DeleteCardsFromMyHand, int16_t(0), nullptr);
        ComCall(m_pCommTable, &ICommTable::DeleteAllFromMyHand);
        ComCall(m_pCommTable, &ICommTable::AddCardsToMyHandWithSort, n, mine.data());
    }
    // The message counts tricks from 0 and the display from 1: 4 becomes trick 5.
    const auto nTrick = int16_t(head.m_nTrickNo + 1);
    ComCall(m_pCommTable, &ICommTable::ClearAllSend);
    ComCall(m_pCommTable, &ICommTable::SetTrickNo, nTrick);
    // Takes back the start button that OnGameStart may have brought up, since the hand is already
    // running.
    ComCall(m_pCommTable, &ICommTable::HideStartButton);
    ComCall(m_pCommArithmetic, &ICommArithmetic::SetTrickNo, nTrick, int16_t(-1));
    m_nShownTrick = m_nTrickCount = nTrick;
    if (m_pShowBoardLines) {
        m_pShowBoardLines->SetHandTrickTitle(head.m_nHandNo, nTrick);
        m_pShowBoardLines->ClearRows();
    }
    if (m_vecTrickHistory.size() < size_t(m_nShownTrick))
        m_vecTrickHistory.resize(size_t(m_nShownTrick) + 1);
    const int16_t nSeats = std::min<int16_t>(g_nSeatNum, 4);
    for (int16_t nSeat = 0; nSeat < nSeats; ++nSeat) {
        const int16_t nLoc = GetLocFromSeatNo(nSeat);
        ComCall(m_pTable, &ITable::SetDealNum, nLoc, head.m_nCardCount[nSeat]);
        ComCall(m_pArithmetic, &IArithmetic::SetDealNum, nLoc, head.m_nCardCount[nSeat]);
        // State 1 is passed on as 1 and other values as 0.
        ComCall(m_pTable, &ITable::SetStatusInOneTrick, nLoc, int16_t(head.m_nPassState[nSeat] == 1 ? 1 : 0));
    }
}

// Replays one play of the running trick after a reconnect. It feeds control, engine and board, but
// adds nothing to m_vecTrickHistory or m_vecPlaySteps.
void CZarnelPlayTableImp::RecoverPlay(int16_t nSeat, int16_t nCount, const CardString& chars, bool bAboutMe)
{
    const int16_t nLoc = GetLocFromSeatNo(nSeat);
    std::vector<card> cards;
    if (nCount >= 1)
        FromCharsToCards(nCount, chars, cards);
    const auto n = int16_t(cards.size());
    // No decoded cards means a pass. It is reported to the engine through the AboutMe call
    // whatever bAboutMe says, and for players alone.
    if (n < 1) {
        ComCall(m_pTable, &ITable::SetRecvCardsInRecover, nLoc, int16_t(0), nullptr);
        if (IsPlayer())
            ComCall(m_pArithmetic, &IArithmetic::SetRecvCardsInRecover_AboutMe, nLoc, nLoc, int16_t(-1), int16_t(0),
                    nullptr);
        return;
    }
    ComCall(m_pTable, &ITable::SetRecvCardsInRecover, nLoc, n, cards.data());
    // The last play before the local turn takes the AboutMe call, the others the plain one.
    if (bAboutMe)
        ComCall(m_pArithmetic, &IArithmetic::SetRecvCardsInRecover_AboutMe, nLoc, nLoc, int16_t(-1), n, cards.data());
    else
        ComCall(m_pCommArithmetic, &ICommArithmetic::SetRecvCardsInRecover, nLoc, nLoc, int16_t(-1), n, cards.data());
    if (m_nShownTrick >= m_nTrickCount && m_pShowBoardLines)
        m_pShowBoardLines->AddPlayRow(GetPlayerName(nSeat).c_str(), cards, 10, 25, 2, 0, 0);
}

// The local play --------------------------------------------------------------------------

void CZarnelPlayTableImp::CheckAndSendCards(int16_t nCount, const card* pCards)
{
    if (!IsPlayer())
        return;
    if (nCount <= 0 || !pCards) {
        platform::Diag("CheckAndSendCards: no cards (%d)", nCount);
        return;
    }
    // Copied first, because the pointer belongs to the table control and the calls below go back
    // into engine and control.
    std::vector<card> cards(pCards, pCards + nCount);
    int16_t bLegal = 0, bShuaiPai = 0;
    ComCall(m_pCommArithmetic, &ICommArithmetic::IsChuPai, nCount, cards.data(), &bLegal, &bShuaiPai);
    // Legality alone decides; the second answer of IsChuPai has no influence here.
    if (!bLegal) {
        m_pDialogs->ShowTimedNotice(platform::gbk(u8"不符合出牌规则"), 2000);
        return;
    }
    SendPlayCards(nCount, cards.data());
}

void CZarnelPlayTableImp::SendCards(int16_t nCount, const card* pCards)
{
    SendPlayCards(nCount, pCards);
}

void CZarnelPlayTableImp::SendPlayCards(int16_t nCount, const card* pCards)
{
    if (!IsPlayer() || !GetMe())
        return;
    CardString chars = {};
    // The play message has room for 16 cards; a longer play is never cut into it.
    if (nCount < 1 || nCount > int16_t(chars.size()) || !pCards) {
        platform::Diag("SendPlayCards: %d cards not sent", nCount);
        return;
    }
    // The control is told after the checks, so a refused play leaves its state unchanged.
    ComCall(m_pTable, &ITable::AfterSendCard);
    int16_t nWritten = 0;
    FromCardsToChars(nWritten, chars, std::vector<card>(pCards, pCards + nCount));
    SendPlayMessage(nCount, chars);
}

void CZarnelPlayTableImp::SendPass()
{
    if (!IsPlayer() || !GetMe())
        return;
    ComCall(m_pTable, &ITable::AfterSendCard);
    // A pass is a play message with count 0 and an empty card string.
    SendPlayMessage(0, CardString{});
}

void CZarnelPlayTableImp::SendPlayMessage(int16_t nCount, const CardString& cards)
{
    CSendPokeMessage_ToServer message;
    message.m_nSeat = GetMySeat();
    message.m_nCount = nCount;
    message.m_cards = cards;
    CPacketBuffer buffer;
    PacketHeader header;
    SendPacket(message.MakePacket(buffer, header), message.GetSize() + kPacketFrameSize);
    // Both lights go out before the turn is marked as answered. The mark then holds off new lights
    // until it is cleared in OnCardsPlayed, StartHand, StartPendingTrick or RestoreHandState.
    LightSend(0);
    LightGuoPai(0);
    m_bTurnAnswered = 1;
    StartHeartbeat();
}

void CZarnelPlayTableImp::OnTimeOut(int16_t nLoc)
{
    // The clock of another location is not ours to answer.
    if (!IsPlayer() || nLoc != 0)
        return;
    int16_t nCount = 0;
    card* pCards = nullptr;
    // A pass comes back as AutoGuoPai from inside the call.
    ComCall(m_pCommArithmetic, &ICommArithmetic::AutoSendCards, &nCount, &pCards);
    // The cards were chosen by the engine, so they skip the rule check of CheckAndSendCards. With
    // count 0 nothing is sent here, as a pass has already gone out through the event.
    if (nCount > 0 && pCards)
        SendCards(nCount, pCards);
    // The engine allocates the array with the COM allocator and the caller has to free it, also
    // when no card was sent.
    if (pCards)
        CoTaskMemFree(pCards);
}

// The operations of the message handlers -----------------------------------------------------

void CZarnelPlayTableImp::CTableOperations::SetDealNum(int16_t nLoc, int16_t nNum)
{
    ComCall(m_playTable.m_pTable, &ITable::SetDealNum, nLoc, nNum);
}

void CZarnelPlayTableImp::CTableOperations::StartChoice(int16_t nLoc)
{
    // Location 0 is the local player. If his answer went out while the engine was still handling
    // the previous play, the control must not open the choice again.
    if (nLoc == 0 && m_playTable.m_bTurnAnswered)
        return;
    ComCall(m_playTable.m_pCommTable, &ICommTable::StartChoice, nLoc);
}

int16_t CZarnelPlayTableImp::CTableOperations::GetHandNum()
{
    int16_t nNum = 0;
    ComCall(m_playTable.m_pTable, &ITable::GetHandNum, &nNum);
    return nNum;
}

void CZarnelPlayTableImp::CArithmeticOperations::StartOneTrick(int16_t nLoc)
{
    // A negative location means that no seat leads, and it must not reach the engine.
    if (nLoc < 0) {
        platform::Diag("StartOneTrick: no seat leads");
        return;
    }
    ComCall(m_playTable.m_pCommArithmetic, &ICommArithmetic::StartOneTrick, nLoc);
}

int16_t CZarnelPlayTableImp::CArithmeticOperations::GetHandNum()
{
    int16_t nNum = 0;
    ComCall(m_playTable.m_pArithmetic, &IArithmetic::GetHandNum, &nNum);
    return nNum;
}
