/*
 * Checks a chat component in both directions: typed lines and phrases must leave as one framed
 * packet on a recording socket, and received records must appear as shown lines. Expected records
 * are built field by field, so they pin down the byte layout on the wire independently of the
 * component. Further tests cover cutting, filters, the phrase archive, the settings file, the
 * export and a failed creation. Text is GBK, where a Chinese character takes two bytes, and the
 * limits count bytes.
 */
#include "shell/components/CGameChatImp.h"

#include "core/CArchive.h"

#include "platform/controls/CChatWnd.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "protocol/MessageTypes.h"
#include "protocol/PacketHeader.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/protocol/messages/BodyBuilder.h"
#include "tests/shell/ComponentFixture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

using platform::gbk;

namespace {

// Offers a chat on the table window, wired to the recording socket. No person is added here,
// because each test needs its own local person, or none at all.
class GameChatTest : public ComponentTest {
protected:
    void SetUp() override
    {
        // Has to run first: it registers the library that the chat control comes from and makes
        // the window and the socket passed on below.
        ComponentTest::SetUp();
        ASSERT_TRUE(chat.Create(&table, &table));
        chat.SetChatSocket(socket);
        chat.Init();
        chat.Move(0, 0, 400, 300);
    }

    // The record of the one packet sent: its type and length checked against the header.
    std::vector<uint8_t> SentRecord(uint16_t nType)
    {
        EXPECT_EQ(pSocket->sent.size(), 1u);
        // The expectation above records a failure but does not stop, so this return keeps front()
        // from being called on an empty list.
        if (pSocket->sent.size() != 1)
            return {};
        const std::vector<uint8_t>& packet = pSocket->sent.front();
        EXPECT_GE(packet.size(), kPacketFrameSize);
        EXPECT_EQ((packet[0] << 8) | packet[1], nType);
        // Type and length are in network order, highest byte first: the type in bytes 0 and 1, the
        // length in bytes 4 to 7.
        const uint32_t nLength = (uint32_t(packet[4]) << 24) | (packet[5] << 16) | (packet[6] << 8) | packet[7];
        EXPECT_EQ(nLength, packet.size() - sizeof(PacketHeader)) << "the length counts record and trailer";
        return {packet.begin() + sizeof(PacketHeader), packet.end() - kPacketTrailerSize};
    }
    // The record the server reads: the head of the format's face "宋体", colour and size, the
    // sender, its wire seat and watch number, then the line and its zero.
    static std::vector<uint8_t> Record(int32_t nSender, int16_t nSeat, int16_t nWatch, const std::string& line)
    {
        // The fixed part takes 4 + 2 + 2 + 20 + 4 + 2 + 10 + 2 + 2 = 48 bytes. The length field
        // counts the line without its closing zero, although that zero is written, so a record has
        // at least 49 bytes.
        BodyBuilder body;
        body.S32(nSender).S16(nSeat).S16(nWatch).Text(gbk(u8"宋体"), 20).S32(0x0000FF).S16(12).Zeros(10);
        body.S16(int(line.size())).S16(0).Text(line, line.size() + 1);
        return body.Bytes();
    }
    // Sets no face, so the face name that Record expects does not come from the test.
    static ChatLineFormat Format()
    {
        ChatLineFormat format;
        format.m_nColor = 0x0000FF;
        format.m_nSize = 12;
        return format;
    }
    // Reads the lines held by the chat control itself, as a check on the component's own list from
    // GetShownLines. The cast relies on the chat window being the platform's control.
    std::vector<std::string> ControlLines()
    {
        std::vector<std::string> lines;
        for (const auto& line : static_cast<platform::CChatWnd*>(chat.GetChatWindow())->Lines())
            lines.push_back(line.text);
        return lines;
    }

    CGameChatImp chat;
};

} // namespace

