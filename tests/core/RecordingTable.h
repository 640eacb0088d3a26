/*
 * Stands in for the card-table control behind ITable and keeps what PlayFlash and SetAvactItem
 * were given, in call order, in two public lists. The other table calls return S_OK and drop their
 * arguments, so code under test runs on as if the control had obeyed. Nothing here clears the
 * lists, so a test that checks several steps on one object either compares the growing list or
 * clears it between steps. Recorded items and entries are kept as pointers, not copies.
 */
#pragma once
// A card-table control that draws nothing: it answers every call and records the magic
// actions and avatars handed to it, for the location tables of the play
// table's animations while the control's own animation windows are not there.

#include "common/ITable.h"

#include <string>
#include <vector>

class RecordingTable final : public IDispatchImpl<ITable> {
public:
    // One PlayFlash call with its arguments in their order, so a test can write an expected call
    // as a braced list.
    struct Flash {
        int16_t from, to;
        // Not owned and not copied; the catalogue that holds the item has to outlive any use of
        // the pointer.
        const CActionItem* item;
        std::string text; // "(none)" for no text

        // The item is compared by address and the text by content, so two items with equal fields
        // still count as different.
        friend bool operator==(const Flash&, const Flash&) = default;
    };
    struct Avatar {
        int16_t loc;
        // Kept as passed, so a null entry is recorded as null and can be expected by a test.
        const CAvact_Adv_Item* entry;

        // Two records are equal when location and entry address match; changing the entry's
        // contents later does not change the result.
        friend bool operator==(const Avatar&, const Avatar&) = default;
    };

    HRESULT QueryInterface(const IID& riid, void** ppv) override
    {
        // The accepted ids are those of ITable and the interfaces it is used through; another id
        // is refused before ppv is written.
        if (riid != IUnknown::iid && riid != IDispatch::iid && riid != ICommTable::iid && riid != ITable::iid)
            return E_NOINTERFACE;
        *ppv = static_cast<ITable*>(this);
        return S_OK;
    }
    // A plain counter without locking, so calls have to come from one thread.
    ULONG AddRef() override { return ++m_nRefs; }
    // Reaching zero frees nothing. The object can therefore be a local variable or a member of a
    // test fixture, and its owner must keep it alive while the play table still holds the pointer.
    ULONG Release() override { return --m_nRefs; }

