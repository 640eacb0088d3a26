#include "core/CZarnelPlayTableImp.h"

#include "common/CActionItem.h"
#include "common/ZARNELLib.h"
#include "core/CHandStorage.h"
#include "core/CQorbPokeGameManager.h"
#include "core/CTaveloApp.h"
#include "core/ControlIds.h"
#include "platform/com/CComError.h"
#include "platform/com/ComActivation.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "platform/ui/WindowManager.h"
#include "protocol/PacketTrailer.h"

#include <cstring>

uint16_t g_nRecvType = 0;
uint32_t g_nRecvLength = 0;

namespace {

// The text up to its last backslash; the whole text when it has none.
std::string_view CutAtLastBackslash(std::string_view text)
{
    const size_t n = text.rfind('\\');
    return n == std::string_view::npos ? text : text.substr(0, n);
}

// Creates the control of the class in its site window and takes two of its interfaces.
template <class Main, class Common>
BOOL CreateHostedControl(const CLSID& clsid, CWnd& site, std::string_view name, CWnd* pParent, UINT nId,
                         CComPtr<Main>& pMain, CComPtr<Common>& pCommon)
{
    site.DestroyWindow();
    site.Create(name, WS_CHILD | WS_VISIBLE, RECT{}, pParent, nId);
    pMain.Release();
    pCommon.Release();
    if (FAILED(CoCreateInstance(clsid, CLSCTX_INPROC_SERVER, pMain))) {
        platform::Diag("play table: %s cannot be created", std::string(name).c_str());
        return FALSE;
    }
    pMain.QueryInterface(pCommon);
    return TRUE;
}

} // namespace

CZarnelPlayTableImp::~CZarnelPlayTableImp()
{
    // The controls point into the catalogues' entries: they go first.
    m_pArithmetic.Release();
    m_pTable.Release();
    m_pCommArithmetic.Release();
    m_pCommTable.Release();
    m_wndTable.DestroyWindow();
    m_wndArithmetic.DestroyWindow();
}

// The set-up store's answers ---------------------------------------------------------------

TablePerson* CZarnelPlayTableImp::GetMe()
{
    return theApp.m_pMe;
}

int16_t CZarnelPlayTableImp::GetMySeat()
{
    const TablePerson* pMe = GetMe();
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
    return std::string(CutAtLastBackslash(platform::NativePath(platform::ModulePath()))) + "\\image";
}

int16_t CZarnelPlayTableImp::GetLocFromSeatNo(int16_t nSeat)
{
    std::vector<SeatOccupant> occupants;
    for (const auto& pPerson : theApp.m_persons) occupants.push_back({pPerson->seatno, pPerson->status});
    const TablePerson* pMe = GetMe();
    const SeatContext context{.nSeatNum = g_nSeatNum,
                              .bDoubleStyle = g_bDoubleStyle != 0,
                              .nMySeat = pMe ? std::optional<int16_t>(pMe->seatno) : std::nullopt,
                              .persons = occupants};
    return ::GetLocFromSeatNo(context, nSeat);
}

void CZarnelPlayTableImp::CloseGame()
{
    PostMessage(AfxGetMainWnd(), WM_CLOSE);
}

// Creation ---------------------------------------------------------------------------------

BOOL CZarnelPlayTableImp::CreateTableControl(CWnd* pParent)
{
    std::string path;
    if (FAILED(QueryPathOfRegTypeLib(LIBID_VESKTABLELib, 1, 2, 0, &path))) {
        m_pDialogs->ShowMessageBox(platform::gbk(u8"桌子组件版本不符,请重新下载游戏"));
        return FALSE;
    }
    CreateHostedControl(CLSID_Table, m_wndTable, "VeskTable.Table", pParent, IDC_TABLE, m_pTable, m_pCommTable);
    return m_pTable ? TRUE : FALSE;
}

BOOL CZarnelPlayTableImp::CreateRulesEngine(CWnd* pParent)
{
    std::string path;
    if (FAILED(QueryPathOfRegTypeLib(LIBID_ZARNELLib, 1, 2, 0, &path))) {
        m_pDialogs->ShowMessageBox(platform::gbk(u8"算法组件版本不符,请重新下载游戏"));
        return FALSE;
    }
    CreateHostedControl(CLSID_Arithmetic, m_wndArithmetic, "Zarnel.Arithmetic", pParent, IDC_ARITHMETIC, m_pArithmetic,
                        m_pCommArithmetic);
    return m_pArithmetic ? TRUE : FALSE;
}

