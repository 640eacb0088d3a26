/*
 * Turns calls on IStartGame into calls over a local-server connection and back again. On the
 * calling side each override hands its arguments to Forward, which passes them to the base class
 * together with the method's pointer. On the serving side the marshaller gets a method number and
 * a reader of arguments, and the method table makes the real call. Both directions use the one
 * list StartGameMethods, so the lobby and the program must be built with the same list.
 */
#pragma once
// The lobby's proxy of the program's StartGame object, and the marshalling of IStartGame
// (the lobby's interface to every game program) on both sides. The program and the lobby
// each register it with the platform before StartGame crosses between them.

#include "common/IStartGame.h"
#include "platform/com/CComProxy.h"
#include "platform/com/ComInterfaceMarshaller.h"

using StartGameMethods =
    ComMethodTable<IStartGame, &IStartGame::ShowWindow, &IStartGame::AddPerson, &IStartGame::SetMe,
                   &IStartGame::SetSeatNum, &IStartGame::SetGameSockIp, &IStartGame::SetChatSockIp,
                   &IStartGame::AddRoomInfo, &IStartGame::SetWatchStyle, &IStartGame::SetFontFactor,
                   &IStartGame::SetSubType, &IStartGame::SetAdvUrl, &IStartGame::SetProxyStyle, &IStartGame::SetProxy,
                   &IStartGame::SetListHead, &IStartGame::SetComInfo, &IStartGame::SetReviewFileName,
                   &IStartGame::SetDoubleStyle, &IStartGame::SetDllFileName, &IStartGame::SetCurrentDirectory,
                   &IStartGame::Join_Team, &IStartGame::SetAdvMessage, &IStartGame::SetLevel,
                   &IStartGame::AddLevelInfo, &IStartGame::AddRoomInfo1, &IStartGame::SetMyID,
                   &IStartGame::ShowInstantMessage, &IStartGame::SetPageUrl>;
// Stops the build when a method is added to or dropped from the list. It only counts: two entries
// that change places still give 27, so the order must be compared by hand with IStartGame, whose
// declaration order the list follows.
static_assert(StartGameMethods::kCount == 27);

// Holds no game state of its own. The constructors are inherited from CComProxy, so the arguments
// that CreateInstance gets in StartGameMarshaller must fit one of them.
class CStartGameProxy : public CComProxy, public IDispatchImpl<IStartGame> {
public:
    using InterfaceMap = ComInterfaceMap<IStartGame, IDispatch, IConnectionPointContainer, IComProxy>;
    using CComProxy::CComProxy;

    // The method is a template argument, so the compiler picks it and no number is written by
    // hand. Args are deduced by value: SetSeatNum(3) becomes Call<StartGameMethods,
    // &IStartGame::SetSeatNum> with an int16_t of 3, while a record goes on as its pointer and is
    // not copied here.
    template <auto Method, class... Args>
    HRESULT Forward(Args... args)
    {
        return Call<StartGameMethods, Method>(args...);
    }

