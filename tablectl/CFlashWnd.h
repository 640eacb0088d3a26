#pragma once
// The window of a magic action: the movie control hosted windowless in a borderless popup
// over the table, shown with per-pixel transparency so that only the movie's drawn parts
// cover the table.

#include "common/CActionItem.h"
#include "platform/controls/IShockwaveFlash.h"
#include "tablectl/COleContainerWnd.h"

#include <cstdint>
#include <memory>

class CFlashWnd : public COleContainerWnd<IShockwaveFlash> {
public:
    // How long a magic action stays on the table before its owner hides the window.
    static constexpr UINT kHideAfterMs = 8000;

    // The window's size for the item: 200 x 200 for "哈哈笑", else the item's show size,
    // kept within the screen (the size comes from the magic-action catalogue).
    static SIZE ShowSize(const CActionItem& item);
    // A new window over the table window, layered, for the movie control; its window is
    // missing when the control could not be made (a message box says so).
    static std::unique_ptr<CFlashWnd> MakeOver(CWnd& table);
    // Plays the item in `flash` (made over the table on first use) on the rectangle of the
    // table's client area, and restarts the table's `hideTimer`.
    static void PlayOver(std::unique_ptr<CFlashWnd>& flash, CWnd& table, UINT hideTimer, const RECT& rect,
                         const CActionItem& item, const char* tip);
    // Plays the item's movie: a new path loads it, the path already loaded restarts it. The
    // tip, when there is one, goes to the movie's "tipword.text". Nothing without a control.
    virtual void ShowContent(const CActionItem* item, const char* tip);
    bool OnAfterCreate() override;
    virtual bool OnAfterShowingContent();
    virtual bool OnAfterShowingContent_WithoutLoad();

    int32_t FlashVersion() const { return m_nFlashVersion; }

private:
    void PlayMovie(const std::string& path);

    int32_t m_nFlashVersion = 0;
};
