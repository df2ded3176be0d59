#pragma once
// A widget kind for the framework's tests: its title on a label, one menu item of its own, and
// the kind's options chosen by the test before the widget is created.
#include "LixObject.h"

#include <string>
#include <vector>

class CLayerStatic;

const UINT IDM_GADGET_ITEM = 6001;

struct GadgetOptions
{
    int skinMenu = 1;
    int alarmSupported = 1;
    int gridItems = 0;  // scrolling items laid out in grid mode 1 (the height follows their number)
    int sizeToContent = 0;  // sized by a 250 x 150 content at the container's corner
};

class CGadgetWidget : public CLixObject
{
public:
    explicit CGadgetWidget(CWnd* parent);

    // The options every widget constructed from now on takes.
    static GadgetOptions& Options();

    int AlarmsFired() const { return m_alarmsFired; }
    // What each tick of a grip drag does, with the cursor the test chooses.
    using CLixObject::ResizeToCursor;

    // How many times the framework's skin values were read (counted at their first key).
    int SkinLoads() const { return m_skinLoads; }
    int GetSkinInt(const CString& key, int fallback) override
    {
        if (key == "InitialWidth") ++m_skinLoads;
        return CLixObject::GetSkinInt(key, fallback);
    }

    // The hooks in the order the framework called them.
    const std::vector<std::string>& Hooks() const { return m_hooks; }

    void OnCreateLayers() override;
    void OnApplySkin() override;
    void OnBuildMenu() override;
    void OnAlarm() override { ++m_alarmsFired; }
    void OnInitBegin() override { Called("OnInitBegin"); }
    void OnLoadMenuTexts() override { Called("OnLoadMenuTexts"); }
    void OnCreateToolTips() override { Called("OnCreateToolTips"); }
    void OnLoadToolTipTexts() override { Called("OnLoadToolTipTexts"); }
    void OnLoadSkin() override { Called("OnLoadSkin"); }
    void OnAppendMenu() override { Called("OnAppendMenu"); }
    void OnUpdateMenu() override { Called("OnUpdateMenu"); }
    void LoadLixLines(CStdioFile*) override { Called("LoadLixLines"); }
    void SaveLixLines(CStdioFile*) override { Called("SaveLixLines"); }
    void OnSkinSize(int*, int*) override { Called("OnSkinSize"); }
    void OnLayout(int*, int*) override { Called("OnLayout"); }
    void OnInitLix() override { Called("OnInitLix"); }

private:
    void Called(const char* hook) { m_hooks.push_back(hook); }

    std::vector<std::string> m_hooks;
    CLayerStatic* m_label = nullptr;
    int m_alarmsFired = 0;
    int m_skinLoads = 0;
};
