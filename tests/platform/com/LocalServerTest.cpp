/*
 * Tests COM calls that cross into a separate server process. The fixture registers a test server
 * program, tells it through the environment where to write its log, and registers the marshaller
 * for IStartGame. A test creates the object, calls it through the proxy, releases it and waits for
 * the server to exit; only then does it compare the log with the calls made. Other tests send
 * malformed packets over the same connection, check the table of marshallers, and start programs
 * that cannot serve.
 */
#include "common/CStartGameProxy.h"
#include "common/IStartGame.h"
#include "platform/com/CLocalServerConnection.h"
#include "platform/com/ComActivation.h"
#include "platform/com/ComRegistry.h"
#include "platform/com/IConnectionPoint.h"
#include "platform/com/LocalServerActivation.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "tests/platform/com/CRecordingSink.h"
#include "tests/platform/com/TempRegistry.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sstream>

using namespace platform;

namespace {

// The default value of this key is the program that is started for the class; tests change it to
// make the start fail.
const std::string kServerKey = "CLSID\\" + FormatGuid(CLSID_StartGame) + "\\LocalServer32";

// Fills a fixed-size text record. At most one byte less than the field is copied, so longer text
// is cut; copy adds no terminator, and the bytes after the text keep what the record's own
// initialisation gave them.
template <class R>
R Text(std::string_view text)
{
    R record;
    text.copy(record.str, sizeof record.str - 1);
    return record;
}

// Every byte of the record, padding included, so the whole layout is checked across.
PERSON Pattern(uint8_t seed)
{
    PERSON person;
    auto* bytes = reinterpret_cast<unsigned char*>(&person);
    // Neighbouring bytes differ by 7 and wrap at 256: seed 1 gives 1, 8, 15, and seed 200 reaches
    // 0 at index 8. A shifted or dropped byte therefore changes the result.
    for (size_t i = 0; i < sizeof person; ++i) bytes[i] = static_cast<unsigned char>(seed + i * 7);
    return person;
}

std::string Hex(const void* data, size_t size)
{
    std::string out;
    // Two hex digits and the NUL that snprintf writes.
    char byte[3];
    for (size_t i = 0; i < size; ++i) {
        // The unsigned type keeps a byte such as A5 from being widened to a negative number and
        // printed with leading f digits.
        std::snprintf(byte, sizeof byte, "%02x", static_cast<const unsigned char*>(data)[i]);
        out += byte;
    }
    return out;
}

class LocalServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("QORB_UI", "headless", 1);
        m_log = m_registry.Dir() + "/server.log";
        // The server inherits the environment, so both variables must be set before a test creates
        // the object and thereby starts the program.
        setenv("QORB_TEST_SERVER_LOG", m_log.c_str(), 1);
        SetClassesValue(kServerKey, "", std::string(FolderOf(ModulePath())) + "/QorbTestLocalServer");
        // Calls on an interface can cross processes only once its marshaller is registered.
        RegisterInterfaceMarshaller(StartGameMarshaller());
    }
    // Later tests in this process should not hand the log path on to programs they start.
    void TearDown() override { unsetenv("QORB_TEST_SERVER_LOG"); }

    // The lines the server wrote, without its first one (the socket's modes).
    std::vector<std::string> ServerCalls(std::string* first = nullptr) const
    {
        // A missing log reads as empty text and gives an empty list, which then fails the
        // comparison in the test instead of crashing here.
        std::istringstream in(ReadWholeFile(m_log).value_or(""));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (!lines.empty()) {
            if (first) *first = lines.front();
            lines.erase(lines.begin());
        }
        return lines;
    }

    TempRegistry m_registry;
    std::string m_log;
};

