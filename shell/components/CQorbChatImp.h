#pragma once
// The framework's chat component: the platform's chat control in the table window, its
// skin, the lines the server and the program show in it, and the typed lines sent to the
// game server as in-table chat (3021 in the session, 3009 before it) with a header naming
// the speaker and, for a watcher, the player watched. It also keeps a phrase list, the chat
// filters and the chat settings file.

#include "common/ChatLineFormat.h"
#include "core/VRoomImp.h"
#include "platform/com/CComPtr.h"
#include "platform/controls/IGChat.h"
#include "platform/controls/IGameSocket.h"
#include "protocol/IQorbChat.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CArchive;
class CChatShowElements;
struct TablePerson;

class CQorbChatImp : public VRoomImp, public IQorbChat {
public:
    // The longest typed text and the longest line on the wire.
    static constexpr size_t kChatTextMax = 399;

    // An entry of three texts: a phrase (its key, a second text and the text sent) and,
    // laid out the same, an entry of the settings file.
    struct Phrase {
        std::string m_strKey;
        std::string m_strSecond;
        std::string m_strText;
    };
    // The filter bits: every line dropped, lines to the local person dropped, lines from the
    // persons of GetFilterIdList dropped.
    static constexpr int32_t kFilterAll = 16;
    static constexpr int32_t kFilterToMe = 2;
    static constexpr int32_t kFilterListed = 8;

    ~CQorbChatImp() override;

    void Init() override { UpdateSettings(); }
    // The chat skin element's three numbers and eight GDI objects to the control.
    void UpdateSettings() override;
    // FALSE, after the message box "创建聊天错误", when the control cannot be had.
    BOOL Create(CWnd* pParent, CWnd* pOwner) override;
    void Move(int x, int y, int cx, int cy) override;

    virtual BOOL CreateControl(CWnd* pParent) = 0;
    virtual CChatShowElements& GetShowElements() = 0;
    virtual void OnChatEvent3() = 0;
    virtual void OnChatEvent2() = 0;
    virtual TablePerson* GetMe() = 0;
    virtual TablePerson* FindPlayer(int16_t nDesk, int16_t nSeat, int16_t nStatus) = 0;
    // The persons whose lines the listed filter drops.
    virtual std::vector<uint32_t> GetFilterIdList() = 0;
    // The in-table chat lines shown once each, whoever sent them; FALSE for every other type.
    BOOL OnGameMessage(uint16_t nType, uint32_t nLength, std::span<const uint8_t> data) override;
    virtual BOOL IsChatEnabled() = 0;
    virtual void OnControlCreated() {}
    virtual void UnregisterSkinWindow();
    virtual void RegisterSkinWindow();
    // 3021, a session packet. Dropped with a diagnostic without a socket control.
    void SendChat(const ChatLineFormat& format, int32_t nSecond, std::string_view text) override;
    // 3009, a pre-session packet, for the lines typed before the game starts.
    virtual void SendChatOnStart(const ChatLineFormat& format, int32_t nSecond, std::string_view text);
    virtual void SendPhrase(const ChatLineFormat& format, int32_t nSecond, std::string_view key);
    virtual void ShowAdvMessage(const ChatLineFormat& format, const char* link, std::string_view text);
    void ShowChatLine(const ChatLineFormat& format, const std::string& text) override;
    // A line whose header's first two 32-bit words are the sender's and the addressee's ids,
    // through the filters; marked as the local person's own when either id is its.
    virtual void ShowChatFiltered(const ChatLineFormat& header, std::string_view text);
    // The settings file and a second file kept with it; the settings are loaded at once.
    virtual void SetFiles(std::string_view settingsFile, std::string_view secondFile);
    // Into the settings file as it exists; a missing file is not made here.
    virtual void SaveSettings();
    // The phrase list from or to an archive: a 32-bit count and three texts an entry.
    // Loading appends; a cut archive keeps the entries before the cut.
    virtual void SerializePhrases(CArchive& ar);
    void ShowSystemMessage(const SystemLineRecord& record) override;
    virtual void SetChatTarget(std::string_view nickname);

    // The shown lines to a file the player chooses (UTF-8, one line each); nothing is
    // written when the log is empty or the player cancels.
    void ExportChatLog();
    const Phrase* FindPhrase(std::string_view key) const;
    // Made empty when missing, never cut; read when it holds more than 3 bytes. A file that
    // is not whole changes nothing.
    void LoadSettings();

    // The game manager's socket control, with a reference of the chat's own.
    void SetChatSocket(IGameSocket* pSocket) { m_pChatSocket = pSocket; }
    IGChat* GetChat() const { return m_pChat; }
    CWnd* GetChatWindow() const { return m_pChatWnd; }
    // The lines the log shows, in order, as they were given to the control (GBK).
    const std::vector<std::string>& GetShownLines() const { return m_shownLines; }
    const std::vector<Phrase>& GetSettings() const { return m_settings; }
    // m_nFilter1 .. m_nFilter5.
    const std::array<int32_t, 5>& GetFilters() const { return m_filters; }
    void SetFilters(const std::array<int32_t, 5>& filters) { m_filters = filters; }

protected:
    // The control, its interface kept; the previous one released.
    BOOL HostControl(CWnd* pParent, const CLSID& clsid, UINT nId);

private:
    // The line "<header>：<text>" for the local person, or empty without one.
    std::string MakeLine(std::string_view text);
    void Send(const ChatLineFormat& format, std::string_view text, bool bOnStart);

    CWnd* m_pParent = nullptr;
    CWnd* m_pOwner = nullptr;
    std::string m_strSecondFile;
    std::string m_strSettingsFile;
    std::array<int32_t, 5> m_filters{};
    std::vector<Phrase> m_settings;
    std::vector<Phrase> m_phrases;
    CComPtr<IGameSocket> m_pChatSocket;
    CComPtr<IGChat> m_pChat;
    CWnd* m_pChatWnd = nullptr;
    std::vector<std::string> m_shownLines;
};
