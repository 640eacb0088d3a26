/*
 * Paints a dialog from picture files and lets the user drag it by its body. The image folder is
 * set after construction, so the background is looked up late: the first erase or size query loads
 * it, and a folder set afterwards no longer changes it. A left press is tested against the close
 * box first and then becomes a caption drag in either case.
 */
#include "shell/dialogs/CSkinDialog.h"

#include "platform/gfx/Graphics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"

RECT CSkinDialog::CloseBoxRect(const RECT& client)
{
    // A client area 300 wide with its corner at 0,0 gives a box from x 260 to 290 and from y 10 to
    // 40.
    return {client.right - 40, client.top + 10, client.right - 10, client.top + 40};
}

CSkinDialog::CSkinDialog(CWnd* parent, SIZE size, std::vector<Item> items, std::string pictureName, CloseBox closeBox)
    : CDialog(parent, size, {}, std::move(items)), m_strPictureName(std::move(pictureName)), m_closeBox(closeBox),
      m_templateSize(size)
{
}

std::string CSkinDialog::ImagePath(std::string_view name) const
{
    return platform::JoinPath(m_strImageDir, name);
}

const Gdiplus::Image& CSkinDialog::Background()
{
    // Loaded once, on first use, from the folder the dialog has by then.
    if (!m_pBackground)
        m_pBackground = Gdiplus::Image::FromFile(ImagePath(m_strPictureName));
    return *m_pBackground;
}

SIZE CSkinDialog::BackgroundSize()
{
    const Gdiplus::Image& picture = Background();
    if (picture.GetWidth() <= 0 || picture.GetHeight() <= 0)
        return m_templateSize;
    return {picture.GetWidth(), picture.GetHeight()};
}

BOOL CSkinDialog::OnEraseBkgnd(CDC* dc)
{
    RECT client;
    GetClientRect(&client);
    Gdiplus::Graphics(*dc).DrawImage(&Background(), 0, 0, client.Width(), client.Height());
    // TRUE tells Windows that the background is done, so no brush is filled over the picture.
    return TRUE;
}

void CSkinDialog::OnLButtonDown(UINT flags, POINT point)
{
    RECT client;
    GetClientRect(&client);
    if (m_closeBox == CloseBox::Shown && CloseBoxRect(client).Contains(point))
        OnCloseBox();
    CDialog::OnLButtonDown(flags, point);
    // The press is passed on as one on a caption, which starts the system's move loop. It is
    // posted, so this handler returns before the loop begins.
    PostMessage(WM_NCLBUTTONDOWN, WPARAM(HTCAPTION), MAKELPARAM(point.x, point.y));
}

void CSkinDialog::CreatePageButtons(CPage_Buttons& buttons, UINT id, const RECT& rect, std::string_view baseName,
                                    std::string_view cellsName, std::u8string_view prevTip, std::u8string_view nextTip)
{
    buttons.Create({}, WS_CHILD | WS_VISIBLE, rect, this, id);
    buttons.LoadImages(ImagePath(baseName), ImagePath(cellsName), 2, 1);
    buttons.AddTip(platform::gbk(prevTip));
    buttons.AddTip(platform::gbk(nextTip));
    buttons.SetOwner(this);
    buttons.EnableWindow(TRUE);
    buttons.ShowWindow(SW_SHOW);
    buttons.CreateTips();
}
