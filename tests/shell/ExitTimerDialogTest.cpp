/*
 * Runs the timed question about another player's leaving and checks what reaches a fake socket.
 * The fixture puts two persons in the application's list, one as the local player, and gives the
 * socket to a play table. Two tests build the dialog themselves and one lets the table open it
 * through its leave request handler; clicks and clock steps then end it. Sent packets are decoded
 * from raw bytes, so offsets and byte order are tested along with the values.
 */
#include "shell/dialogs/CExitTimerDialog.h"

#include "core/CTaveloApp.h"
#include "core/CZarnelPlayTableImp.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "protocol/ByteOrder.h"
#include "protocol/MessageTypes.h"
#include "shell/dialogs/CSkinPlayTableDialogs.h"
#include "tests/core/FakeGameSocket.h"
#include "tests/shell/ShellUiFixture.h"

#include <cstring>

using namespace shelltest;

namespace {

// A leave answer as the server reads it from the packet's body.
struct SentAnswer {
    uint16_t type = 0;
    uint32_t size = 0;
    uint32_t id = 0;
    int16_t seat = 0;
    uint32_t askerId = 0;
    int16_t askerSeat = 0;
    int16_t answer = -1;
};

// A packet too short for the 16 body bytes read here comes back with just its type and size. Its
// answer stays -1, which matches neither 0 (agree) nor 1 (refuse), so it can't pass for a real
// answer.
SentAnswer Decode(const FakeGameSocket::Sent& sent)
{
    SentAnswer a;
    a.type = sent.type;
    a.size = uint32_t(sent.bytes.size());
    if (sent.bytes.size() < 32 + 16)
        return a;
    // The body starts 32 bytes into the packet. Two 32-bit ids lie at 0 and 8, the 16-bit seats at
    // 4 and 12, and the answer fills the last two bytes at 14; bytes 6 and 7 are not read.
    const uint8_t* body = sent.bytes.data() + 32;
    a.id = LoadNet32(body);
    a.seat = int16_t(LoadNet16(body + 4));
    a.askerId = LoadNet32(body + 8);
    a.askerSeat = int16_t(LoadNet16(body + 12));
    a.answer = int16_t(LoadNet16(body + 14));
    return a;
}

class ExitTimerDialogTest : public ShellUiTest {
protected:
    void SetUp() override
    {
        ShellUiTest::SetUp();
        AddPerson(7, 2, "me", "me-nick");
        // Taken before the second person is added, while back() is still the local player. Adding
        // more persons moves the smart pointers and not the persons, so this raw pointer stays
        // good until DeletePersons.
        theApp.m_pMe = theApp.m_persons.back().get();
        AddPerson(9, 3, "asker", platform::gbk(u8"小明"));
        table.SetSocket(&socket);
    }
    void TearDown() override
    {
        theApp.DeletePersons();
        ShellUiTest::TearDown();
    }
    static void AddPerson(uint32_t id, int16_t seat, const std::string& user, const std::string& nick)
    {
        auto person = std::make_unique<TablePerson>();
        person->id = id;
        person->seatno = seat;
        person->deskno = 1;
        person->status = 4;
        // The size argument cuts an overlong name to the array and keeps it terminated.
        std::snprintf(person->username, sizeof person->username, "%s", user.c_str());
        std::snprintf(person->nickname, sizeof person->nickname, "%s", nick.c_str());
        theApp.m_persons.push_back(std::move(person));
    }
    // Must run before the dialog is shown, as the tests rely on its 4000 ms time-out. The notice
    // goes through the same steps, so the constructor's flag is what sets it apart from a
    // question.
    void PrepareQuestion(CExitTimerDialog& dialog)
    {
        dialog.SetText(platform::gbk(u8"小明(asker)要退出,你同意吗?"));
        dialog.SetImageDir(ImageDir());
        dialog.SetTimeout(4000);
        dialog.SetQuestion();
    }
    // Decodes whatever was sent without filtering by type, so a count of one also rules out stray
    // packets of other kinds.
    std::vector<SentAnswer> Answers() const
    {
        std::vector<SentAnswer> answers;
        for (const auto& sent : socket.packets)
            answers.push_back(Decode(sent));
        return answers;
    }

