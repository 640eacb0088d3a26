/*
 * Takes the lobby's calls and turns them into the settings with which the table starts. The
 * setters copy their arguments into m_app and do nothing once the main window exists, so they have
 * to come before ShowWindow. ShowWindow uses what they stored to find its files, loads the
 * protocol values and the style libraries, and then has the shell create the main frame.
 * SetAdvMessage and ShowInstantMessage work the other way round: they need the window and return
 * quietly without it. A refused or ignored value still gets S_OK, so the caller cannot tell from
 * the result whether it was taken.
 */
#include "core/CStartGame.h"

#include "common/ChatLineFormat.h"
#include "core/CTaveloApp.h"
#include "core/IAppShell.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "protocol/ProtocolSettings.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kStatusPlaying = 4;
constexpr int16_t kStatusWatching = 5;
constexpr int16_t kMaxSeats = 4;
constexpr size_t kInstantMessageMax = 199;
constexpr size_t kLinkMinChars = 6;

// A template because GAMESTR and BIG_GAMESTR are separate types that both carry their text in str.
// A null pointer becomes an empty string, so the setters need no null check of their own.
template <class Text>
std::string TextOf(const Text* text)
{
    return text ? platform::ReadTextField(text->str) : std::string();
}

} // namespace

CStartGame::CStartGame(CTaveloApp& app) : CComConnectionPointContainer({_IStartGameEvents::iid}), m_app(app) {}

HRESULT CStartGame::InterfaceSupportsErrorInfo(const IID& riid)
{
    // S_FALSE, not an error code, is the COM answer for an interface without rich error
    // information.
    return riid == IStartGame::iid ? S_OK : S_FALSE;
}

bool CStartGame::SetupClosed() const
{
    return m_app.HasMainWindow();
}

HRESULT CStartGame::ShowWindow()
{
    // A second call after the frame exists must not reload the libraries or create another frame.
    if (SetupClosed()) return S_OK;
    // Before the table connects: the values that the packet digests share with the server.
    LoadProtocolSettings(platform::JoinPath(m_app.GetGameFolder(), "config\\protocol.ini"));
    // The libraries are looked for beside the path given to SetDllFileName, so that call has to
    // precede this one.
    m_app.LoadStyleDlls();
    IAppShell* shell = m_app.GetShell();
    // Without a shell no window appears, so SetupClosed stays false and the setters go on working.
    if (!shell) return S_OK;
    shell->CreateMainFrame();
    if (m_app.m_bCloseAtOnce) shell->PostCloseMainWindow();
    return S_OK;
}

HRESULT CStartGame::AddPerson(const PERSON* per)
{
    // The first entry for an id wins: a repeated id is dropped without updating the stored person.
    if (SetupClosed() || !per) return S_OK;
    for (const auto& person : m_app.m_persons)
        if (person->id == per->id) return S_OK;
    auto person = std::make_unique<TablePerson>();
    person->FromPERSON(per);
    // Any status but 5 is forced to 4: a person sent with status 1 is stored as 4, one sent with 5
    // keeps it.
    if (person->status != kStatusWatching) person->status = kStatusPlaying;
    m_app.m_persons.push_back(std::move(person));
    return S_OK;
}

HRESULT CStartGame::SetMe(const GAMESTR* str)
{
    // The person must have been added by AddPerson before; a name that matches nobody leaves m_pMe
    // as it was. The stored pointer stays good while the list grows, because the list holds the
    // persons through unique_ptr.
    if (SetupClosed() || !str) return S_OK;
    std::string name = TextOf(str);
    for (const auto& person : m_app.m_persons)
        if (platform::ReadTextField(person->username) == name) m_app.m_pMe = person.get();
    return S_OK;
}

HRESULT CStartGame::SetSeatNum(int16_t num)
{
    if (SetupClosed()) return S_OK;
    // The range is 1 to 4; a refused count leaves the earlier one in force.
    if (num < 1 || num > kMaxSeats) {
        platform::Diag("SetSeatNum: seat count %d refused", num);
        return S_OK;
    }
    m_app.m_nSeatNum = num;
    return S_OK;
}

