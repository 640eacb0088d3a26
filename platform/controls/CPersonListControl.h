#pragma once
// The person-list control: IPersonList over the person list's window, raising
// IPersonListEvents for the person a click, a right click, a double click or the arrow keys
// chose. The skin's numbers are kept; the look takes the background and title colours.

#include "platform/com/CComConnectionPoint.h"
#include "platform/com/CComObject.h"
#include "platform/controls/CPersonListWnd.h"
#include "platform/controls/IPersonList.h"
#include "platform/ui/IControlWindowImpl.h"

#include <map>

namespace platform {

class CPersonListControl : public CComObjectRoot,
                           public IDispatchImpl<IPersonList>,
                           public IControlWindowImpl,
                           public CComConnectionPointContainer {
public:
    using InterfaceMap = ComInterfaceMap<IPersonList, IDispatch, IControlWindow, IConnectionPointContainer>;

    CPersonListControl();

    HRESULT SetImageLists(CImageList* heads, CImageList* statuses) override;
    HRESULT AddPerson(const void* person) override;
    HRESULT SetBkColor(COLORREF colour) override;
    HRESULT SetSkin1281(int32_t value) override { return SetSkin(1281, value); }
    HRESULT SetSkin1282(int32_t value) override { return SetSkin(1282, value); }
    HRESULT SetSkin1283(int32_t value) override { return SetSkin(1283, value); }
    HRESULT SetSkin1285(int32_t value) override { return SetSkin(1285, value); }
    HRESULT SetSkin1286(int32_t value) override { return SetSkin(1286, value); }
    // The colour of the column titles.
    HRESULT SetSkin1287(int32_t value) override;
    HRESULT Refresh() override;
    HRESULT UpdatePerson(const void* person) override;
    HRESULT AddMenuCommand(CGameCommand* command) override;
    HRESULT SetMe(const void* person) override;
    HRESULT SetResourceModule(HMODULE module, int32_t reserved) override;
    HRESULT RemovePerson(const void* person) override;
    HRESULT AddColumn(const PersonListColumn* column) override;
    HRESULT ClearColumns() override;
    HRESULT ClearPersons() override;
    HRESULT SetBkBitmap(HBITMAP bitmap) override;
    HRESULT SetDoubleStyle(int32_t on, int32_t seatCount) override;
    HRESULT SetColumnStyle(int32_t style) override;

    CPersonListWnd& Window() { return m_wnd; }
    int32_t Skin(int32_t id) const;
    int32_t ColumnStyle() const { return m_nColumnStyle; }

private:
    HRESULT SetSkin(int32_t id, int32_t value);

    CPersonListWnd m_wnd;
    std::map<int32_t, int32_t> m_skin;
    HMODULE m_hResourceModule = nullptr;
    HBITMAP m_hBkBitmap = nullptr;
    int32_t m_bDoubleStyle = 0;
    int32_t m_nSeatCount = 0;
    int32_t m_nColumnStyle = 0;
};

} // namespace platform
