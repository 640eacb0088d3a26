/*
 * Keeps two parallel lists, so each addition or removal must touch both at the same index.
 */
#include "shell/skin/CMFCShowElement.h"

#include <algorithm>

void CMFCShowElement::AddWindow(HWND window, HWND notify)
{
    if (std::find(m_windows.begin(), m_windows.end(), window) != m_windows.end())
        return;
    m_windows.push_back(window);
    m_notifyWindows.push_back(notify);
}

void CMFCShowElement::RemoveWindow(HWND window)
{
    const auto it = std::find(m_windows.begin(), m_windows.end(), window);
    if (it == m_windows.end())
        return;
    // This goes first because its index comes from the iterator, which erasing from m_windows
    // invalidates.
    m_notifyWindows.erase(m_notifyWindows.begin() + (it - m_windows.begin()));
    m_windows.erase(it);
}
