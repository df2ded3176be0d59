// A widget kind that exists only for tests: one label layer and one instance-file line of its
// own. Built twice: "Demo" (time-stamped ids) and "DemoMono" (mono-process, counter ids).
#include "CStdioFile.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "LixApp.h"
#include "LixObject.h"

class CDemoObject : public CLixObject
{
public:
    explicit CDemoObject(CWnd* parent) : CLixObject(parent)
    {
        SetAlarmSupported(1);
        SetResizable(1);
        SetSkinMenu(1);
        if (DEMO_MONO) SetIdCounter(2);
    }

    void OnCreateLayers() override { m_label = new CLayerStatic(GetSurface(), 10, 30, 100, 30); }

    void OnApplySkin() override
    {
        m_label->SetText(m_note, "Tahoma", 14, 0, 1, 1, 0, 255, 40, 40, 40);
        m_label->GetElement()->Invalidate();
    }

    void SaveLixLines(CStdioFile* file) override { file->WriteString(m_note + "\n"); }

    void LoadLixLines(CStdioFile* file) override
    {
        CString line;
        if (file->ReadString(line)) m_note = line;
    }

private:
    CLayerStatic* m_label = nullptr;
    CString m_note = "demo note";
};

const LixLibraryIdentity& CLixApp::Identity()
{
    static const LixLibraryIdentity identity = { DEMO_NAME, "Démo", "Demo", DEMO_NUMBER, DEMO_NAME ".png", DEMO_MONO };
    return identity;
}

CLixObject* CLixApp::CreateLixObject(CWnd* host) { return new CDemoObject(host); }

// Test access: the picture the surface last composed, top row first.
extern "C" __declspec(dllexport) int DemoPicture(LIXHANDLE lix, DWORD* out, int maxPixels, int* width, int* height)
{
    const CLayerBuffer& buffer = CLixObject::FromHandle(lix)->GetSurface()->GetBuffer();
    *width = buffer.GetWidth();
    *height = buffer.GetHeight();
    if (!buffer.IsReady() || *width * *height > maxPixels) return 0;
    buffer.CopyTopDown(out);
    return 1;
}

// Test access: whether the show that ends the widget's creation still plays its steps.
extern "C" __declspec(dllexport) int DemoShowing(LIXHANDLE lix)
{
    return CLixObject::FromHandle(lix)->GetSurface()->IsShowing();
}

extern "C" __declspec(dllexport) HWND DemoWindow(LIXHANDLE lix) { return CLixObject::FromHandle(lix)->GetSafeHwnd(); }