HRESULT CStartGame::SetGameSockIp(const GAMESTR* ipstr, int16_t port)
{
    if (SetupClosed()) return S_OK;
    m_app.m_connectSettings.m_strServerIp = TextOf(ipstr);
    m_app.m_connectSettings.m_nServerPort = port;
    return S_OK;
}

HRESULT CStartGame::SetChatSockIp(const GAMESTR*, int16_t)
{
    return S_OK;
}

HRESULT CStartGame::AddRoomInfo(int16_t, int16_t, const int16_t*)
{
    return S_OK;
}

HRESULT CStartGame::SetWatchStyle(int16_t iswatch)
{
    if (SetupClosed()) return S_OK;
    // The argument sets two flags: 1 gives a watcher, 2 gives a review without a player, and other
    // values give a player.
    m_app.m_bReview = iswatch == 2 ? 1 : 0;
    m_app.m_bIsPlayer = iswatch == 1 || iswatch == 2 ? 0 : 1;
    return S_OK;
}

HRESULT CStartGame::SetFontFactor(const GAMESTR* fontstr, int32_t fontcharset)
{
    if (SetupClosed()) return S_OK;
    m_app.m_strFontName = TextOf(fontstr);
    m_app.m_nFontCharset = fontcharset;
    return S_OK;
}

HRESULT CStartGame::SetSubType(int16_t servicetype, int16_t gametype, int16_t subtype, int16_t termtype)
{
    if (SetupClosed()) return S_OK;
    m_app.m_nServiceType = servicetype;
    m_app.m_nGameType = gametype;
    m_app.m_nSubType = subtype;
    m_app.m_nTermType = termtype;
    return S_OK;
}

HRESULT CStartGame::SetAdvUrl(const GAMESTR* gameadv, const GAMESTR* tableadv)
{
    if (SetupClosed()) return S_OK;
    m_app.m_strGameAdvUrl = TextOf(gameadv);
    m_app.m_strTableAdvUrl = TextOf(tableadv);
    return S_OK;
}

HRESULT CStartGame::SetProxyStyle(int16_t isuseproxy, int16_t socktype, int16_t ispasswd)
{
    if (SetupClosed()) return S_OK;
    m_app.m_connectSettings.m_bUseProxy = isuseproxy;
    m_app.m_connectSettings.m_nSockType = socktype;
    m_app.m_connectSettings.m_bProxyPassword = ispasswd;
    return S_OK;
}

HRESULT CStartGame::SetProxy(const GAMESTR* ipstr, int16_t port, const GAMESTR* username, const GAMESTR* passwd)
{
    if (SetupClosed()) return S_OK;
    ConnectSettings& settings = m_app.m_connectSettings;
    settings.m_strProxyIp = TextOf(ipstr);
    settings.m_nProxyPort = port;
    // User and password are taken as a pair: if either pointer is null, both keep their earlier
    // values while address and port are still replaced.
    if (username && passwd) {
        settings.m_strProxyUser = TextOf(username);
        settings.m_strProxyPassword = TextOf(passwd);
    }
    return S_OK;
}

HRESULT CStartGame::SetListHead(const BIG_GAMESTR*, int16_t)
{
    return S_OK;
}

HRESULT CStartGame::SetComInfo(const GAMESTR* cominfo)
{
    if (SetupClosed()) return S_OK;
    m_app.m_strComInfo = TextOf(cominfo);
    return S_OK;
}

HRESULT CStartGame::SetReviewFileName(const GAMESTR* filename)
{
    if (SetupClosed()) return S_OK;
    m_app.m_strReviewFileName = TextOf(filename);
    return S_OK;
}

HRESULT CStartGame::SetDoubleStyle(int16_t isdouble)
{
    if (SetupClosed()) return S_OK;
    m_app.m_bDoubleStyle = isdouble;
    return S_OK;
}

