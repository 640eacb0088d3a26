#pragma once
// A test host for the play table: its own registry store with both components registered,
// the set-up store's persons and connection, an owner window that hands its timers on, a
// recording socket control and recorded notices, and the server's packets built by hand.

#include "core/CTaveloApp.h"
#include "core/CQorbPokeGameManager.h"
#include "common/ChatLineFormat.h"
#include "common/SystemLineRecord.h"
#include "core/CZarnelPlayTableImp.h"
#include "platform/com/ComActivation.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/sys/Sound.h"
#include "platform/sys/Text.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "platform/ui/VirtualClock.h"
#include "protocol/ByteOrder.h"
#include "protocol/PacketCounters.h"
#include "protocol/PacketTrailer.h"
#include "tests/core/FakeGameSocket.h"
#include "tests/fixtures/ServerPacket.h"
#include "tests/platform/com/TempRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every notice as "kind:text", texts in UTF-8; the leaving flag as it was at each message.
class RecordingDialogs final : public IPlayTableDialogs {
public:
    explicit RecordingDialogs(std::vector<std::string>& log, const CQorbPokePlayTableImp*& table)
        : m_log(log), m_table(table)
    {
    }
    void SetColours(const DialogColours&) override {}
    void ShowWaitNotice(std::string_view text, uint32_t ms) override
    {
        m_bWait = true;
        m_log.push_back("wait:" + platform::Utf8FromGbk(text) + ":" + std::to_string(ms));
    }
    void CloseWaitNotice() override { m_bWait = false; }
    bool IsWaitNoticeShown() const override { return m_bWait; }
    void ShowTimedNotice(std::string_view text, uint32_t ms) override
    {
        m_log.push_back("notice:" + platform::Utf8FromGbk(text) + ":" + std::to_string(ms));
    }
    void ShowMessage(CWnd*, std::string_view text, bool bCloseMain) override
    {
        const bool bLeaving = m_table && m_table->IsLeaving();
        m_log.push_back(std::string(bCloseMain ? "closing " : "") + (bLeaving ? "leaving " : "") +
                        "message:" + platform::Utf8FromGbk(text));
    }
    void ShowMessageDialog(CWnd* pOwner, std::string_view text, bool bCloseMain) override
    {
        ShowMessage(pOwner, text, bCloseMain);
    }
    void AskLeaveConsent(IQorbPokePlayTable&, uint32_t nRequesterId, std::string_view text) override
    {
        m_log.push_back("question " + std::to_string(nRequesterId) + ":" + platform::Utf8FromGbk(text));
    }
    void ShowCloseDialog(CWnd*, std::string_view imageFolder) override
    {
        m_log.push_back("exit dialog:" + std::string(imageFolder));
    }
    void ShowMessageBox(std::string_view text) override { m_log.push_back("box:" + platform::Utf8FromGbk(text)); }

private:
    std::vector<std::string>& m_log;
    const CQorbPokePlayTableImp*& m_table;
    bool m_bWait = false;
};

// The chat component's lines as "colour:text" (UTF-8), with the flags when any is set.
class RecordingChat final : public IQorbChat {
public:
    BOOL OnGameMessage(uint16_t, uint32_t, std::span<const uint8_t>) override { return FALSE; }
    void SendChat(const ChatLineFormat&, int32_t, std::string_view) override {}
    void ShowChatLine(const ChatLineFormat& format, const std::string& text) override
    {
        std::string line = std::to_string(format.m_nColor) + ":" + platform::Utf8FromGbk(text);
        if (format.m_nFlag[0] || format.m_nFlag[1])
            line += " flags " + std::to_string(format.m_nFlag[0]) + "," + std::to_string(format.m_nFlag[1]);
        lines.push_back(line);
    }
    void ShowSystemMessage(const SystemLineRecord& record) override
    {
        lines.push_back("system:" + platform::Utf8FromGbk(platform::ReadTextField(record.m_szText)));
    }
    std::vector<std::string> lines;
};

