#pragma once
// The movie control's windowed form: a child window that shows the movie over its client
// area. In transparent mode the movie's empty parts let the parent's pixels show and pass
// the mouse to the window below.

#include "platform/ui/CWnd.h"

namespace platform {

class CMovieControl;

class CMovieWnd : public CWnd {
public:
    explicit CMovieWnd(const CMovieControl& control) : m_control(control) {}

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;
    LRESULT OnNcHitTest(POINT screen) override;

private:
    const CMovieControl& m_control;
};

} // namespace platform