HRESULT CStartGame::SetDllFileName(const GAMESTR* filename)
{
    if (SetupClosed()) return S_OK;
    m_app.m_strDllFileName = TextOf(filename);
    return S_OK;
}

HRESULT CStartGame::SetCurrentDirectory(const GAMESTR* filename)
{
    if (SetupClosed()) return S_OK;
    m_app.m_strCurrentDirectory = TextOf(filename);
    return S_OK;
}

HRESULT CStartGame::Join_Team(const GAMESTR*, int32_t)
{
    return S_OK;
}

HRESULT CStartGame::SetAdvMessage(const BIG_GAMESTR* chatinfo, int16_t size, const GAMESTR* linkstr,
                                  const BIG_GAMESTR* chatstr)
{
    // Before ShowWindow there is no chat to show the line in.
    if (!m_app.HasMainWindow()) return S_OK;
    IAppShell& shell = *m_app.GetShell();
    shell.PlaySound("IDW_ADV");
    ChatLineFormat format;
    // The size is tested for being positive before it is converted to size_t, where a negative
    // value would turn into a huge length. The copy stops at the size of the format, and a shorter
    // block leaves the remaining fields at their defaults.
    if (chatinfo && size > 0) {
        std::memcpy(&format, chatinfo->str, std::min<size_t>(size, sizeof format));
        // The bytes come from the caller and may fill the face name without a terminator.
        format.m_szFace[sizeof format.m_szFace - 1] = '\0';
    }
    std::string link = TextOf(linkstr);
    // A link of 6 characters or fewer counts as none; one of 7 is passed on.
    if (platform::GbkCharCount(link) <= kLinkMinChars) link.clear();
    shell.ShowAdvMessage(TextOf(chatstr), format, link);
    return S_OK;
}

HRESULT CStartGame::SetLevel(int32_t score_per_level)
{
    if (SetupClosed()) return S_OK;
    m_app.m_nScorePerLevel = score_per_level;
    return S_OK;
}

HRESULT CStartGame::AddLevelInfo(const GAMESTR* info)
{
    if (SetupClosed()) return S_OK;
    // Names are appended in the order of the calls, so their position in the list depends on that
    // order.
    m_app.m_levelNames.push_back(TextOf(info));
    return S_OK;
}

HRESULT CStartGame::AddRoomInfo1(int16_t deskno, int16_t sendtime, int16_t roomid)
{
    if (SetupClosed()) return S_OK;
    m_app.m_nDeskNo = deskno;
    m_app.m_nSendTime = sendtime;
    m_app.m_nRoomId = roomid;
    return S_OK;
}

HRESULT CStartGame::SetMyID(int32_t id)
{
    if (SetupClosed()) return S_OK;
    for (const auto& person : m_app.m_persons) {
        // The interface carries a signed id while the persons hold unsigned ones: -1 is compared
        // as 4294967295.
        if (person->id == static_cast<uint32_t>(id)) {
            m_app.m_pMe = person.get();
            break;
        }
    }
    return S_OK;
}

HRESULT CStartGame::ShowInstantMessage(int32_t, int32_t, const BIG_GAMESTR* message, int16_t)
{
    if (!m_app.HasMainWindow()) return S_OK;
    IAppShell& shell = *m_app.GetShell();
    shell.PlaySound("IDW_FINDMESSAGE");
    ChatLineFormat format;
    format.m_nColor = 255;
    format.m_nFlag[0] = 1;
    format.m_nFlag[1] = 1;
    // The cut goes through the GBK helper rather than substr, since a plain byte cut could split a
    // two-byte character.
    std::string text(platform::GbkCut(TextOf(message), kInstantMessageMax));
    shell.ShowChatLine(text, format);
    return S_OK;
}

HRESULT CStartGame::SetPageUrl(const GAMESTR* pageurl, const GAMESTR* helpurl)
{
    if (SetupClosed()) return S_OK;
    m_app.m_strPageUrl = TextOf(pageurl);
    m_app.m_strHelpUrl = TextOf(helpurl);
    return S_OK;
}