// The person-list component's removals.
class RecordingPersonList final : public IQorbPersonList {
public:
    void AddPerson(TablePerson*) override {}
    void RemovePerson(TablePerson* pPerson) override { removed.push_back(pPerson->id); }
    void Refresh() override {}
    std::vector<uint32_t> removed;
};

// The game's sounds from the game folder's resource library, for as long as it lives.
class GameSounds {
public:
    GameSounds() : m_hLibrary(LoadLibrary(std::string(QORB_GAME_DIR) + "/bin/veskres01.dll"))
    {
        theApp.SetResDll(m_hLibrary);
        platform::ClearSoundsPlayed();
    }
    ~GameSounds()
    {
        theApp.SetResDll(nullptr);
        FreeLibrary(m_hLibrary);
    }
    static std::vector<std::string> Played()
    {
        std::vector<std::string> names;
        for (const auto& sound : platform::SoundsPlayed()) names.push_back(sound.name);
        platform::ClearSoundsPlayed();
        return names;
    }

private:
    HMODULE m_hLibrary;
};

// The table window's part: timers of its window go to the play table.
class TimerOwner : public CWnd {
public:
    CQorbPokePlayTableImp* pTable = nullptr;
    std::vector<UINT_PTR> fired;

protected:
    void OnTimer(UINT_PTR id) override
    {
        fired.push_back(id);
        if (pTable)
            pTable->OnTimer(this, id);
    }
};

// The play table is the game's, or a test's class derived from it.
template <class PlayTable>
class PlayTableHostOf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RegisterServerLibrary(VESKTABLE_LIBRARY), S_OK);
        ASSERT_EQ(RegisterServerLibrary(ZARNEL_LIBRARY), S_OK);
        g_nSeatNum = 4;
        g_bReview = 0;
        g_bIsPlayer = 1;
        auto me = std::make_unique<TablePerson>();
        me->id = 7;
        me->deskno = 3;
        me->seatno = 0;
        me->status = 4;
        std::snprintf(me->username, sizeof me->username, "me");
        theApp.m_pMe = me.get();
        theApp.m_persons.push_back(std::move(me));
        theApp.m_connectSettings = {};
        theApp.m_connectSettings.m_strServerIp = "127.0.0.1";
        theApp.m_connectSettings.m_nServerPort = 4000;
        theApp.m_nServiceType = 1;
        theApp.m_nGameType = 2;
        theApp.m_nSubType = 3;
        // The lobby's turn time: the control's own clock times a turn out after it.
        theApp.m_nSendTime = 30;
        owner.Create("table", WS_POPUP, RECT{0, 0, 800, 600}, nullptr);
        owner.pTable = &table;
        auto dialogs = std::make_unique<RecordingDialogs>(log, tableSeen);
        table.SetDialogs(std::move(dialogs));
        tableSeen = &table;
    }
    void TearDown() override
    {
        owner.DestroyWindow();
        theApp.DeletePersons();
    }

    // Create, then the game manager's socket and Connect.
    void CreateAndConnect()
    {
        ASSERT_TRUE(table.Create(&owner, &owner));
        table.SetSocket(&socket);
        table.Connect();
    }
    void Deliver(const ServerPacket& packet)
    {
        table.OnSocketData(&owner, packet.header);
        table.OnSocketData(&owner, packet.rest);
    }
    // Connected, the desk entered and the session started with server sequence 50.
    void StartSession()
    {
        CreateAndConnect();
        table.OnSocketConnect(&owner, 1);
        Deliver(MakeServerPacket(3010, 0, SessionStartBody(0x11223344, 100, 50)));
    }
    static void Advance(int64_t ms) { platform::headless::Clock().advance(ms); }
    bool Logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

    TempRegistry registry;
    std::vector<std::string> log;
    const CQorbPokePlayTableImp* tableSeen = nullptr;
    FakeGameSocket socket;
    TimerOwner owner;
    PlayTable table;
};

using PlayTableHost = PlayTableHostOf<CZarnelPlayTableImp>;