TEST_F(LocalServer, CarriesEveryCallInOrderToTheMainThreadAndEndsWithTheLastRelease)
{
    CComPtr<IStartGame> startGame;
    ASSERT_EQ(CoCreateInstance(CLSID_StartGame, CLSCTX_LOCAL_SERVER, startGame), S_OK);
    // Taken while the proxy is alive; the test keeps the connection so that it can still wait for
    // the server's exit after releasing the proxy.
    auto connection = LocalServerConnectionOf(startGame);
    ASSERT_TRUE(connection);

    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(startGame.QueryInterface(container), S_OK);
    CComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(_IStartGameEvents::iid, &point), S_OK);
    CRecordingSink* sink = nullptr;
    auto sinkRef = MakeSink(_IStartGameEvents::iid, &sink);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(sinkRef, &cookie), S_OK);

    const PERSON first = Pattern(1), second = Pattern(200);
    // Chinese text in GBK puts bytes above 127 into the records.
    const std::string me = gbk(u8"玩家甲");
    const auto name = Text<GAMESTR>(me), ip = Text<GAMESTR>("127.0.0.1"), font = Text<GAMESTR>(gbk(u8"宋体"));
    const auto user = Text<GAMESTR>("proxyuser"), link = Text<GAMESTR>("http://a.example/x");
    const auto head = Text<BIG_GAMESTR>("head"), chat = Text<BIG_GAMESTR>(gbk(u8"欢迎"));
    BIG_GAMESTR format;
    // Filled without any NUL, so the format must travel as a whole record and not as text that
    // ends at a terminator. The server logs its start as eight times a5.
    std::memset(format.str, 0xA5, sizeof format.str);
    const int16_t level = 9;
    // The elements of a braced list are evaluated from left to right, so the calls are made in the
    // order written, which the expected log relies on. The values try the widths: int16_t(-25536)
    // has the same bits as 40000 and must keep its sign, and -70000 needs more than 16 bits.
    HRESULT results[] = {
        startGame->AddPerson(&first),
        startGame->AddPerson(&second),
        startGame->SetMe(&name),
        startGame->SetSeatNum(4),
        startGame->SetGameSockIp(&ip, int16_t(-25536)),
        startGame->SetChatSockIp(&ip, 8000),
        startGame->AddRoomInfo(2, 1, &level),
        startGame->SetWatchStyle(1),
        startGame->SetFontFactor(&font, 134),
        startGame->SetSubType(1, 2, 3, 4),
        startGame->SetAdvUrl(&link, nullptr),
        startGame->SetProxyStyle(1, 2, 1),
        startGame->SetProxy(&ip, 1080, &user, nullptr),
        startGame->SetListHead(&head, 500),
        startGame->SetComInfo(&name),
        startGame->SetReviewFileName(&link),
        startGame->SetDoubleStyle(-1),
        startGame->SetDllFileName(&link),
        startGame->SetCurrentDirectory(&ip),
        startGame->Join_Team(&user, -70000),
        startGame->SetAdvMessage(&format, 44, &link, &chat),
        startGame->SetLevel(100),
        startGame->AddLevelInfo(&font),
        startGame->AddRoomInfo1(5, 20, 301),
        startGame->SetMyID(70001),
        startGame->ShowInstantMessage(1, 2, &chat, 300),
        startGame->SetPageUrl(&link, &ip),
        startGame->ShowWindow(),
    };
    for (HRESULT hr : results) EXPECT_EQ(hr, S_OK);
    // Raised by the server inside ShowWindow, delivered before the call returned.
    EXPECT_EQ(sink->events, std::vector<std::string>{"1 s3 s1 l70000"});

    // The sink is disconnected and every proxy released before the wait, because the server ends
    // with the last release; a reference kept here would keep it running.
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    point.Release();
    container.Release();
    startGame.Release();
    EXPECT_EQ(connection->WaitForExit(false), 7);

    std::string modes;
    // One line for each call in the same order. A null pointer must arrive as null and not as an
    // empty text, and the level passed by pointer arrives as its value, 9. The last line shows
    // that no object was left when the server ended.
    const std::vector<std::string> expected = {
        "AddPerson " + Hex(&first, sizeof first),
        "AddPerson " + Hex(&second, sizeof second),
        "SetMe '" + me + "'",
        "SetSeatNum 4",
        "SetGameSockIp '127.0.0.1' -25536",
        "SetChatSockIp '127.0.0.1' 8000",
        "AddRoomInfo 2 1 9",
        "SetWatchStyle 1",
        "SetFontFactor '" + gbk(u8"宋体") + "' 134",
        "SetSubType 1 2 3 4",
        "SetAdvUrl 'http://a.example/x' null",
        "SetProxyStyle 1 2 1",
        "SetProxy '127.0.0.1' 1080 'proxyuser' null",
        "SetListHead 'head' 500",
        "SetComInfo '" + me + "'",
        "SetReviewFileName 'http://a.example/x'",
        "SetDoubleStyle -1",
        "SetDllFileName 'http://a.example/x'",
        "SetCurrentDirectory '127.0.0.1'",
        "Join_Team 'proxyuser' -70000",
        "SetAdvMessage a5a5a5a5a5a5a5a5 44 'http://a.example/x' '" + gbk(u8"欢迎") + "'",
        "SetLevel 100",
        "AddLevelInfo '" + gbk(u8"宋体") + "'",
        "AddRoomInfo1 5 20 301",
        "SetMyID 70001",
        "ShowInstantMessage 1 2 '" + gbk(u8"欢迎") + "' 300",
        "SetPageUrl 'http://a.example/x' '127.0.0.1'",
        "ShowWindow",
        "lock count 0",
    };
    EXPECT_EQ(ServerCalls(&modes), expected);
    // These modes give access to the owning user alone, for the socket as well as its folder.
    EXPECT_EQ(modes, "socket 600 in folder 700");
}