    // Declared before the table that is given its address, so it is destroyed after it.
    FakeGameSocket socket;
    CZarnelPlayTableImp table;
};

TEST_F(ExitTimerDialogTest, EachWayOfAnsweringSendsOneLeaveAnswer)
{
    struct Case {
        const char* what;
        // A time-out is expected to leave the same traces as a refusal: answer 1 and m_bCancel
        // set.
        int button; // 0: let it time out
        int16_t answer;
        BOOL ok, cancel;
    };
    const Case cases[] = {{"agree", IDOK, 0, TRUE, FALSE},
                          {"refuse", IDCANCEL, 1, FALSE, TRUE},
                          {"time-out", 0, 1, FALSE, TRUE}};
    for (const Case& c : cases) {
        // The socket outlives the cases, so without this the second case would count two answers.
        socket.packets.clear();
        CExitTimerDialog question(&table, FALSE, 9, &main);
        PrepareQuestion(question);
        question.ShowModeless(&main);
        Pump();
        if (c.button)
            platform::headless::Click(CentreOf(*question.GetDlgItem(c.button)));
        Pump();
        // Long past the time-out: nothing more goes out.
        Advance(20000);
        EXPECT_FALSE(question.IsWindowVisible()) << c.what;
        EXPECT_EQ(question.m_bOk, c.ok) << c.what;
        EXPECT_EQ(question.m_bCancel, c.cancel) << c.what;
        const std::vector<SentAnswer> answers = Answers();
        // Stops the test here if nothing was sent, since answers[0] would then not exist.
        ASSERT_EQ(answers.size(), 1u) << c.what;
        const SentAnswer& a = answers[0];
        EXPECT_EQ(a.type, MSG_LEAVE_ANSWER) << c.what;
        EXPECT_EQ(a.size, 16u + 49u) << c.what;
        EXPECT_EQ(a.id, 7u) << c.what;
        EXPECT_EQ(a.seat, 2) << c.what;
        EXPECT_EQ(a.askerId, 9u) << c.what;
        EXPECT_EQ(a.askerSeat, 3) << c.what;
        EXPECT_EQ(a.answer, c.answer) << c.what;
    }
}

TEST_F(ExitTimerDialogTest, NothingIsSentForARequesterNoLongerAtTheTableOrANotice)
{
    {
        // Id 42 is in nobody's entry, so the time-out finds no person to answer.
        CExitTimerDialog question(&table, FALSE, 42, &main);
        PrepareQuestion(question);
        question.ShowModeless(&main);
        // Cleared just before the clock moves, so the message looked for can come from nothing but
        // the time-out.
        platform::ClearDiagnostics();
        Advance(4000);
        EXPECT_FALSE(question.IsWindowVisible());
        EXPECT_TRUE(platform::DiagnosticsContain("person 42 is no longer at the table"));
    }
    {
        CExitTimerDialog notice(&table, TRUE, 9, &main);
        PrepareQuestion(notice);
        notice.ShowModeless(&main);
        platform::headless::Click(CentreOf(*notice.GetDlgItem(IDOK)));
        Pump();
        EXPECT_FALSE(notice.IsWindowVisible());
        EXPECT_TRUE(notice.m_bOk);
    }
    // Nothing clears the socket between the two blocks, so this one check covers both.
    EXPECT_TRUE(socket.packets.empty());
}

TEST_F(ExitTimerDialogTest, ALeaveRequestOfAnotherPlayerIsAskedAndRefusedByItsTimeOut)
{
    auto owned = std::make_unique<CSkinPlayTableDialogs>(table, ImageDir());
    // Moving the owner into the table hands over the pointer and leaves the object where it is, so
    // this reference stays usable afterwards.
    CSkinPlayTableDialogs& dialogs = *owned;
    table.SetDialogs(std::move(owned));
    table.SetDialogColours(RGB(1, 1, 1), RGB(2, 2, 2), kTextColour, RGB(4, 4, 4), RGB(5, 5, 5), 0);
    table.OnLeaveRequest(9);
    CExitTimerDialog* question = dialogs.GetLeaveDialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetText(), platform::gbk(u8"小明(asker)要退出,你同意吗?"));
    EXPECT_EQ(question->GetTextColor(), kTextColour);
    EXPECT_TRUE(question->IsWindowVisible());
    Keep(*question, "leave-question");
    // Pins the time-out to the millisecond: silent at 3999, answered at 4000. The test sets no
    // time-out itself, so the value comes from the way the table opens the question.
    Advance(3999);
    EXPECT_TRUE(socket.packets.empty());
    Advance(1);
    const std::vector<SentAnswer> answers = Answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].answer, 1);
    // The server's echo of my own request asks nothing; an unknown requester neither.
    const bool bWasPlayer = table.IsPlayer();
    // With the player flag on, the two requests are ignored for who sent them and not for the
    // local role. The old value is put back afterwards.
    table.SetPlayer(true);
    table.OnLeaveRequest(7);
    table.OnLeaveRequest(42);
    table.SetPlayer(bWasPlayer);
    // The same pointer as before means that neither call put a new question in place of the first.
    EXPECT_EQ(dialogs.GetLeaveDialog(), question);
}

} // namespace