    HRESULT PlayFlash(int16_t from, int16_t to, CActionItem* item, const char* text) override
    {
        // The text is copied into the record, so the caller's buffer may go away after the call.
        // Null becomes "(none)" and an empty text stays empty, which keeps the two cases apart in
        // a comparison.
        flashes.push_back({from, to, item, text ? text : "(none)"});
        return S_OK;
    }
    HRESULT SetAvactItem(int16_t loc, CAvact_Adv_Item* entry) override
    {
        // A second call for the same location adds a second record instead of replacing the first,
        // so repeated settings show up in the list.
        avatars.push_back({loc, entry});
        return S_OK;
    }
    // From here on the calls leave no trace; to check one of them, give it a list of its own as
    // the two calls above have.
    HRESULT InitPoke(int16_t, int16_t, int16_t, int16_t, uint32_t) override { return S_OK; }
    HRESULT InitTable(int16_t, int16_t, int16_t) override { return S_OK; }
    HRESULT AddPersonInOtherDesk(int16_t, const TablePerson*) override { return S_OK; }
    HRESULT SetPersonLocation(int16_t, int32_t, const TablePerson*) override { return S_OK; }
    HRESULT Update(int16_t) override { return S_OK; }
    HRESULT SetTimerOut(int32_t, int32_t) override { return S_OK; }
    HRESULT StartChoice(int16_t) override { return S_OK; }
    HRESULT ShowButtons() override { return S_OK; }
    HRESULT HideButtons() override { return S_OK; }
    HRESULT StartGame(int16_t) override { return S_OK; }
    HRESULT HideStartButton() override { return S_OK; }
    HRESULT ClearAllSend() override { return S_OK; }
    HRESULT SetTrickNo(int16_t) override { return S_OK; }
    HRESULT SetAdvUrl(const char*) override { return S_OK; }
    HRESULT SetPokeSeparater(int16_t) override { return S_OK; }
    HRESULT HideStartSign() override { return S_OK; }
    HRESULT AddCardsToMyHandWithSort(int16_t, const card*) override { return S_OK; }
    HRESULT SetRecvCards(int16_t, int16_t, const card*, int16_t, int16_t, int16_t, int16_t) override { return S_OK; }
    HRESULT StartOneTrick(int16_t) override { return S_OK; }
    HRESULT AddCardsToMyHandWithoutSort(int16_t, const card*) override { return S_OK; }
    HRESULT DeleteAllFromMyHand() override { return S_OK; }
    HRESULT EnableSend(int16_t) override { return S_OK; }
    HRESULT DeleteAllFromSend(int16_t) override { return S_OK; }
    HRESULT StartDeal() override { return S_OK; }
    HRESULT Setup() override { return S_OK; }
    HRESULT SetBkColor(int32_t) override { return S_OK; }
    HRESULT SetMyCardBitmap(HBITMAP, HBITMAP) override { return S_OK; }
    HRESULT SetCardBitmap(HBITMAP, HBITMAP) override { return S_OK; }
    HRESULT SetUpPass(int16_t) override { return S_OK; }
    HRESULT SetDlgTimeOut(int32_t) override { return S_OK; }
    HRESULT SetDlgString(const char*) override { return S_OK; }
    HRESULT StartOneHand() override { return S_OK; }
    HRESULT ResetTable() override { return S_OK; }
    HRESULT ShowControlButtons(int16_t) override { return S_OK; }
    HRESULT SetTrump(int16_t, int16_t) override { return S_OK; }
    HRESULT SetReviewStyle(int16_t) override { return S_OK; }
    HRESULT SetLeftCards(int16_t, int16_t, const card*) override { return S_OK; }
    HRESULT SetBkBitmap(HBITMAP) override { return S_OK; }
    HRESULT AddCardsToMyHandWithSort_InDeal(int16_t, const card*) override { return S_OK; }
    HRESULT SetSubType(int16_t) override { return S_OK; }
    HRESULT ResetSound(int16_t) override { return S_OK; }
    HRESULT put_BackColor(OLE_COLOR) override { return S_OK; }
    // The output is left untouched although the call succeeds, so the caller reads back whatever
    // its variable held before.
    HRESULT get_BackColor(OLE_COLOR*) override { return S_OK; }
    HRESULT put_ForeColor(OLE_COLOR) override { return S_OK; }
    HRESULT get_ForeColor(OLE_COLOR*) override { return S_OK; }
    HRESULT putref_Picture(IPictureDisp*) override { return S_OK; }
    HRESULT put_Picture(IPictureDisp*) override { return S_OK; }
    HRESULT get_Picture(IPictureDisp**) override { return S_OK; }
    HRESULT LightGuoPai(int16_t) override { return S_OK; }
    HRESULT LightSend(int16_t) override { return S_OK; }
    HRESULT AfterSendCard() override { return S_OK; }
    HRESULT SetSortLoc(int16_t, int16_t) override { return S_OK; }
    HRESULT SetDealNum(int16_t, int16_t) override { return S_OK; }
    HRESULT SetRecvCardsInRecover(int16_t, int16_t, const card*) override { return S_OK; }
    HRESULT AddCardsToHandInReview(int16_t, int16_t, const card*) override { return S_OK; }
    HRESULT SetAutoSend(int16_t) override { return S_OK; }
    HRESULT SetScoreInfo(int16_t, int16_t, const SCORE_INFO*) override { return S_OK; }
    HRESULT ShowScoreInfo(int16_t) override { return S_OK; }
    HRESULT SetJiaoBitmap(int16_t, const HBITMAP*) override { return S_OK; }
    HRESULT SetStartTimerOut(int32_t) override { return S_OK; }
    HRESULT SetControlButtonVisible(int16_t) override { return S_OK; }
    HRESULT SetListBitmap(HBITMAP, HBITMAP, HBITMAP) override { return S_OK; }
    HRESULT InitTable_Avact(int16_t, int16_t, int16_t, const char*) override { return S_OK; }
    HRESULT SetStatusInOneTrick(int16_t, int16_t) override { return S_OK; }
    // Nothing is written to the count: a caller that starts with 0 sees an empty hand, and one
    // that does not initialise its variable reads an undefined value.
    HRESULT GetHandNum(int16_t*) override { return S_OK; }

    std::vector<Flash> flashes;
    std::vector<Avatar> avatars;

private:
    // Starts at 1 for the creator's own reference, so a balanced AddRef and Release pair brings it
    // back to 1.
    ULONG m_nRefs = 1;
};
