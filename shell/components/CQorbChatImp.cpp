/*
 * Runs the chat between the hosted control, the game socket and the settings file. Outgoing text
 * gets a speaker header in MakeLine and leaves through Send, while incoming packets enter at
 * OnGameMessage and are handed to the control. Lines handed over for display also go into
 * m_shownLines, which ExportChatLog writes out. Create must succeed before the window calls have
 * an effect, and sending also needs a socket control and a local person. The stored phrases and
 * the settings entries share one archive format.
 */
#include "shell/components/CQorbChatImp.h"

#include "common/SystemLineRecord.h"
#include "core/CArchive.h"
#include "core/CQorbPokeGameManager.h"
#include "platform/com/CComError.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CMessageBox.h"
#include "protocol/CPacketBuffer.h"
#include "protocol/CQorbChatMessage_InDesk_OnStart.h"
#include "protocol/MessageText.h"
#include "protocol/MessageTypes.h"
#include "protocol/PacketHeader.h"
#include "protocol/SeatEncoding.h"
#include "protocol/TablePerson.h"
#include "shell/components/RoomControl.h"
#include "shell/skin/CChatShowElements.h"

#include <algorithm>
#include <cstring>
#include <optional>

// The control reads the system's format in place.
static_assert(sizeof(ChatLineFormat) == sizeof(GChatLineFormat));
// The line format crosses to the control as an untyped pointer, so the compiler cannot catch a
// layout mismatch at the call. These checks stop the build if a field moves on one side only.
static_assert(offsetof(ChatLineFormat, m_szFace) == offsetof(GChatLineFormat, m_szFace));
static_assert(offsetof(ChatLineFormat, m_nColor) == offsetof(GChatLineFormat, m_nColor));
static_assert(offsetof(ChatLineFormat, m_nSize) == offsetof(GChatLineFormat, m_nSize));
// System lines cross the same way; here the kind and text offsets and the size of the text field
// must agree.
static_assert(offsetof(SystemLineRecord, m_byKind) == offsetof(GChatSystemLine, m_byKind));
static_assert(offsetof(SystemLineRecord, m_szText) == offsetof(GChatSystemLine, m_szText));
static_assert(sizeof(SystemLineRecord::m_szText) == sizeof(GChatSystemLine::m_szText));

CQorbChatImp::~CQorbChatImp()
{
    m_pChat.Release();
    m_pChatSocket.Release();
}

// Parent and owner are stored before the control is made, and OnControlCreated runs only once that
// has succeeded. On failure the user gets a message and the caller FALSE.
BOOL CQorbChatImp::Create(CWnd* pParent, CWnd* pOwner)
{
    m_pParent = pParent;
    m_pOwner = pOwner;
    if (!CreateControl(pParent)) {
        AfxMessageBox(platform::gbk(u8"创建聊天错误"));
        return FALSE;
    }
    OnControlCreated();
    return TRUE;
}

BOOL CQorbChatImp::HostControl(CWnd* pParent, const CLSID& clsid, UINT nId)
{
    return HostRoomControl(pParent, clsid, nId, m_pChat, m_pChatWnd);
}

void CQorbChatImp::Move(int x, int y, int cx, int cy)
{
    // SWP_NOZORDER makes the null insert-after window ignored, so only position and size change.
    if (m_pChatWnd)
        m_pChatWnd->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER);
}

// The control numbers its slots from 1 and the skin from 0, so slot n takes index n - 1:
// SetSkinObject8 gets GetObject(7).
void CQorbChatImp::UpdateSettings()
{
    const CChatShowElements& skin = GetShowElements();
    RoomCall("chat", m_pChat, &IGChat::SetSkinValue1, skin.GetValue(0));
    RoomCall("chat", m_pChat, &IGChat::SetSkinValue2, skin.GetValue(1));
    RoomCall("chat", m_pChat, &IGChat::SetSkinValue3, skin.GetValue(2));
    RoomCall("chat", m_pChat, &IGChat::SetSkinObject2, skin.GetObject(1));
    RoomCall("chat", m_pChat, &IGChat::SetSkinObject3, skin.GetObject(2));
    RoomCall("chat", m_pChat, &IGChat::SetSkinObject4, skin.GetObject(3));
    RoomCall("chat", m_pChat, &IGChat::SetSkinObject1, skin.GetObject(0));
    RoomCall("chat", m_pChat, &IGChat::SetSkinObject5, skin.GetObject(4));
    RoomCall("chat", m_pChat, &IGChat::SetSkinObject6, skin.GetObject(5));
    RoomCall("chat", m_pChat, &IGChat::SetSkinObject7, skin.GetObject(6));
    RoomCall("chat", m_pChat, &IGChat::SetSkinObject8, skin.GetObject(7));
}