void CZarnelPlayTableImp::SetupTableControl()
{
    const SetupStore& setup = theApp;
    const uint32_t nTableBkColor = 0;
    ComCall(m_pCommTable, &ICommTable::SetSubType, setup.m_nSubType);
    ComCall(m_pCommTable, &ICommTable::SetBkColor, int32_t(nTableBkColor));
    const std::string programFolder(CutAtLastBackslash(platform::NativePath(platform::ModulePath())));
    ComCall(m_pTable, &ITable::InitTable_Avact, g_nSeatNum, int16_t(g_bIsPlayer ? 1 : 0), int16_t(2),
            programFolder.c_str());
    ComCall(m_pCommTable, &ICommTable::SetTimerOut, int32_t(1000), int32_t(setup.m_nSendTime));
    ComCall(m_pCommTable, &ICommTable::SetCardBitmap, g_hCardsLarge, g_hCardsBack);
    ComCall(m_pCommTable, &ICommTable::SetAdvUrl, setup.m_strTableAdvUrl.c_str());
    const int16_t nXInter = GetSystemMetrics(SM_CXSCREEN) >= 1024 ? 15 : 13;
    ComCall(m_pCommTable, &ICommTable::InitPoke, int16_t(13), nXInter, int16_t(25), int16_t(0), nTableBkColor);
    ComCall(m_pCommTable, &ICommTable::SetBkBitmap, g_hTableBk);
    ComCall(m_pCommTable, &ICommTable::SetPokeSeparater, int16_t(1));
    const HBITMAP jiao[5] = {};
    ComCall(m_pTable, &ITable::SetJiaoBitmap, int16_t(5), jiao);
    ComCall(m_pTable, &ITable::SetListBitmap, HBITMAP{}, HBITMAP{}, HBITMAP{});

    const std::string gameFolder(CutAtLastBackslash(CutAtLastBackslash(setup.m_strDllFileName)));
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
    if (g_bReview)
        return;
    ConnectServer(theApp.m_connectSettings);
}

void CZarnelPlayTableImp::OnSocketData(CWnd* pOwner, std::span<const uint8_t> data)
{
    KillTableTimer(ID_TIMER_RECV_WATCHDOG);
    SetTableTimer(ID_TIMER_RECV_WATCHDOG, kRecvWatchdogMs);

    if (m_bExpectHeader) {
        PacketHeader header;
        if (data.size() < sizeof(header)) {
            platform::Diag("receive: header of %zu bytes", data.size());
            DropAndReconnect();
            return;
        }
        std::memcpy(&header, data.data(), sizeof(header));
        header.NetToHost();
        g_nRecvType = header.m_nType;
        g_nRecvLength = header.m_nLength;
        if (!CheckIncomingSequence(header))
            return;
        if (g_nRecvLength < kPacketTrailerSize || g_nRecvLength > kMaxRecvLength) {
            platform::Diag("receive: length %u of type %u out of bounds", g_nRecvLength, g_nRecvType);
            DropAndReconnect();
            return;
        }
        RequestData(int32_t(g_nRecvLength));
        m_bExpectHeader = 0;
        return;
    }

    PacketHeader header{.m_nType = g_nRecvType, .m_nLength = g_nRecvLength, .m_nSequence = m_nRecvSequence};
    if (!VerifyTrailer(header, data)) {
        platform::Diag("receive: trailer of type %u does not match", g_nRecvType);
        m_bExpectHeader = 1;
        CloseSocket();
        KillTableTimer(ID_TIMER_HEARTBEAT);
        m_pDialogs->ShowMessage(nullptr, platform::gbk(u8"网络故障,重连服务器"), false);
        Connect();
        return;
    }
    m_bExpectHeader = 1;
    const std::span<const uint8_t> body = data.first(std::min<size_t>(data.size(), g_nRecvLength - kPacketTrailerSize));
    if (OnMessage(g_nRecvType, g_nRecvLength, pOwner, body))
        return;
    if (m_pChatImp && m_pChatImp->OnGameMessage(g_nRecvType, g_nRecvLength, body))
        return;
    // The game's own messages take their records with the game flow; until one takes a
    // type, nothing more is read and the watchdog reconnects.
}

