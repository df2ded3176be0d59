// What one refresh of a processor meter costs, part by part: the expansion of its texts, the
// refresh over served performance data (expansion, a new text and level on its layer) without
// and with the drawing of its own picture or the whole drawing and push that follow; the same
// drawn refresh of a network meter; then the refresh over the registry's data (the query) of
// both. Run by
// bench.py on the benchmark's virtual display, with the application folder that holds the
// meter's skin and the wineserver's process id. Figures are per refresh: wall time, this
// process's CPU time and the wineserver's, both counted in 10 ms ticks.
#include "BenchCpu.h"
#include "DunaviObject.h"
#include "LayerImage.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "LixApp.h"
#include "MeterSystem.h"
#include "MeterSystemFake.h"

#include <stdio.h>
#include <functional>

extern "C" LIXHANDLE CreateLix(HWND host, const CString* id);
extern "C" void DestroyLix(LIXHANDLE lix);

namespace {

const int kRefreshes = 300;
const UINT kFirstInterfacePreset = IDM_METER_PRESET_FIRST + 17;  // "LAN1": the first interface's load
const LONGLONG kSecond = 10000000;

void Measure(const char* what, const std::function<void(int)>& refresh)
{
    MeasureCalls(what, "refreshes", kRefreshes, refresh);
}

// The processor data of the k-th served refresh: a second later, the load 30 % or 31 % in turn,
// so that the text and the level change at every refresh as they do on a busy machine.
void ServeLoad(int k)
{
    static LONGLONG s_time = 0, s_idle = 0;
    s_time += kSecond;
    s_idle += kSecond * (k % 2 ? 69 : 70) / 100;
    MeterFake::ServePerfData("238 6", MeterFake::ProcessorBlock(s_time, s_idle));
}

// The interface data of the k-th served refresh: a few kilobytes more received at each.
void ServeTraffic(int k)
{
    static DWORD s_received = 0;
    s_received += 4000 + 100 * (k % 7);
    MeterFake::ServePerfData("510", MeterFake::Block(k, { MeterFake::InterfaceObject({ { L"eth0", 100000000, s_received } }) }));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        printf("usage: MeterRefreshBench <application folder> <wineserver process id>\n");
        return 2;
    }
    // The host has the printer library loaded (the common dialogs bring it); without it the
    // registry's walk of the providers would load it at every query.
    LoadLibraryA("winspool.drv");
    LixApp().m_appFolder = argv[1];
    SetServerProcess(argv[2]);
    HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    CString id;
    LIXHANDLE lix = CreateLix(host, &id);
    auto* meter = static_cast<CDunaviObject*>(CLixObject::FromHandle(lix));
    if (!meter || !meter->GetSurface()) {
        printf("bench: no meter (is %s the application folder?)\n", argv[1]);
        return 1;
    }
    CLayerSurface* surface = meter->GetSurface();
    PumpMeasuringAnswers([surface] { return !surface->IsShowing(); }, 30000);
    meter->SendMessage(WM_COMMAND, IDM_METER_PRESET_FIRST, 0);  // the processor meter
    auto refresh = [meter] { meter->SendMessage(WM_TIMER, IDT_METER_REFRESH, 0); };

    MeterFake::Install();
    Measure("the expansion of the processor meter's title and gauge (served data)", [meter](int k) {
        ServeLoad(k);
        CString title = meter->GetTitle(), gauge = meter->GetGauge();
        meter->ExpandMeterText(gauge);
        meter->ExpandMeterText(title);
    });
    Measure("one refresh over served data, not drawn", [&](int k) {
        ServeLoad(k);
        refresh();
    });
    Measure("one refresh over served data, the meter's own picture drawn", [&](int k) {
        ServeLoad(k);
        refresh();
        meter->GetMeterLayer()->GetPicture()->Render();
    });
    Measure("one refresh over served data, drawn and pushed", [&](int k) {
        ServeLoad(k);
        refresh();
        surface->Refresh();
    });
    meter->SendMessage(WM_COMMAND, kFirstInterfacePreset, 0);
    Measure("one refresh of the network meter over served data, drawn and pushed", [&](int k) {
        ServeTraffic(k);
        refresh();
        surface->Refresh();
    });
    MeterFake::Uninstall();
    // Over the registry's data the text changes only when the figure does: the query alone.
    Measure("one refresh of the network meter over the registry's data, not drawn", [&](int) { refresh(); });
    meter->SendMessage(WM_COMMAND, IDM_METER_PRESET_FIRST, 0);
    Measure("one refresh over the registry's data, not drawn", [&](int) { refresh(); });
    DestroyLix(lix);
    DestroyWindow(host);
    return 0;
}
