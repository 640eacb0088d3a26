#pragma once
// A skin element: skin resources that several windows share, with the windows that use
// them and, at the same index, the window each one wants told about a change.

#include "platform/ui/CWnd.h"

#include <vector>

class CMFCShowElement {
public:
    virtual ~CMFCShowElement() = default;

    // Deletes the element's pictures and frees its libraries.
    virtual void FreeResources() {}

    // A window already registered keeps its one entry.
    void AddWindow(HWND window, HWND notify);
    // A window that is not registered changes nothing.
    void RemoveWindow(HWND window);

    const std::vector<HWND>& Windows() const { return m_windows; }
    const std::vector<HWND>& NotifyWindows() const { return m_notifyWindows; }

private:
    std::vector<HWND> m_windows;
    std::vector<HWND> m_notifyWindows;
};