// A player's line starts with nickname and user name. A watcher's header also carries a mark,
// which names the player of the watched seat when somebody plays there. The record repeats the
// local person's seat and watch number.
TEST_F(GameChatTest, ATypedLineIsSentWithTheHeaderOfThePlayerOrTheWatcher)
{
    struct Case {
        const char* name;
        int16_t nMyStatus;
        int16_t nWatch;     // the seat I watch, -1 for a player
        bool bPlayerThere;  // somebody plays the watched seat
        std::string line;
    };
    const Case cases[] = {
        {"player", 4, -1, false, gbk(u8"我(me)说：你好 hi")},
        {"watcher of a player", 5, 2, true, gbk(u8"我(me[旁观<北家>])说：你好 hi")},
        {"watcher of an empty seat", 5, 2, false, gbk(u8"我(me[旁观])说：你好 hi")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // AddPerson makes a person the local one only while there is none, so the persons of the
        // last case have to go first.
        theApp.DeletePersons();
        pSocket->sent.clear();
        AddPerson(7, "me", "", c.nMyStatus, c.nWatch == -1 ? 1 : 2, c.nWatch);
        platform::WriteTextField(theApp.m_pMe->nickname, gbk(u8"我"));
        if (c.bPlayerThere) {
            TablePerson& north = AddPerson(12, "north", "", 4, 2);
            platform::WriteTextField(north.nickname, gbk(u8"北家"));
        }
        // The second argument, 5, leaves no trace in the expected record.
        chat.SendChat(Format(), 5, gbk(u8"你好 hi"));
        EXPECT_EQ(SentRecord(MSG_CHAT_INDESK), Record(7, c.nWatch == -1 ? 1 : 2, c.nWatch, c.line));
    }
}

// The record has the same layout as one from SendChat; what differs is the packet type.
TEST_F(GameChatTest, BeforeTheGameTheLineGoesOutAs3009)
{
    AddPerson(7, "me", "Me", 4, 0);
    chat.SendChatOnStart(Format(), 0, "hi");
    EXPECT_EQ(SentRecord(MSG_CHAT_ONSTART), Record(7, 0, -1, gbk(u8"Me(me)说：hi")));
}

TEST_F(GameChatTest, TheTypedTextAndTheLineAreEachCutTo399BytesOnACharacterBoundary)
{
    // The header for this person takes 10 bytes: six for "Me(me)" and two for each of the two wide
    // characters.
    AddPerson(7, "me", "Me", 4, 0);
    const std::string header = gbk(u8"Me(me)说：");
    struct Case {
        const char* name;
        std::string typed;
        std::string line;
    };
    const std::string chinese = gbk(u8"中");
    // Of 450 letters 399 survive the first cut, and the header pushes 10 more off the end, leaving
    // 389. In the second case 398 letters and a two-byte character make 400, so the whole
    // character goes. In the third, 388 letters and the character make 390 and pass the first cut,
    // but with the header they make 400, so the character is dropped and the line ends at 398
    // bytes.
    const Case cases[] = {
        {"450 bytes", std::string(450, 'a'), (header + std::string(399, 'a')).substr(0, 399)},
        {"a character across the typed cut", std::string(398, 'a') + chinese,
         (header + std::string(398, 'a')).substr(0, 399)},
        {"a character across the line's cut", std::string(399 - header.size() - 1, 'a') + chinese,
         header + std::string(399 - header.size() - 1, 'a')},
        {"short", "ok", header + "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pSocket->sent.clear();
        chat.SendChat(Format(), 0, c.typed);
        EXPECT_EQ(SentRecord(MSG_CHAT_INDESK), Record(7, 0, -1, c.line));
        EXPECT_LE(c.line.size(), 399u);
    }
}

TEST_F(GameChatTest, WithoutASocketOrALocalPersonNothingIsSent)
{
    // Comes before AddPerson, while there is no local person to send the line for.
    chat.SendChat(Format(), 0, "nobody");
    EXPECT_TRUE(pSocket->sent.empty());
    AddPerson(7, "me", "Me", 4, 0);
    CGameChatImp detached;
    // Emptied here so that the message found below can only come from the call that follows.
    platform::ClearDiagnostics();
    detached.SendChat(Format(), 0, "no socket");
    const std::vector<std::string> lines = platform::DiagnosticLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "chat: no socket control, the line is not sent"), lines.end());
    detached.SendPhrase(Format(), 0, "any key");
    chat.SendPhrase(Format(), 0, "any key");
    EXPECT_TRUE(pSocket->sent.empty()) << "the game has no phrases";
}