void CQorbChatImp::RegisterSkinWindow()
{
    if (m_pChatWnd)
        GetShowElements().AddWindow(m_pChatWnd, m_pOwner);
}

// Needs the window that RegisterSkinWindow added, so it has to run while m_pChatWnd is still set.
void CQorbChatImp::UnregisterSkinWindow()
{
    if (m_pChatWnd)
        GetShowElements().RemoveWindow(m_pChatWnd);
}

// Builds the full line in GBK. For nickname A, username b and text "hi", a person with watchno -1
// gets "A(b)说：hi"; a watcher gets a mark after the username, with the watched player's nickname if
// FindPlayer finds one. Without a local person the result is empty.
std::string CQorbChatImp::MakeLine(std::string_view text)
{
    const TablePerson* pMe = GetMe();
    if (!pMe)
        return {};
    // With no NUL in the text, find gives npos and substr keeps it all. The length limit applies
    // to the typed part alone, before the header is added.
    const std::string typed(platform::GbkCut(text.substr(0, text.find('\0')), kChatTextMax));
    std::string header;
    if (pMe->watchno == -1) {
        header = FormatMessageText(platform::gbk(u8"%s(%s)说").c_str(), pMe->nickname, pMe->username);
    } else if (const TablePerson* pPlayer = FindPlayer(pMe->deskno, pMe->watchno, 4)) {
        header = FormatMessageText(platform::gbk(u8"%s(%s[旁观<%s>])说").c_str(), pMe->nickname, pMe->username,
                                   pPlayer->nickname);
    } else {
        header = FormatMessageText(platform::gbk(u8"%s(%s[旁观])说").c_str(), pMe->nickname, pMe->username);
    }
    return FormatMessageText(platform::gbk(u8"%s：%s").c_str(), header.c_str(), typed.c_str());
}

void CQorbChatImp::Send(const ChatLineFormat& format, std::string_view text, bool bOnStart)
{
    if (!m_pChatSocket) {
        platform::Diag("chat: no socket control, the line is not sent");
        return;
    }
    const TablePerson* pMe = GetMe();
    if (!pMe) {
        platform::Diag("chat: no local person, the line is not sent");
        return;
    }
    SeatContext context;
    context.nSeatNum = g_nSeatNum;
    context.bDoubleStyle = g_bDoubleStyle != 0;
    CQorbChatMessage_InDesk_OnStart message;
    // The format is copied first and the three fields below are set afterwards, so seat, watch
    // number and sender id come from the local person whatever the format held.
    message.m_head.CopyFrom(format);
    message.m_head.m_nWireSeat = EncodeWireSeat(context, pMe->deskno, pMe->seatno);
    message.m_head.m_nWatchNo = pMe->watchno;
    message.m_head.m_nSenderId = int32_t(pMe->id);
    message.SetText(MakeLine(text));
    // Buffer and header are declared out here because the packet is held by reference and must
    // stay valid until SendData returns.
    CPacketBuffer buffer;
    PacketHeader header;
    const CPacketBuffer& packet =
        bOnStart ? message.MakePreSessionPacket(buffer, header) : message.MakePacket(buffer, header);
    int16_t nSent = 0;
    // The length passed is the message body plus the packet frame around it.
    ComCall(m_pChatSocket, &IGameSocket::SendData, packet.GetData(), int16_t(message.GetSize() + kPacketFrameSize),
            int16_t(0), &nSent);
}

void CQorbChatImp::SendChat(const ChatLineFormat& format, int32_t /*nSecond*/, std::string_view text)
{
    Send(format, text, false);
}

void CQorbChatImp::SendChatOnStart(const ChatLineFormat& format, int32_t /*nSecond*/, std::string_view text)
{
    Send(format, text, true);
}

