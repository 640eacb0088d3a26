#pragma once
// The platform's person-list control as the system calls it: the dual interface IPersonList
// (in the order of its dispatch table), its column and command records, and the event
// interface IPersonListEvents. Persons are the caller's records, read in place and kept by
// address until they are removed; their first 160 bytes have the layout of PersonListRecord.

#include "platform/com/IDispatch.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/ui/CWnd.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {
class CImageList;
}

// What the list reads of a person.
struct PersonListRecord {
    uint32_t id = 0;
    char username[34] = {};
    char nickname[34] = {};
    int16_t sex = 0; // 0 female
    int16_t headpicid = 0;
    int16_t ismember = 0;
    int16_t level = 0;
    int16_t priority = 0;
    int16_t forbidtype = 0;
    int32_t wealth = 0;
    int32_t money = 0;
    int32_t groupid = 0;
    int32_t ip = 0;
    int32_t proxyip = 0;
    int16_t networkspeed = 0;
    int32_t link_num = 0;
    int32_t break_num = 0;
    int32_t startgame_num = 0;
    int32_t forceexit_num = 0;
    int16_t is_permit_watch = 0;
    int32_t gamescore = 0;
    int32_t winnum = 0;
    int32_t losenum = 0;
    int32_t equalnum = 0;
    int16_t score_level = 0;
    int32_t teamid = 0;
    int16_t status = 0; // 1 to 11, the status icon's number
    int16_t deskno = 0;
    int16_t seatno = 0;
    int16_t watchno = 0;
};
static_assert(sizeof(PersonListRecord) == 160);
static_assert(offsetof(PersonListRecord, nickname) == 38 && offsetof(PersonListRecord, sex) == 72);
static_assert(offsetof(PersonListRecord, gamescore) == 128 && offsetof(PersonListRecord, status) == 152);

// A column: its title (GBK) and which field it shows (0 user name, 1 nickname, 2 sex,
// 3 member, 4 game score, 5 wins, 6 losses, 7 draws).
struct PersonListColumn {
    std::string m_strTitle;
    int32_t m_nColumnId = 0;
};

// A command of the list's person menu: its caption, and the id sent as WM_COMMAND to the
// owner window when the player chooses it.
class CGameCommand {
public:
    virtual ~CGameCommand() = default;
    virtual void Execute() = 0;
    virtual HWND GetOwner() const = 0;
    virtual UINT GetCommandId() const = 0;
    virtual std::string GetCaption() const = 0;
};

struct IPersonList : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{59ADE1D6-BAFF-40EB-8857-2CDB2CF0331E}");

    // Head icons by the person's picture number, status icons by its status.
    virtual HRESULT SetImageLists(platform::CImageList* heads, platform::CImageList* statuses) = 0;
    // A person already listed stays listed once.
    virtual HRESULT AddPerson(const void* person) = 0;
    virtual HRESULT SetBkColor(COLORREF colour) = 0;
    virtual HRESULT SetSkin1281(int32_t value) = 0;
    virtual HRESULT SetSkin1282(int32_t value) = 0;
    virtual HRESULT SetSkin1283(int32_t value) = 0;
    virtual HRESULT SetSkin1285(int32_t value) = 0;
    virtual HRESULT SetSkin1286(int32_t value) = 0;
    virtual HRESULT SetSkin1287(int32_t value) = 0;
    virtual HRESULT Refresh() = 0;
    virtual HRESULT UpdatePerson(const void* person) = 0;
    // The command stays the caller's and must outlive the list.
    virtual HRESULT AddMenuCommand(CGameCommand* command) = 0;
    virtual HRESULT SetMe(const void* person) = 0;
    virtual HRESULT SetResourceModule(HMODULE module, int32_t reserved) = 0;
    virtual HRESULT RemovePerson(const void* person) = 0;
    virtual HRESULT AddColumn(const PersonListColumn* column) = 0;
    virtual HRESULT ClearColumns() = 0;
    virtual HRESULT ClearPersons() = 0;
    virtual HRESULT SetBkBitmap(HBITMAP bitmap) = 0;
    virtual HRESULT SetDoubleStyle(int32_t on, int32_t seatCount) = 0;
    virtual HRESULT SetColumnStyle(int32_t style) = 0;
};

// Dispatch events, each with the person's address: 1 PersonMenu (right click), 2
// PersonSelect (click), 3 PersonSelect2 (the selection moved with the arrow keys),
// 4 PersonChat (double click).
struct IPersonListEvents : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{7C5B8E3A-2D41-4F6E-9A1B-5E8C3D7F2A90}");
};

inline constexpr DISPID DISPID_PersonMenu = 1;
inline constexpr DISPID DISPID_PersonSelect = 2;
inline constexpr DISPID DISPID_PersonSelect2 = 3;
inline constexpr DISPID DISPID_PersonChat = 4;

inline constexpr CLSID CLSID_PersonList = platform::MakeGuid("{9A00ED4F-05C2-491B-B9DE-BBC7C005A3FF}");
inline constexpr char kPersonListName[] = "CPersonList.KVPersonList";
