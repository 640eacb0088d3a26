/*
 * Passes IPersonList calls on to the list window and turns the window's choice callback into
 * connection point events. Calls that need a record, column or command reject null with E_POINTER
 * before the window sees it. Skin numbers go into a map by id, and 1287 also reaches the window as
 * a colour.
 */
#include "platform/controls/CPersonListControl.h"

namespace platform {

CPersonListControl::CPersonListControl()
    : IControlWindowImpl(m_wnd, kPersonListName), CComConnectionPointContainer({IPersonListEvents::iid})
{
    m_wnd.SetEvents([this](DISPID id, const void* person) {
        // A sink may release the last reference to the control meanwhile.
        CComPtr<IPersonList> self(this);
        ConnectionPoint(IPersonListEvents::iid).Fire(id, {VariantOf(person)});
    });
}

HRESULT CPersonListControl::SetImageLists(CImageList* heads, CImageList* statuses)
{
    m_wnd.SetImageLists(heads, statuses);
    return S_OK;
}

HRESULT CPersonListControl::AddPerson(const void* person)
{
    if (!person)
        return E_POINTER;
    // The rows read the record in place, so the caller has to keep it valid until it is removed or
    // the list is cleared.
    m_wnd.AddPerson(person);
    return S_OK;
}

HRESULT CPersonListControl::RemovePerson(const void* person)
{
    if (!person)
        return E_POINTER;
    m_wnd.RemovePerson(person);
    return S_OK;
}

HRESULT CPersonListControl::UpdatePerson(const void* /*person*/)
{
    // The rows read the records in place: a changed person shows at the next paint.
    m_wnd.Invalidate();
    return S_OK;
}

HRESULT CPersonListControl::Refresh()
{
    m_wnd.Invalidate();
    return S_OK;
}

HRESULT CPersonListControl::SetBkColor(COLORREF colour)
{
    // Keeps the three colour bytes and drops the top one: 0x01123456 becomes 0x123456.
    m_wnd.SetBkColor(colour & 0xFFFFFF);
    return S_OK;
}

HRESULT CPersonListControl::SetSkin1287(int32_t value)
{
    // The window gets the masked colour, but the map keeps the full value, so Skin(1287) returns
    // what was passed in.
    m_wnd.SetTitleColour(COLORREF(value) & 0xFFFFFF);
    return SetSkin(1287, value);
}

HRESULT CPersonListControl::SetSkin(int32_t id, int32_t value)
{
    m_skin[id] = value;
    return S_OK;
}

int32_t CPersonListControl::Skin(int32_t id) const
{
    const auto found = m_skin.find(id);
    // An id that was never set reads as 0, the same as one set to 0.
    return found == m_skin.end() ? 0 : found->second;
}

HRESULT CPersonListControl::AddMenuCommand(CGameCommand* command)
{
    if (!command)
        return E_POINTER;
    m_wnd.AddCommand(*command);
    return S_OK;
}

HRESULT CPersonListControl::SetMe(const void* person)
{
    // Null is passed on here, unlike in AddPerson.
    m_wnd.SetMe(person);
    return S_OK;
}

HRESULT CPersonListControl::SetResourceModule(HMODULE module, int32_t)
{
    m_hResourceModule = module;
    return S_OK;
}

HRESULT CPersonListControl::AddColumn(const PersonListColumn* column)
{
    if (!column)
        return E_POINTER;
    m_wnd.AddColumn(*column);
    return S_OK;
}

HRESULT CPersonListControl::ClearColumns()
{
    m_wnd.ClearColumns();
    return S_OK;
}

HRESULT CPersonListControl::ClearPersons()
{
    m_wnd.ClearPersons();
    return S_OK;
}

HRESULT CPersonListControl::SetBkBitmap(HBITMAP bitmap)
{
    // Only the handle is kept and this class never deletes it, so the bitmap stays the caller's to
    // free.
    m_hBkBitmap = bitmap;
    return S_OK;
}

HRESULT CPersonListControl::SetDoubleStyle(int32_t on, int32_t seatCount)
{
    m_bDoubleStyle = on;
    m_nSeatCount = seatCount;
    return S_OK;
}

HRESULT CPersonListControl::SetColumnStyle(int32_t style)
{
    m_nColumnStyle = style;
    return S_OK;
}

} // namespace platform
