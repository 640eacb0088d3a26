#pragma once
// The play table as the magic-action and avatar catalogues reach it.

#include <cstdint>
#include <string_view>
#include <vector>

struct CActionItem;
struct CAvact_Adv_Item;
struct SystemLineRecord;
struct TablePerson;

class ICatalogueOwner {
public:
    virtual ~ICatalogueOwner() = default;
    // The persons of the set-up store, in list order.
    virtual std::vector<const TablePerson*> GetListedPersons() = 0;
    // A received action's animation; the text is empty when there is no note.
    virtual void PlayMagicAction(int32_t nSenderId, int32_t nReceiverId, int32_t nValue, const CActionItem* pItem,
                                 std::string_view text) = 0;
    // A system line in the chat control; the record is the caller's.
    virtual void ShowSystemMessage(const SystemLineRecord& record) = 0;
    // The seat's avatar on the card table; the entry stays the catalogue's.
    virtual void SetSeatAvatar(int16_t nSeat, const CAvact_Adv_Item* pEntry) = 0;
};