// The head of a request: four 32-bit numbers, 16 bytes without padding. In the cases below kind 1
// creates an object, 2 calls a method, 3 releases, 4 advises and 5 unadvises; for 5 the member is
// the cookie.
struct RawHeader {
    uint32_t kind, callId, object, member;
};

std::string Packet(RawHeader h, std::string_view body = {})
{
    // The header is copied as it lies in memory, so its numbers go out in the machine's own byte
    // order.
    std::string out(reinterpret_cast<const char*>(&h), sizeof h);
    return out.append(body);
}

TEST_F(LocalServer, RefusesGarbageAndTruncatedRequestsAndGoesOn)
{
    CComPtr<IStartGame> startGame;
    ASSERT_EQ(CoCreateInstance(CLSID_StartGame, CLSCTX_LOCAL_SERVER, startGame), S_OK);
    auto connection = LocalServerConnectionOf(startGame);
    ASSERT_TRUE(connection);
    // The first object of the connection is number 1; AddPerson is method 1, SetMe 2, SetSeatNum 3.
    const std::string record(sizeof(PERSON), 'x'), text(100, 'y');
    struct Case { const char* what; std::string packet; HRESULT hr; };
    // Apart from the first, which is too short to hold a header, each packet is well formed up to
    // one fault. Method 3 takes a two-byte short, for example, so a body of one byte is cut short
    // and one of three has a byte left over. A pointer argument starts with a presence byte, 1 for
    // a record that follows, which is why 2 is refused.
    const Case cases[] = {
        {"shorter than a header", std::string("\x02\x00\x00", 3), RPC_E_INVALID_DATAPACKET},
        {"unknown object", Packet({2, 100, 99, 3}, std::string("\x01\x00", 2)), CO_E_OBJNOTCONNECTED},
        {"unknown kind", Packet({77, 101, 1, 0}), RPC_E_INVALID_DATAPACKET},
        {"method past the table", Packet({2, 102, 1, 27}), DISP_E_MEMBERNOTFOUND},
        {"person cut short", Packet({2, 103, 1, 1}, "\x01" + record.substr(0, 100)), RPC_E_INVALID_DATAPACKET},
        {"presence byte neither 0 nor 1", Packet({2, 104, 1, 2}, "\x02" + text), RPC_E_INVALID_DATAPACKET},
        {"bytes after the arguments", Packet({2, 105, 1, 3}, std::string("\x01\x00\x00", 3)), RPC_E_INVALID_DATAPACKET},
        {"short cut in half", Packet({2, 106, 1, 3}, "\x01"), RPC_E_INVALID_DATAPACKET},
        {"creation without its ids", Packet({1, 107, 0, 0}, "\x01\x02\x03\x04\x05"), RPC_E_INVALID_DATAPACKET},
        {"oversized", Packet({2, 108, 1, 1}, std::string(20000, '\x01')), RPC_E_INVALID_DATAPACKET},
        {"release with a body", Packet({3, 109, 1, 0}, std::string(1, '\0')), RPC_E_INVALID_DATAPACKET},
        {"advise without an interface", Packet({4, 110, 1, 0}, "\x01\x02"), RPC_E_INVALID_DATAPACKET},
        {"unadvise of an unknown cookie", Packet({5, 111, 1, 42}), CONNECT_E_NOCONNECTION},
    };
    // All packets use the one connection, so each case also shows that the refusal before it did
    // not end the conversation.
    for (const Case& c : cases) EXPECT_EQ(connection->Transact(c.packet).hr, c.hr) << c.what;

    const GAMESTR user;
    // This request is well formed and reaches the object; the method's own error comes back as the
    // result of the call, and the next call works as usual.
    EXPECT_EQ(startGame->Join_Team(&user, -1), E_POINTER) << "a COM error inside the call";
    EXPECT_EQ(startGame->SetSeatNum(3), S_OK);
    startGame.Release();
    EXPECT_EQ(connection->WaitForExit(false), 7);
    // Neither the refused packets nor the failed Join_Team left a line: the log holds just the
    // call that succeeded and the final count.
    EXPECT_EQ(ServerCalls(), (std::vector<std::string>{"SetSeatNum 3", "lock count 0"}));
}