void CZarnelPlayTableImp::OnTimer(CWnd* pOwner, UINT_PTR nId)
{
    if (g_bReview || m_bLeaving) {
        if (nId != ID_TIMER_REVIEW_STEP)
            KillTableTimer(nId);
        return;
    }
    if (HandleCommonTimer(pOwner, nId))
        return;
}

// Review mode ------------------------------------------------------------------------------

void CZarnelPlayTableImp::LoadReview()
{
    ComCall(m_pCommTable, &ICommTable::SetTrump, int16_t(2), int16_t(0));
    CHandStorage storage;
    if (!storage.LoadFromFile(theApp.m_strReviewFileName)) {
        platform::Diag("review: %s cannot be loaded", theApp.m_strReviewFileName.c_str());
        return;
    }
    m_vecPlaySteps = std::move(storage.m_vecPlaySteps);
    m_nReviewPos = 0;
    const int16_t nMySeat = GetMySeat();
    std::vector<card> cards;
    for (int16_t nSeat = 0; nSeat < g_nSeatNum; ++nSeat) {
        ReviewGetSeatCards(nSeat, cards);
        if (nSeat == nMySeat)
            ReplaceMyHand(cards);
        else
            ComCall(m_pTable, &ITable::AddCardsToHandInReview, GetLocFromSeatNo(nSeat), int16_t(cards.size()),
                    cards.data());
    }
}

void CZarnelPlayTableImp::ReviewGetSeatCards(int16_t nSeat, std::vector<card>& cards) const
{
    cards.clear();
    for (const PlayStep& step : m_vecPlaySteps) {
        if (step.m_nSeat == nSeat)
            cards.insert(cards.end(), step.m_vecCards.begin(), step.m_vecCards.end());
    }
}

void CZarnelPlayTableImp::ReplaceMyHand(const std::vector<card>& cards)
{
    if (cards.empty())
        return;
    ComCall(m_pCommTable, &ICommTable::DeleteAllFromMyHand);
    ComCall(m_pCommTable, &ICommTable::AddCardsToMyHandWithSort, int16_t(cards.size()), cards.data());
}

// The catalogues' owner --------------------------------------------------------------------

void CZarnelPlayTableImp::PlayMagicAction(int32_t nSenderId, int32_t nReceiverId, int32_t /*nValue*/,
                                          const CActionItem* pItem, std::string_view text)
{
    const TablePerson* pSender = nSenderId >= 1 ? FindPersonById(uint32_t(nSenderId)) : nullptr;
    const TablePerson* pReceiver = nReceiverId >= 1 ? FindPersonById(uint32_t(nReceiverId)) : nullptr;
    if (!pSender || (nReceiverId != -1 && !pReceiver))
        return;
    const std::string note(text);
    const char* pNote = note.empty() ? nullptr : note.c_str();
    auto* pAction = const_cast<CActionItem*>(pItem);
    constexpr int16_t kWatcherEnd = 5;
    if (nReceiverId == -1) {
        const int16_t nFrom = pSender->status == 5 ? kWatcherEnd : GetLocFromSeatNo(pSender->seatno);
        ComCall(m_pTable, &ITable::PlayFlash, nFrom, int16_t(-1), pAction, pNote);
    } else if (pSender->status == 5) {
        ComCall(m_pTable, &ITable::PlayFlash, kWatcherEnd, GetLocFromSeatNo(pReceiver->seatno), pAction, pNote);
    } else if (pReceiver->status == 5) {
        ComCall(m_pTable, &ITable::PlayFlash, kWatcherEnd, int16_t(-1), pAction, pNote);
    } else {
        ComCall(m_pTable, &ITable::PlayFlash, GetLocFromSeatNo(pSender->seatno), GetLocFromSeatNo(pReceiver->seatno),
                pAction, pNote);
    }
}

void CZarnelPlayTableImp::ShowSystemMessage(const SystemLineRecord& /*record*/)
{
    // The chat control that shows system lines is not hosted here.
}

void CZarnelPlayTableImp::SetSeatAvatar(int16_t nSeat, const CAvact_Adv_Item* pEntry)
{
    ComCall(m_pTable, &ITable::SetAvactItem, GetLocFromSeatNo(nSeat), const_cast<CAvact_Adv_Item*>(pEntry));
}
