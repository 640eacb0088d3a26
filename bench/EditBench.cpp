// A multi-line edit holding 30 KB of Chinese text (lines of 40 characters), with the caret
// at its end: one Backspace (and the character typed back, so the text keeps its size) and
// one repaint of the edit, as the user feels them in a long chat or notice text.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/sys/Text.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/WindowManager.h"
#include "platform/ui/headless/HeadlessBackend.h"

using namespace platform;

namespace {

constexpr size_t kTextBytes = 30000;

struct LongEdit {
    LongEdit()
    {
        setenv("QORB_UI", "headless", 0);
        form.Create("form", WS_POPUP | WS_VISIBLE, {0, 0, 640, 480}, nullptr);
        edit.Create({}, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, {10, 10, 630, 470}, &form, 100);
        std::string line;
        for (int i = 0; i < 40; ++i)
            line += gbk(u8"牌");
        std::string text;
        while (text.size() + line.size() + 2 <= kTextBytes)
            text += line + "\r\n";
        text.resize(text.size() - 2);
        edit.SetWindowText(text);
        edit.SetFocus();
        edit.SetSel(-1, -1);
        headless::Pump();
        WindowManager::Get().PaintAll();
    }
    CWnd form;
    CEdit edit;
};

LongEdit& Edit()
{
    static LongEdit edit;
    return edit;
}

void BM_EditBackspaceAtEnd(benchmark::State& state)
{
    LongEdit& long_edit = Edit();
    const std::string last = gbk(u8"牌");
    for (auto _ : state) {
        headless::Char(VK_BACK);
        headless::Char(static_cast<unsigned char>(last[0]));
        headless::Char(static_cast<unsigned char>(last[1]));
        headless::Pump();
    }
    benchmark::DoNotOptimize(long_edit.edit.GetWindowText().size());
}
BENCHMARK(BM_EditBackspaceAtEnd)->Unit(benchmark::kMillisecond);

void BM_EditRepaint(benchmark::State& state)
{
    LongEdit& long_edit = Edit();
    for (auto _ : state) {
        long_edit.edit.Invalidate();
        WindowManager::Get().PaintAll();
    }
}
BENCHMARK(BM_EditRepaint)->Unit(benchmark::kMillisecond);

} // namespace