// The three chat types are taken and shown in order of arrival, while any other type is refused so
// that somebody else can handle it. No person is added, so showing a received line does not depend
// on a local person.
TEST_F(GameChatTest, ReceivedChatLinesAreShownOnceAndOtherMessagesAreLeftAlone)
{
    const auto body = [](const std::string& text) {
        BodyBuilder b;
        b.S32(9).S16(1).S16(-1).Text("Arial", 20).S32(0x00FF00).S16(9).Zeros(10).S16(int(text.size())).S16(0);
        b.Text(text, text.size() + 1);
        return b.Bytes();
    };
    EXPECT_TRUE(chat.OnGameMessage(MSG_CHAT_ONSTART, 0, body("before")));
    EXPECT_TRUE(chat.OnGameMessage(MSG_CHAT_INDESK, 0, body("during")));
    EXPECT_TRUE(chat.OnGameMessage(MSG_REFEREE_CHAT, 0, body(gbk(u8"裁判"))));
    // These 48 bytes are just the fixed part without the line's closing zero. The message counts
    // as handled, yet it adds no line to the list compared below.
    EXPECT_TRUE(chat.OnGameMessage(MSG_CHAT_INDESK, 0, std::vector<uint8_t>(48, 0))) << "too short, still taken";
    EXPECT_FALSE(chat.OnGameMessage(612, 0, body("not chat")));
    const std::vector<std::string> shown{"before", "during", gbk(u8"裁判")};
    EXPECT_EQ(chat.GetShownLines(), shown);
    EXPECT_EQ(ControlLines(), shown);
    EXPECT_EQ(static_cast<platform::CChatWnd*>(chat.GetChatWindow())->Lines()[0].format.m_nColor, 0x00FF00);
    // OnGameMessage itself makes no call on the socket.
    EXPECT_TRUE(pSocket->calls.empty()) << "the receive path asks for the next header";
}

TEST_F(GameChatTest, TheExportWritesTheShownLinesAsUtf8ThroughTheSaveDialog)
{
    const TempFolder folder("chatlog");
    const std::string path = folder.Path() + "/chat.txt";
    // The known content shows whether an export has touched the file.
    ASSERT_TRUE(platform::WriteFileAtomically(path, "kept"));

    // An empty log writes nothing, even where the player chose a file.
    platform::headless::AnswerFileDialog(path);
    // Dialog answers are queued before the call that asks. The file already exists, so choosing it
    // would bring up the question about overwriting, which gets a yes.
    platform::headless::AnswerDialog(gbk(u8"已存在"), IDYES);
    chat.ExportChatLog();
    EXPECT_EQ(platform::ReadWholeFile(path), "kept");
    // Answers left over from the empty export would otherwise be used up by the next dialog, which
    // is meant to be cancelled.
    platform::headless::ClearDialogAnswers();

    chat.ShowChatLine(ChatLineFormat(), gbk(u8"张三(zs)说：你好"));
    chat.ShowAdvMessage(ChatLineFormat(), "http://example.com", "advert");
    platform::headless::AnswerFileDialog(std::nullopt);
    chat.ExportChatLog();
    EXPECT_EQ(platform::ReadWholeFile(path), "kept") << "cancelled";

    platform::headless::AnswerFileDialog(path);
    platform::headless::AnswerDialog(gbk(u8"已存在"), IDYES);
    chat.ExportChatLog();
    // Lines are kept in GBK and converted on writing, each followed by a newline. Of the advert
    // only its text is written, not its address.
    EXPECT_EQ(platform::ReadWholeFile(path), std::string(reinterpret_cast<const char*>(u8"张三(zs)说：你好\nadvert\n")));
}

namespace {

// Three entries of the archive form: a 32-bit count, then three texts each with its length
// byte.
const std::string kTwoEntries = std::string("\x02\0\0\0", 4) + "\x02hi\x01x\x0bhello there" + "\x03" "bye" +
                                std::string("\0", 1) + "\x07see you";

} // namespace