// Keys must match exactly, and the first of several equal keys wins. The pointer refers into
// m_phrases, so it must not be kept across a change to that list.
const CQorbChatImp::Phrase* CQorbChatImp::FindPhrase(std::string_view key) const
{
    for (const Phrase& phrase : m_phrases)
        if (phrase.m_strKey == key)
            return &phrase;
    return nullptr;
}

void CQorbChatImp::SendPhrase(const ChatLineFormat& format, int32_t nSecond, std::string_view key)
{
    // What goes out is the phrase's text, not its key; an unknown key sends nothing.
    if (const Phrase* pPhrase = FindPhrase(key))
        SendChat(format, nSecond, pPhrase->m_strText);
}

namespace {

// Entries of three texts after their 32-bit count; a loading archive appends the whole ones.
void SerializeEntries(CArchive& ar, std::vector<CQorbChatImp::Phrase>& entries)
{
    if (ar.IsStoring()) {
        ar << uint32_t(entries.size());
        for (const CQorbChatImp::Phrase& entry : entries)
            ar << entry.m_strKey << entry.m_strSecond << entry.m_strText;
        return;
    }
    // An entry takes at least its three length bytes.
    const size_t nCount = ar.ReadCount(3);
    for (size_t i = 0; i < nCount; ++i) {
        CQorbChatImp::Phrase entry;
        ar >> entry.m_strKey >> entry.m_strSecond >> entry.m_strText;
        // Tested before the push, so an entry cut off in its second or third text is dropped while
        // the earlier ones stay.
        if (ar.IsFailed())
            return;
        entries.push_back(std::move(entry));
    }
}

} // namespace

void CQorbChatImp::SerializePhrases(CArchive& ar)
{
    SerializeEntries(ar, m_phrases);
    // A short list is still used here as far as it was read, whereas LoadSettings rejects the
    // whole file.
    if (ar.IsFailed())
        platform::Diag("chat: the phrase list is cut short, %zu phrases kept", m_phrases.size());
}

void CQorbChatImp::SetFiles(std::string_view settingsFile, std::string_view secondFile)
{
    // The paths must be stored first, since LoadSettings reads m_strSettingsFile.
    m_strSettingsFile = settingsFile;
    m_strSecondFile = secondFile;
    LoadSettings();
}

void CQorbChatImp::LoadSettings()
{
    // A missing file is created empty because SaveSettings writes only to a file that exists. The
    // defaults stay in force.
    if (!platform::FileExists(m_strSettingsFile)) {
        if (!platform::WriteFileAtomically(m_strSettingsFile, {}))
            platform::Diag("chat: the settings file %s cannot be made", m_strSettingsFile.c_str());
        return;
    }
    const std::optional<std::string> content = platform::ReadWholeFile(m_strSettingsFile);
    // The entry count alone takes four bytes, so three or fewer cannot hold settings. This also
    // lets a newly made empty file pass without a diagnostic.
    if (!content || content->size() <= 3)
        return;
    CArchive ar(std::span<const char>(content->data(), content->size()));
    // Entries and filters are read into locals and reach the members only after the check below,
    // so a damaged file leaves the current settings untouched.
    std::vector<Phrase> entries;
    SerializeEntries(ar, entries);
    std::array<int32_t, 5> filters{};
    for (int32_t& filter : filters)
        ar >> filter;
    if (ar.IsFailed()) {
        platform::Diag("chat: the settings file %s is not whole, not read", m_strSettingsFile.c_str());
        return;
    }
    // Loaded entries are added after those already held, while the filters are replaced.
    m_settings.insert(m_settings.end(), entries.begin(), entries.end());
    m_filters = filters;
}

void CQorbChatImp::SaveSettings()
{
    if (!platform::FileExists(m_strSettingsFile)) {
        platform::Diag("chat: no settings file %s, the settings are not saved", m_strSettingsFile.c_str());
        return;
    }
    // The order, entries and then the five filters, must stay the one LoadSettings reads.
    CArchive ar;
    SerializeEntries(ar, m_settings);
    for (int32_t filter : m_filters)
        ar << filter;
    if (!platform::WriteFileAtomically(m_strSettingsFile, ar.Stored()))
        platform::Diag("chat: the settings cannot be written to %s", m_strSettingsFile.c_str());
}

