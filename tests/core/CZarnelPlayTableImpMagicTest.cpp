/*
 * Feeds a play table the server's 3040 packets for magic actions, or calls its preview and send
 * methods directly, and compares what comes out on three sides: flashes and avatars in a recording
 * table control, lines in a recording chat, and packets at a socket. Set-up lists the persons,
 * writes the action catalogue and starts a session before any test body runs. The recordings pile
 * up over a test, so each loop empties the ones it compares before the next case.
 */
#include "tests/core/PlayTableHost.h"
#include "tests/core/RecordingTable.h"

#include "platform/sys/Path.h"
#include "tests/fixtures/ListedPerson.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/protocol/messages/BodyBuilder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The game's play table over a recording card-table control.
class FlashTable : public CZarnelPlayTableImp {
public:
    // The body runs while the recorder member is still alive; after it the recorder is destroyed,
    // and only then the base class with its pointers. Released any later, they would refer to a
    // dead object.
    ~FlashTable() override
    {
        // The recorder goes before the play table's own release of it.
        m_pTable.Release();
        m_pCommTable.Release();
    }
    RecordingTable recorder;

protected:
    BOOL CreateTableControl(CWnd* /*pParent*/) override
    {
        // Both interfaces lead to the same object, so calls through either pointer end up in one
        // recording.
        m_pTable = CComPtr<ITable>(&recorder);
        m_pCommTable = CComPtr<ICommTable>(&recorder);
        return TRUE;
    }
};

// Long enough that a chat line naming this action must be cut.
const std::string kLongName(250, 'x');

// Persons of desk 3: me at seat 0, two players, a watcher of seat 0, a player whose id needs
// all 32 bits, a referee and a player without a seat of the table; the game folder has two
// actions.
class MagicActions : public PlayTableHostOf<FlashTable> {
protected:
    void SetUp() override
    {
        PlayTableHostOf<FlashTable>::SetUp();
        platform::WriteTextField(theApp.m_pMe->nickname, "Me");
        Add(11, "wuser", "west", 4, 1);
        Add(12, "nuser", "north", 4, 2);
        Add(20, "fuser", "fan", 5, 0);
        Add(kBigId, "buser", "big", 4, 3);
        Add(30, "ruser", "referee", 6, 0);
        Add(14, "suser", "seatless", 4, 9);
        std::filesystem::create_directories(folder.Path() + "/config");
        // The ids 5 and 6 under TYPE0 are what Rose() and LongNamed() look up as type 0. Only the
        // first item names a picture.
        ASSERT_TRUE(platform::WriteFileAtomically(folder.Path() + "/config/actionconfig.ini",
                                                  "[PUBLIC]\ntypecount=1\n[TYPE0]\nitemcount=2\n"
                                                  "item0ID=5\nitem0name=Rose\nitem0swf=rose.gif\n"
                                                  "item1ID=6\nitem1name=" + kLongName + "\n"));
        // The program is named inside a bin folder that lies beside the config folder written
        // above. No such program file is created.
        theApp.m_strDllFileName = folder.Path() + "\\bin\\ZarnelGame1.exe";
        table.SetChatImp(&chat);
        StartSession();
        // What the session start logged and said is dropped, so tests compare only their own
        // output.
        log.clear();
        chat.lines.clear();
    }
    void TearDown() override
    {
        // These are globals that outlive the fixture; a preview case may have left g_bIsPlayer at
        // 0, which would carry over into the next test.
        theApp.m_strDllFileName.clear();
        g_bIsPlayer = 1;
        PlayTableHostOf<FlashTable>::TearDown();
    }
    static void Add(uint32_t id, const char* user, const char* nick, int16_t status, int16_t seat)
    {
        theApp.m_persons.push_back(std::make_unique<TablePerson>(ListedPerson(id, user, nick, status, 3, seat)));
    }
    const CActionItem* Rose() { return table.GetActionManager().FindAction(0, 5); }
    const CActionItem* LongNamed() { return table.GetActionManager().FindAction(0, 6); }
    // Raises the number before use, so the first packet a test sends carries 51 and the next 52.
    void Send(uint16_t type, const std::vector<uint8_t>& body) { Deliver(MakeServerPacket(type, ++sequence, body)); }
    // 3040 as the server sends it: action 0/5 unless another id is given.
    void Receive(int64_t sender, int64_t receiver, int noteLength, std::string_view note, int32_t actionId = 5)
    {
        // 28 bytes of fields and a fixed note field of 200 make the 228 bytes of the body. The
        // note length is passed apart from the note, so a test can claim a length that does not
        // fit the text.
        Send(3040, BodyBuilder()
                       .S16(1).S16(0).S32(0).S32(actionId).S16(receiver == -1).S16(0)
                       .S32(sender).S32(receiver).S16(9).S16(noteLength).Text(note, 200));
    }
    std::vector<RecordingTable::Flash>& Flashes() { return table.recorder.flashes; }