TEST_F(GameChatTest, PhrasesLoadFromTheirArchiveAndAKeySendsItsTextAs3021)
{
    AddPerson(7, "me", "Me", 4, 0);
    // The size is passed explicitly because the archive contains zero bytes, in its count and as
    // the length of an empty text.
    CArchive in(std::span<const char>(kTwoEntries.data(), kTwoEntries.size()));
    chat.SerializePhrases(in);
    // An ASSERT, because the next line goes through the pointer.
    ASSERT_NE(chat.FindPhrase("bye"), nullptr);
    EXPECT_EQ(chat.FindPhrase("bye")->m_strText, "see you");
    EXPECT_EQ(chat.FindPhrase("Bye"), nullptr) << "keys are compared with their case";
    chat.SendPhrase(Format(), 0, "nothing of that key");
    EXPECT_TRUE(pSocket->sent.empty());
    chat.SendPhrase(Format(), 0, "bye");
    // A phrase travels as an ordinary chat line, with the same header and packet type as typed
    // text.
    EXPECT_EQ(SentRecord(MSG_CHAT_INDESK), Record(7, 0, -1, gbk(u8"Me(me)说：see you")));

    // An archive made without data is the storing kind, so the same method now writes. The result
    // must equal the loaded bytes exactly.
    CArchive out;
    chat.SerializePhrases(out);
    EXPECT_EQ(out.Stored(), kTwoEntries);

    // An archive cut inside the second entry keeps the first, with a diagnostic.
    CGameChatImp other;
    // Without its last three bytes the final text still announces 7 bytes but has only the 4 of
    // "see ", so the second entry cannot be completed.
    const std::string cut = kTwoEntries.substr(0, kTwoEntries.size() - 3);
    CArchive shorter(std::span<const char>(cut.data(), cut.size()));
    platform::ClearDiagnostics();
    other.SerializePhrases(shorter);
    EXPECT_NE(other.FindPhrase("hi"), nullptr);
    EXPECT_EQ(other.FindPhrase("bye"), nullptr);
    EXPECT_TRUE(platform::DiagnosticsContain("phrase list is cut short"));
}

namespace {

// A chat whose listed filter drops the lines of person 11.
class FilteringChat final : public CGameChatImp {
public:
    std::vector<uint32_t> GetFilterIdList() override { return {11}; }
};

} // namespace