TEST(InterfaceMarshallers, OnlyTheInterfacesRegisteredFromAboveCrossProcesses)
{
    constexpr IID kOther = MakeGuid("{5D0C8E21-7A3B-4F6E-9C12-3B4A5D6E7F80}");
    EXPECT_EQ(FindInterfaceMarshaller(kOther), nullptr);
    // The table hands back the address of the registered marshaller itself, so these are static
    // and outlive the test.
    static const ComInterfaceMarshaller first{kOther}, second{kOther};
    RegisterInterfaceMarshaller(first);
    EXPECT_EQ(FindInterfaceMarshaller(kOther), &first);
    RegisterInterfaceMarshaller(second);
    // A second registration for the same interface replaces the first.
    EXPECT_EQ(FindInterfaceMarshaller(kOther), &second);
    RegisterInterfaceMarshaller(StartGameMarshaller());
    EXPECT_EQ(FindInterfaceMarshaller(IStartGame::iid), &StartGameMarshaller());
    // Registering a different interface leaves this entry as it was.
    EXPECT_EQ(FindInterfaceMarshaller(kOther), &second);
}

TEST_F(LocalServer, ClassWithoutAProgramIsNotRegisteredAndOneThatCannotServeFails)
{
    CComPtr<IStartGame> startGame;
    // Removes what SetUp wrote, so the class has no entry at all; this gives a different error
    // from an entry whose program fails.
    DeleteClassesTree("CLSID\\" + FormatGuid(CLSID_StartGame));
    EXPECT_EQ(CoCreateInstance(CLSID_StartGame, CLSCTX_LOCAL_SERVER, startGame), REGDB_E_CLASSNOTREG);
    SetClassesValue(kServerKey, "", m_registry.Dir() + "/no-such-program");
    EXPECT_EQ(CoCreateInstance(CLSID_StartGame, CLSCTX_LOCAL_SERVER, startGame), CO_E_SERVER_EXEC_FAILURE);
    // A program that ends without ever registering its class object.
    SetClassesValue(kServerKey, "", "/bin/true");
    // This program starts without trouble and exits at once, so the activation has to notice its
    // end and cannot rely on a failed start.
    EXPECT_EQ(CoCreateInstance(CLSID_StartGame, CLSCTX_LOCAL_SERVER, startGame), CO_E_SERVER_EXEC_FAILURE);
    EXPECT_FALSE(startGame);
}

} // namespace
