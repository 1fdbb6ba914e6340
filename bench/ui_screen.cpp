// A full redraw of an 800 x 480 dialog with 40 controls of every plain kind
// (the goal: under 16 ms on one core), and messages posted to a window and
// dispatched, and sent to it from another thread.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "app/cdialog.h"
#include "app/controls.h"
#include "app/resource_files.h"
#include "display/headless_screen.h"

namespace {

// A full-screen template: five rows of eight controls, every kind in turn.
app::DialogTemplate FortyControls() {
    app::DialogTemplate dialog;
    dialog.size = CSize(534, 296);
    dialog.style = WS_POPUP | WS_VISIBLE;
    const app::ControlKind kinds[] = {app::ControlKind::kStatic, app::ControlKind::kButton, app::ControlKind::kEdit,
                                      app::ControlKind::kCheck,  app::ControlKind::kRadio,  app::ControlKind::kListBox,
                                      app::ControlKind::kSlider, app::ControlKind::kProgress};
    for (int i = 0; i < 40; ++i) {
        app::ControlTemplate control;
        control.kind = kinds[i % 8];
        control.id = 1000 + i;
        const int x = 6 + (i % 8) * 66;
        const int y = 6 + (i / 8) * 58;
        control.rect = CRect(x, y, x + 60, y + (control.kind == app::ControlKind::kListBox ? 50 : 14));
        control.text = CString(u"Control text");
        dialog.controls.push_back(control);
    }
    return dialog;
}

void BM_FullRedrawOfAFortyControlDialog(benchmark::State& state) {
    display::HeadlessScreen screen;
    CDialog dialog;
    dialog.CreateIndirect(FortyControls());
    for (int i = 0; i < 40; i += 8) {
        CListBox* list = static_cast<CListBox*>(dialog.GetDlgItem(1005 + i));
        for (const char16_t* item : {u"one", u"two", u"three"}) list->AddString(item);
    }
    screen.RunUntilIdle();
    for (auto _ : state) {
        dialog.Invalidate();
        screen.RunUntilIdle();
    }
    dialog.DestroyWindow();
}
BENCHMARK(BM_FullRedrawOfAFortyControlDialog)->Unit(benchmark::kMillisecond);

// A window that counts what it is given.
class Counter : public CWnd {
public:
    long count = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_USER) ++count;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void BM_PostAndDispatch(benchmark::State& state) {
    display::HeadlessScreen screen;
    Counter counter;
    counter.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    const int batch = int(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) counter.PostMessage(WM_USER);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }
    state.SetItemsProcessed(state.iterations() * batch);
    counter.DestroyWindow();
}
BENCHMARK(BM_PostAndDispatch)->Arg(1000);

void BM_SendFromAnotherThread(benchmark::State& state) {
    Counter counter;
    counter.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    // This thread owns the window; a helper thread sends to it.
    const int batch = int(state.range(0));
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::thread sender([&] {
            for (int i = 0; i < batch; ++i) SendMessage(counter, WM_USER, 0, 0);
            done = true;
            PostMessage(counter, WM_NULL, 0, 0);
        });
        MSG msg;
        while (!done && GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
        sender.join();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    counter.DestroyWindow();
}
BENCHMARK(BM_SendFromAnotherThread)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
