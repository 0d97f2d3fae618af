#include <windows.h>
#include <commctrl.h>

#include "harness_native.h"

#include <map>

namespace harness_native {

namespace {

std::map<UINT_PTR, std::function<void()>>& Timers()
{
    static auto* timers = new std::map<UINT_PTR, std::function<void()>>;
    return *timers;
}

void CALLBACK TimerProcedure(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    const auto found = Timers().find(id);
    if (found == Timers().end())
        return;
    const std::function<void()> fn = std::move(found->second);
    Timers().erase(found);
    fn();
}

LRESULT CALLBACK BarProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data)
{
    if (message != PBM_SETPOS && message != PBM_DELTAPOS && message != PBM_STEPIT)
        return DefSubclassProc(hwnd, message, wParam, lParam);
    const LRESULT before = DefSubclassProc(hwnd, PBM_GETPOS, 0, 0);
    const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    const LRESULT after = DefSubclassProc(hwnd, PBM_GETPOS, 0, 0);
    if (after != before)
        (*reinterpret_cast<std::function<void(int)>*>(data))(static_cast<int>(after));
    return result;
}

} // namespace

unsigned StartTimer(unsigned milliseconds, std::function<void()> fn)
{
    const UINT_PTR id = SetTimer(nullptr, 0, milliseconds, TimerProcedure);
    Timers()[id] = std::move(fn);
    return static_cast<unsigned>(id);
}

void CancelTimer(unsigned id)
{
    KillTimer(nullptr, id);
    Timers().erase(id);
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    Sleep(2);
}

void WatchBarPositions(native::Window bar, std::function<void(int)> seen)
{
    // Kept for the bar's lifetime, which the test's dialog bounds.
    auto* callback = new std::function<void(int)>(std::move(seen));
    SetWindowSubclass(reinterpret_cast<HWND>(bar), BarProcedure, 1,
                      reinterpret_cast<DWORD_PTR>(callback));
}

} // namespace harness_native