void CQorbChatImp::ShowChatFiltered(const ChatLineFormat& header, std::string_view text)
{
    if (!IsChatEnabled())
        return;
    int32_t nFrom = 0;
    int32_t nTo = 0;
    // The header's first two 32-bit values are taken as sender id and receiver id, so this method
    // depends on that layout at offsets 0 and 4.
    std::memcpy(&nFrom, reinterpret_cast<const char*>(&header), sizeof nFrom);
    std::memcpy(&nTo, reinterpret_cast<const char*>(&header) + sizeof nFrom, sizeof nTo);
    const TablePerson* pMe = GetMe();
    // Filters 1, 3 and 4 each switch on one bit; 0 and 2 play no part here. With {0, 1, 0, 0, 1}
    // both kFilterToMe and kFilterAll are set, and the next test already drops the line.
    const int32_t nBits = (m_filters[1] ? kFilterToMe : 0) | (m_filters[3] ? kFilterListed : 0) |
                          (m_filters[4] ? kFilterAll : 0);
    if (nBits & kFilterAll)
        return;
    if ((nBits & kFilterToMe) && pMe && uint32_t(nTo) == pMe->id)
        return;
    if (nBits & kFilterListed) {
        const std::vector<uint32_t> listed = GetFilterIdList();
        if (std::find(listed.begin(), listed.end(), uint32_t(nFrom)) != listed.end())
            return;
    }
    // The flag is 1 for a line from or to the local person, and 0 when there is none.
    const int32_t bMine = pMe && (uint32_t(nFrom) == pMe->id || uint32_t(nTo) == pMe->id) ? 1 : 0;
    const std::string line(text);
    RoomCall("chat", m_pChat, &IGChat::ShowMessage, static_cast<const void*>(&header), bMine, line.c_str());
    // Filtered lines have returned before this point, so they are absent from the exported log
    // too.
    m_shownLines.push_back(line);
}

BOOL CQorbChatImp::OnGameMessage(uint16_t nType, uint32_t /*nLength*/, std::span<const uint8_t> data)
{
    if (!IsChatLineType(nType))
        return FALSE;
    CQorbChatMessage_InDesk message;
    // A chat packet that does not parse still returns TRUE: it counts as handled and shows
    // nothing. FALSE is kept for other message types.
    if (!message.Parse(data))
        return TRUE;
    ChatLineFormat format;
    message.m_head.CopyTo(format);
    ShowChatLine(format, message.GetText());
    return TRUE;
}

void CQorbChatImp::ShowChatLine(const ChatLineFormat& format, const std::string& text)
{
    if (!IsChatEnabled())
        return;
    RoomCall("chat", m_pChat, &IGChat::ShowMessage, static_cast<const void*>(&format), int32_t(0), text.c_str());
    m_shownLines.push_back(text);
}

void CQorbChatImp::ShowSystemMessage(const SystemLineRecord& record)
{
    if (!IsChatEnabled())
        return;
    RoomCall("chat", m_pChat, &IGChat::ShowSystemMessage, static_cast<const void*>(&record), int32_t(0));
    m_shownLines.push_back(platform::ReadTextField(record.m_szText));
}

void CQorbChatImp::ShowAdvMessage(const ChatLineFormat& format, const char* link, std::string_view text)
{
    // A string_view need not end in NUL, so the text is copied to get a terminated string for the
    // control.
    const std::string line(text);
    RoomCall("chat", m_pChat, &IGChat::ShowAdvMessage, static_cast<const void*>(&format), link, line.c_str());
    m_shownLines.push_back(line);
}

void CQorbChatImp::SetChatTarget(std::string_view nickname)
{
    const std::string name(nickname);
    RoomCall("chat", m_pChat, &IGChat::SetChatTarget, name.c_str());
}

void CQorbChatImp::ExportChatLog()
{
    // The dialog leaves the current folder as it was.
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, m_pParent);
    // Cancelling ends here; the check for an empty log comes only after a file was chosen.
    if (dialog.DoModal() != IDOK)
        return;
    if (m_shownLines.empty()) {
        platform::Diag("chat: the log is empty, nothing exported");
        return;
    }
    // Lines are held in GBK and converted one by one, so the file is UTF-8 with a newline after
    // each line.
    std::string content;
    for (const std::string& line : m_shownLines)
        content += platform::Utf8FromGbk(line) + "\n";
    if (!platform::WriteFileAtomically(dialog.GetPathName(), content))
        platform::Diag("chat: the log cannot be written to %s", dialog.GetPathName().c_str());
}
