#pragma once
// The look that the client's dialogs share: no caption or frame, a background picture from
// the skin's image folder drawn over the whole client area, dragged by any point of it, and
// for some dialogs a close box in the top-right corner.

#include "platform/gfx/Image.h"
#include "platform/ui/CDialog.h"
#include "shell/widgets/CPage_Buttons.h"

#include <memory>
#include <string>
#include <string_view>

enum class CloseBox { None, Shown };

class CSkinDialog : public CDialog {
public:
    // The 30 x 30 close box, 10 pixels from the top and the right of the client area.
    static RECT CloseBoxRect(const RECT& client);

    // `pictureName` is the background's file name inside the image folder.
    CSkinDialog(CWnd* parent, SIZE size, std::vector<Item> items, std::string pictureName, CloseBox closeBox = CloseBox::None);

    void SetImageDir(std::string_view folder) { m_strImageDir = folder; }
    const std::string& GetImageDir() const { return m_strImageDir; }
    // "<image folder>\<name>".
    std::string ImagePath(std::string_view name) const;

protected:
    // The background picture's size; the template's when the picture is missing or empty.
    SIZE BackgroundSize();
    // A press inside the close box; the press still drags.
    virtual void OnCloseBox() {}
    // The dialog's previous and next buttons: a visible child strip of two cells from the
    // image folder, with their tips, that sends its page messages to this dialog.
    void CreatePageButtons(CPage_Buttons& buttons, UINT id, const RECT& rect, std::string_view baseName,
                           std::string_view cellsName, std::u8string_view prevTip, std::u8string_view nextTip);

    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, POINT point) override;

private:
    const Gdiplus::Image& Background();

    std::string m_strImageDir;
    std::string m_strPictureName;
    CloseBox m_closeBox = CloseBox::None;
    SIZE m_templateSize;
    std::unique_ptr<Gdiplus::Image> m_pBackground;
};