// Of the five filters, the second drops lines addressed to the local person, the fourth those from
// a listed sender, and the fifth everything. The first and third change nothing here. Person 7 is
// the local one, so 12 to 7 is dropped by the second filter while 12 to 13 passes.
TEST_F(GameChatTest, TheFiltersDropLinesToMeFromListedPersonsOrAll)
{
    AddPerson(7, "me", "Me", 4, 0);
    FilteringChat filtering;
    ASSERT_TRUE(filtering.Create(&table, &table));
    struct Case {
        const char* name;
        std::array<int32_t, 5> filters;
        int32_t nFrom;
        int32_t nTo;
        bool bShown;
    };
    const Case cases[] = {
        {"no filter", {0, 0, 0, 0, 0}, 11, 7, true},
        {"filters 1 and 3 take no part", {1, 0, 1, 0, 0}, 11, 7, true},
        {"to me, dropped", {0, 1, 0, 0, 0}, 12, 7, false},
        {"to another, kept", {0, 1, 0, 0, 0}, 12, 13, true},
        {"from a listed person, dropped", {0, 0, 0, 1, 0}, 11, 13, false},
        {"from another, kept", {0, 0, 0, 1, 0}, 12, 13, true},
        {"all dropped", {0, 0, 0, 0, 1}, 12, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        filtering.SetFilters(c.filters);
        ChatLineFormat header;
        header.m_nSenderId = c.nFrom;
        // The receiver is taken from the four bytes at offset 4, right behind the sender, where a
        // sent record has its seat and watch number.
        std::memcpy(reinterpret_cast<char*>(&header) + 4, &c.nTo, 4);
        // The chat keeps its lines from case to case, so only the growth of the list is compared.
        const size_t before = filtering.GetShownLines().size();
        filtering.ShowChatFiltered(header, c.name);
        EXPECT_EQ(filtering.GetShownLines().size(), before + (c.bShown ? 1 : 0));
        const auto& lines = static_cast<platform::CChatWnd*>(filtering.GetChatWindow())->Lines();
        EXPECT_EQ(!lines.empty() && lines.back().text == c.name, c.bShown);
    }
}

TEST_F(GameChatTest, TheSettingsFileIsMadeWhenMissingReadWhenWholeAndSavedAsItIs)
{
    const TempFolder folder("chatset");
    const std::string path = folder.Path() + "/chat.set";
    // Five 32-bit numbers, lowest byte first: 1, 2, 0, 4 and 5. The explicit length keeps the zero
    // bytes in the string.
    const std::string filters("\x01\0\0\0\x02\0\0\0\0\0\0\0\x04\0\0\0\x05\0\0\0", 20);

    // Missing: made empty, nothing read; saving then writes the empty settings.
    chat.SetFiles(path, folder.Path() + "/second");
    EXPECT_EQ(platform::ReadWholeFile(path), "");
    EXPECT_TRUE(chat.GetSettings().empty());

    // Whole: the entries and the five filters.
    ASSERT_TRUE(platform::WriteFileAtomically(path, kTwoEntries + filters));
    CGameChatImp reader;
    reader.SetFiles(path, {});
    ASSERT_EQ(reader.GetSettings().size(), 2u);
    EXPECT_EQ(reader.GetSettings()[1].m_strKey, "bye");
    EXPECT_EQ(reader.GetFilters(), (std::array<int32_t, 5>{1, 2, 0, 4, 5}));
    // Replacing the content first proves that SaveSettings writes from memory and gives back the
    // same bytes that were read.
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
    reader.SaveSettings();
    EXPECT_EQ(platform::ReadWholeFile(path), kTwoEntries + filters);

    // Cut: nothing changes, with a diagnostic; three bytes or fewer are not read at all.
    for (const std::string& content : {kTwoEntries + filters.substr(0, 10), std::string("\x09\0\0", 3)}) {
        ASSERT_TRUE(platform::WriteFileAtomically(path, content));
        // The first content has both entries whole but only 10 of the 20 filter bytes, so the
        // entries must not be taken over either. The second has 3 bytes, less than the count alone
        // needs, and raises no diagnostic.
        CGameChatImp cut;
        platform::ClearDiagnostics();
        cut.SetFiles(path, {});
        EXPECT_TRUE(cut.GetSettings().empty());
        EXPECT_EQ(cut.GetFilters(), (std::array<int32_t, 5>{}));
        EXPECT_EQ(platform::DiagnosticsContain("not whole"), content.size() > 3);
        EXPECT_EQ(platform::ReadWholeFile(path), content) << "never cut";
    }

    // Saving makes no file where there is none.
    CGameChatImp nowhere;
    // The folder "gone" does not exist, so SetFiles cannot make the file there either.
    nowhere.SetFiles(folder.Path() + "/gone/chat.set", {});
    nowhere.SaveSettings();
    EXPECT_FALSE(platform::FileExists(folder.Path() + "/gone/chat.set"));
}

// Does without the fixture, whose SetUp would register the library and let the creation succeed.
TEST(GameChatCreation, AChatControlThatCannotBeHadIsReportedAndCreationFails)
{
    TempRegistry registry; // the platform library is not registered here
    CWnd table;
    table.Create("table", WS_POPUP, RECT{0, 0, 100, 100}, nullptr);
    // Queued in advance for the message box that reports the failure, so that it does not wait for
    // a user.
    platform::headless::AnswerDialog(gbk(u8"创建聊天错误"), IDOK);
    CGameChatImp chat;
    EXPECT_FALSE(chat.Create(&table, &table));
    EXPECT_EQ(chat.GetChat(), nullptr);
    // There is no fixture TearDown here to drop an unused answer before the next test.
    platform::headless::ClearDialogAnswers();
    table.DestroyWindow();
}
