#pragma once
// The bar shown while a splitter is dragged: filled with the frame's separator pattern, or
// pure red when there is none.

#include "platform/gfx/GdiObjects.h"
#include "platform/ui/CWnd.h"

class CSplitter_Wnd : public CWnd {
public:
    // The brush stays the frame's.
    void SetBrush(HBRUSH* phBrush) { m_phBrush = phBrush; }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    HBRUSH* m_phBrush = nullptr;
};