    HRESULT ShowWindow() override { return Forward<&IStartGame::ShowWindow>(); }
    HRESULT AddPerson(const PERSON* per) override { return Forward<&IStartGame::AddPerson>(per); }
    HRESULT SetMe(const GAMESTR* str) override { return Forward<&IStartGame::SetMe>(str); }
    HRESULT SetSeatNum(int16_t num) override { return Forward<&IStartGame::SetSeatNum>(num); }
    HRESULT SetGameSockIp(const GAMESTR* ipstr, int16_t port) override
    {
        return Forward<&IStartGame::SetGameSockIp>(ipstr, port);
    }
    HRESULT SetChatSockIp(const GAMESTR* ipstr, int16_t port) override
    {
        return Forward<&IStartGame::SetChatSockIp>(ipstr, port);
    }
    // levelnum goes on as an ordinary number; nothing here links it to levels, behind which the
    // interface counts a single short.
    HRESULT AddRoomInfo(int16_t deskno, int16_t levelnum, const int16_t* levels) override
    {
        return Forward<&IStartGame::AddRoomInfo>(deskno, levelnum, levels);
    }
    HRESULT SetWatchStyle(int16_t iswatch) override { return Forward<&IStartGame::SetWatchStyle>(iswatch); }
    HRESULT SetFontFactor(const GAMESTR* fontstr, int32_t fontcharset) override
    {
        return Forward<&IStartGame::SetFontFactor>(fontstr, fontcharset);
    }
    HRESULT SetSubType(int16_t servicetype, int16_t gametype, int16_t subtype, int16_t termtype) override
    {
        return Forward<&IStartGame::SetSubType>(servicetype, gametype, subtype, termtype);
    }
    HRESULT SetAdvUrl(const GAMESTR* gameadv, const GAMESTR* tableadv) override
    {
        return Forward<&IStartGame::SetAdvUrl>(gameadv, tableadv);
    }
    HRESULT SetProxyStyle(int16_t isuseproxy, int16_t socktype, int16_t ispasswd) override
    {
        return Forward<&IStartGame::SetProxyStyle>(isuseproxy, socktype, ispasswd);
    }
    // Three of the four arguments have the same pointer type, so the compiler would accept
    // username and passwd in the wrong order. Keep the order of the interface.
    HRESULT SetProxy(const GAMESTR* ipstr, int16_t port, const GAMESTR* username, const GAMESTR* passwd) override
    {
        return Forward<&IStartGame::SetProxy>(ipstr, port, username, passwd);
    }
    HRESULT SetListHead(const BIG_GAMESTR* listhead, int16_t size) override
    {
        return Forward<&IStartGame::SetListHead>(listhead, size);
    }
    HRESULT SetComInfo(const GAMESTR* cominfo) override { return Forward<&IStartGame::SetComInfo>(cominfo); }
    HRESULT SetReviewFileName(const GAMESTR* filename) override
    {
        return Forward<&IStartGame::SetReviewFileName>(filename);
    }
    HRESULT SetDoubleStyle(int16_t isdouble) override { return Forward<&IStartGame::SetDoubleStyle>(isdouble); }
    HRESULT SetDllFileName(const GAMESTR* filename) override { return Forward<&IStartGame::SetDllFileName>(filename); }
    HRESULT SetCurrentDirectory(const GAMESTR* filename) override
    {
        return Forward<&IStartGame::SetCurrentDirectory>(filename);
    }
    HRESULT Join_Team(const GAMESTR* username, int32_t joined_id) override
    {
        return Forward<&IStartGame::Join_Team>(username, joined_id);
    }
    // size stands between the two large texts as in the interface; chatinfo and chatstr share a
    // type, so exchanging them would still compile.
    HRESULT SetAdvMessage(const BIG_GAMESTR* chatinfo, int16_t size, const GAMESTR* linkstr,
                          const BIG_GAMESTR* chatstr) override
    {
        return Forward<&IStartGame::SetAdvMessage>(chatinfo, size, linkstr, chatstr);
    }
    HRESULT SetLevel(int32_t score_per_level) override { return Forward<&IStartGame::SetLevel>(score_per_level); }
    HRESULT AddLevelInfo(const GAMESTR* info) override { return Forward<&IStartGame::AddLevelInfo>(info); }
    HRESULT AddRoomInfo1(int16_t deskno, int16_t sendtime, int16_t roomid) override
    {
        return Forward<&IStartGame::AddRoomInfo1>(deskno, sendtime, roomid);
    }
    HRESULT SetMyID(int32_t id) override { return Forward<&IStartGame::SetMyID>(id); }
    HRESULT ShowInstantMessage(int32_t fromid, int32_t toid, const BIG_GAMESTR* message, int16_t size) override
    {
        return Forward<&IStartGame::ShowInstantMessage>(fromid, toid, message, size);
    }
    HRESULT SetPageUrl(const GAMESTR* pageurl, const GAMESTR* helpurl) override
    {
        return Forward<&IStartGame::SetPageUrl>(pageurl, helpurl);
    }
};

// Gives the one marshaller to register in each process. It is built on the first call and lives
// until the program ends, so the reference may be kept.
inline const ComInterfaceMarshaller& StartGameMarshaller()
{
    static const ComInterfaceMarshaller marshaller{
        IStartGame::iid,
        [](std::shared_ptr<CLocalServerConnection> connection, uint32_t object, void** ppv) {
            // The connection is moved on, not copied, so this function keeps no share in it. The
            // new proxy comes back through ppv as an IStartGame.
            return CComObject<CStartGameProxy>::CreateInstance(nullptr, IStartGame::iid, ppv, std::move(connection),
                                                               object, _IStartGameEvents::iid);
        },
        [](IUnknown* object, uint32_t method, CWireReader& args) {
            // The smart pointer releases the reference that QueryInterface adds, on the early
            // return as well as after the call.
            CComPtr<IStartGame> startGame;
            // The object arrives as a bare IUnknown, and the method table needs the typed
            // interface. Whatever error the query gives, the answer is E_NOINTERFACE.
            if (FAILED(object->QueryInterface(IStartGame::iid, reinterpret_cast<void**>(&startGame))))
                return E_NOINTERFACE;
            return StartGameMethods::Invoke(startGame, method, args);
        }};
    return marshaller;
}