    // As a signed 32-bit number this is -2147483647: negative, yet a person and not the -1 that
    // means everybody.
    static constexpr uint32_t kBigId = 0x80000001u;
    TempFolder folder{"magic"};
    RecordingChat chat;
    uint32_t sequence = 50;
};

TEST_F(MagicActions, AReceivedActionPlaysFromAndToTheLocationsOfSenderAndReceiver)
{
    using Flash = RecordingTable::Flash;
    const CActionItem* rose = Rose();
    ASSERT_NE(rose, nullptr);
    struct Case {
        const char* name;
        int64_t sender, receiver;
        std::string note;
        int32_t actionId;
        // From location, to location, action and note; no value means that nothing may be played.
        std::optional<Flash> flash;
    };
    // With me at seat 0, locations equal seats here: 11 at seat 1 to 12 at seat 2 gives 1 and 2. A
    // watcher as sender plays from 5. A watcher as receiver turns the whole flash into 5 and -1,
    // even though the sender has a seat. An empty note arrives as "(none)".
    const Case cases[] = {
        {"player to player", 11, 12, "", 5, Flash{1, 2, rose, "(none)"}},
        {"with a note", 11, 12, "hi", 5, Flash{1, 2, rose, "hi"}},
        {"a watcher to a player", 20, 12, "", 5, Flash{5, 2, rose, "(none)"}},
        {"a player to a watcher", 11, 20, "", 5, Flash{5, -1, rose, "(none)"}},
        {"a player to everybody", 11, -1, "", 5, Flash{1, -1, rose, "(none)"}},
        {"a watcher to everybody", 20, -1, "", 5, Flash{5, -1, rose, "(none)"}},
        {"from an id of 32 bits", kBigId, 11, "", 5, Flash{3, 1, rose, "(none)"}},
        {"to an id of 32 bits", 11, kBigId, "", 5, Flash{1, 3, rose, "(none)"}},
        {"an unknown sender", 42, 11, "", 5, std::nullopt},
        {"an unknown receiver", 11, 42, "", 5, std::nullopt},
        {"an unknown action", 11, 12, "", 99, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flashes().clear();
        Receive(c.sender, c.receiver, int(c.note.size()), c.note, c.actionId);
        std::vector<Flash> expected;
        if (c.flash)
            expected.push_back(*c.flash);
        // Comparing the whole list also catches a second flash, or one where none belongs.
        EXPECT_EQ(Flashes(), expected);
    }
}

TEST_F(MagicActions, TheAnnouncementCarriesTheNoteCutTo199Bytes)
{
    const std::string prefix = "west(wuser) 给 north(nuser)发送了一个魔法动作 (Rose) ！";
    struct Case {
        const char* name;
        // The length claimed in the packet, not the size of the note: -5 with "hi" must read as no
        // note at all.
        int length;
        std::string note;
        std::string line;
    };
    const Case cases[] = {
        {"no note", 0, "", prefix},
        {"a note", 2, "hi", prefix + " 附言：hi"},
        {"a note longer than it may be", 250, std::string(200, 'n'), prefix + " 附言：" + std::string(199, 'n')},
        {"a negative length", -5, "hi", prefix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chat.lines.clear();
        Receive(11, 12, c.length, c.note);
        EXPECT_EQ(chat.lines, (std::vector<std::string>{"system:" + c.line}));
    }
    // Without a listed sender there is nobody to name.
    chat.lines.clear();
    Receive(42, 12, 0, "");
    EXPECT_TRUE(chat.lines.empty());
}

TEST_F(MagicActions, APreviewPlaysForMeAloneAndSaysSoInTheChat)
{
    using Flash = RecordingTable::Flash;
    const CActionItem* rose = Rose();
    struct Case {
        const char* name;
        bool player;
        int32_t receiver;
        std::optional<Flash> flash;
    };
    // The start is 0 for me as a player and 5 as a watcher, but a watcher as receiver again gives
    // 5 and -1. The id of 32 bits goes in as a negative number and must still find seat 3.
    const Case cases[] = {
        {"to everybody as a player", true, -1, Flash{0, -1, rose, "hi"}},
        {"to everybody as a watcher", false, -1, Flash{5, -1, rose, "hi"}},
        {"to a watcher", true, 20, Flash{5, -1, rose, "hi"}},
        {"to a player", true, 12, Flash{0, 2, rose, "hi"}},
        {"to an id of 32 bits", true, int32_t(kBigId), Flash{0, 3, rose, "hi"}},
        {"to nobody listed", true, 42, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_bIsPlayer = c.player ? 1 : 0;
        Flashes().clear();
        chat.lines.clear();
        table.PreviewMagicAction(c.receiver, rose, "hi");
        std::vector<Flash> expected;
        if (c.flash)
            expected.push_back(*c.flash);
        EXPECT_EQ(Flashes(), expected);
        // The chat line is expected in every case, also for the unlisted receiver where nothing
        // plays.
        EXPECT_EQ(chat.lines, (std::vector<std::string>{"255:预览了一个魔法动作 (Rose) ！ flags 1,1"}));
    }
    // The line is cut to 199 bytes.
    chat.lines.clear();
    table.PreviewMagicAction(12, LongNamed(), "");
    // Nine Chinese characters at two bytes each, as in GBK, plus a space and a bracket take 20
    // bytes, which leaves 179 of the 199 for the name. The closing bracket is cut off too.
    EXPECT_EQ(chat.lines, (std::vector<std::string>{"255:预览了一个魔法动作 (" + std::string(179, 'x') + " flags 1,1"}));
    // Set-up accounts for both packets.
    EXPECT_TRUE(socket.packets.size() == 2u) << "a preview sends nothing";
}

TEST_F(MagicActions, AnActionSentGoesOutAs228BytesOnceTheGameHasStarted)
{
    const size_t before = socket.packets.size();
    table.SendMagicAction(11, 3, Rose(), "hi");
    // Before the 601 below, sending is silently dropped.
    EXPECT_EQ(socket.packets.size(), before);

    Send(601, BodyBuilder().S16(0).S16(1).S16(1));
    struct Case {
        int32_t receiver;
        std::vector<uint8_t> head; // up to the note
    };
    // Numbers are big-endian, in the field order that Receive uses: action 5, the flag for
    // everybody, my id 7, the receiver, the 3 passed in and the note length 2. For everybody the
    // flag is 1 and the receiver is four 0xFF bytes.
    const Case cases[] = {
        {11, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 11, 0, 3, 0, 2}},
        {-1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 1, 0, 0, 0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF, 0, 3, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.receiver);
        table.SendMagicAction(c.receiver, 3, Rose(), "hi");
        ASSERT_EQ(socket.packets.back().type, 3040);
        const auto& bytes = socket.packets.back().bytes;
        // The body starts at byte 32, so of the 49 extra bytes 32 stand before it and 17 after.
        ASSERT_EQ(bytes.size(), 228u + 49);
        std::vector<uint8_t> body = c.head;
        body.push_back('h');
        body.push_back('i');
        // The 28 bytes of head and "hi" make 30; the other 198 must be zero, so no stale bytes go
        // out in the note field.
        body.resize(228, 0);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 32, bytes.begin() + 32 + 228), body);
    }
}

TEST_F(MagicActions, OnlyPlayersWithASeatOfTheTableGetAvatars)
{
    // The session start gives every person but the watcher an entry and seats the players'.
    const std::vector<RecordingTable::Avatar>& avatars = table.recorder.avatars;
    CAvact_Manager& catalogue = table.GetAvactManager();
    // The referee has an entry although no avatar of his is expected below, so an entry alone does
    // not put anyone on the table.
    ASSERT_NE(catalogue.FindByPersonId(30), nullptr);
    EXPECT_EQ(catalogue.FindByPersonId(20), nullptr);
    // The order counts: seats 0 to 3, each with the very entry the catalogue holds. Person 14 at
    // seat 9 must not appear.
    EXPECT_EQ(avatars, (std::vector<RecordingTable::Avatar>{{0, catalogue.FindByPersonId(7)},
                                                            {1, catalogue.FindByPersonId(11)},
                                                            {2, catalogue.FindByPersonId(12)},
                                                            {3, catalogue.FindByPersonId(int32_t(kBigId))}}));
}

} // namespace
