#pragma once
// The lobby's interface to the program's class StartGame (a local server): the set-up of one
// game, pushed before ShowWindow. Methods in DISPID order, which is also the virtual-table
// order after IDispatch. The records are the lobby's; the program copies what it keeps.

#include "common/BIG_GAMESTR.h"
#include "common/GAMESTR.h"
#include "common/PERSON.h"
#include "platform/com/IDispatch.h"

inline constexpr CLSID CLSID_StartGame = platform::MakeGuid("{C2F5A7D1-4B3E-4E61-9A0C-6B1D2E3F4A51}");
inline constexpr GUID APPID_ZarnelGame1 = platform::MakeGuid("{C2F5A7D1-4B3E-4E61-9A0C-6B1D2E3F4A52}");
inline constexpr GUID LIBID_ZARNELGAME1Lib = platform::MakeGuid("{C2F5A7D1-4B3E-4E61-9A0C-6B1D2E3F4A53}");

struct IStartGame : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{C2F5A7D1-4B3E-4E61-9A0C-6B1D2E3F4A54}");

    virtual HRESULT ShowWindow() = 0;
    virtual HRESULT AddPerson(const PERSON* per) = 0;
    virtual HRESULT SetMe(const GAMESTR* str) = 0;
    virtual HRESULT SetSeatNum(int16_t num) = 0;
    virtual HRESULT SetGameSockIp(const GAMESTR* ipstr, int16_t port) = 0;
    virtual HRESULT SetChatSockIp(const GAMESTR* ipstr, int16_t port) = 0;
    // levels: one short, as the type library declares the pointer without a size.
    virtual HRESULT AddRoomInfo(int16_t deskno, int16_t levelnum, const int16_t* levels) = 0;
    virtual HRESULT SetWatchStyle(int16_t iswatch) = 0;
    virtual HRESULT SetFontFactor(const GAMESTR* fontstr, int32_t fontcharset) = 0;
    virtual HRESULT SetSubType(int16_t servicetype, int16_t gametype, int16_t subtype, int16_t termtype) = 0;
    virtual HRESULT SetAdvUrl(const GAMESTR* gameadv, const GAMESTR* tableadv) = 0;
    virtual HRESULT SetProxyStyle(int16_t isuseproxy, int16_t socktype, int16_t ispasswd) = 0;
    virtual HRESULT SetProxy(const GAMESTR* ipstr, int16_t port, const GAMESTR* username, const GAMESTR* passwd) = 0;
    virtual HRESULT SetListHead(const BIG_GAMESTR* listhead, int16_t size) = 0;
    virtual HRESULT SetComInfo(const GAMESTR* cominfo) = 0;
    virtual HRESULT SetReviewFileName(const GAMESTR* filename) = 0;
    virtual HRESULT SetDoubleStyle(int16_t isdouble) = 0;
    virtual HRESULT SetDllFileName(const GAMESTR* filename) = 0;
    virtual HRESULT SetCurrentDirectory(const GAMESTR* filename) = 0;
    virtual HRESULT Join_Team(const GAMESTR* username, int32_t joined_id) = 0;
    virtual HRESULT SetAdvMessage(const BIG_GAMESTR* chatinfo, int16_t size, const GAMESTR* linkstr,
                                  const BIG_GAMESTR* chatstr) = 0;
    virtual HRESULT SetLevel(int32_t score_per_level) = 0;
    virtual HRESULT AddLevelInfo(const GAMESTR* info) = 0;
    virtual HRESULT AddRoomInfo1(int16_t deskno, int16_t sendtime, int16_t roomid) = 0;
    virtual HRESULT SetMyID(int32_t id) = 0;
    virtual HRESULT ShowInstantMessage(int32_t fromid, int32_t toid, const BIG_GAMESTR* message, int16_t size) = 0;
    virtual HRESULT SetPageUrl(const GAMESTR* pageurl, const GAMESTR* helpurl) = 0;
};

// Dispatch events: DISPID 1 AgreeOrNot(short roomno, short isagree, long joined_id).
struct _IStartGameEvents : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{C2F5A7D1-4B3E-4E61-9A0C-6B1D2E3F4A55}");
};
