/*
 * Declares a one-way interface: the host passes seats, cards, pictures and settings in, and no
 * method has an argument for handing a result back. As the return value is S_OK throughout, a
 * caller cannot learn from it that an argument was out of range or ignored. Slots follow the
 * declaration order, so a new method belongs at the end.
 */
#pragma once
// The card-table control's common interface: everything the host pushes to the table, in
// the order of the type library. Every method answers S_OK.

#include "common/SCORE_INFO.h"
#include "common/TableHandles.h"
#include "common/card.h"
#include "platform/com/IDispatch.h"

struct ICommTable : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{BB209B8A-41D1-4F5A-83BC-4193EBD48A5F}");

    // The colour is unsigned here but signed in SetBkColor. An ordinary colour is the same number
    // in both: RGB(0, 90, 40) is 0x00285A00, with the top bit clear.
    virtual HRESULT InitPoke(int16_t xinter, int16_t yinter, int16_t high, int16_t size, uint32_t bk_color) = 0;
    virtual HRESULT InitTable(int16_t num, int16_t isplay, int16_t poketype) = 0;
    virtual HRESULT AddPersonInOtherDesk(int16_t loc, const TablePerson* person) = 0;
    virtual HRESULT Update(int16_t locate) = 0;
    virtual HRESULT SetTimerOut(int32_t timerout, int32_t timercount) = 0;
    virtual HRESULT StartChoice(int16_t loc) = 0;
    virtual HRESULT ShowButtons() = 0;
    virtual HRESULT HideButtons() = 0;
    virtual HRESULT StartGame(int16_t loc) = 0;
    virtual HRESULT HideStartButton() = 0;
    virtual HRESULT ClearAllSend() = 0;
    virtual HRESULT SetTrickNo(int16_t trickno) = 0;
    virtual HRESULT SetAdvUrl(const char* str) = 0;
    virtual HRESULT SetPokeSeparater(int16_t isseparater) = 0;
    virtual HRESULT HideStartSign() = 0;
    virtual HRESULT AddCardsToMyHandWithSort(int16_t count, const card* cards) = 0;
    // Four flags of the same type stand in a row after the cards, so a call with two of them
    // exchanged still compiles.
    virtual HRESULT SetRecvCards(int16_t loc, int16_t num, const card* cards, int16_t isauto, int16_t issend,
                                 int16_t isexchange, int16_t isshuaipai) = 0;
    virtual HRESULT StartOneTrick(int16_t loc) = 0;
    virtual HRESULT AddCardsToMyHandWithoutSort(int16_t count, const card* cards) = 0;
    virtual HRESULT DeleteAllFromMyHand() = 0;
    virtual HRESULT EnableSend(int16_t yes_no) = 0;
    virtual HRESULT DeleteAllFromSend(int16_t loc) = 0;
    virtual HRESULT StartDeal() = 0;
    virtual HRESULT SetPersonLocation(int16_t loc, int32_t icon, const TablePerson* per) = 0;
    virtual HRESULT Setup() = 0;
    virtual HRESULT SetBkColor(int32_t color) = 0;
    // Takes the same two handles as SetCardBitmap, face first and back second; both are HBITMAP,
    // so the compiler does not catch a swap.
    virtual HRESULT SetMyCardBitmap(HBITMAP cardbit, HBITMAP back) = 0;
    virtual HRESULT SetCardBitmap(HBITMAP card, HBITMAP back) = 0;
    virtual HRESULT SetUpPass(int16_t value) = 0;
    virtual HRESULT SetDlgTimeOut(int32_t time) = 0;
    virtual HRESULT SetDlgString(const char* str) = 0;
    virtual HRESULT StartOneHand() = 0;
    virtual HRESULT ResetTable() = 0;
    virtual HRESULT ShowControlButtons(int16_t isshow) = 0;
    virtual HRESULT SetTrump(int16_t trump, int16_t is_sortwithcolor) = 0;
    virtual HRESULT SetReviewStyle(int16_t is_review) = 0;
    virtual HRESULT SetLeftCards(int16_t loc, int16_t count, const card* cards) = 0;
    virtual HRESULT SetBkBitmap(HBITMAP bitmap) = 0;
    // The third way to add cards, with the parameters of the other two; the choice between them
    // lies in the method name alone.
    virtual HRESULT AddCardsToMyHandWithSort_InDeal(int16_t count, const card* cards) = 0;
    virtual HRESULT SetSubType(int16_t subtype) = 0;
    virtual HRESULT ResetSound(int16_t issound) = 0;

protected:
    ~ICommTable() = default;
};
