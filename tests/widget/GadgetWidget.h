#pragma once
// A widget kind for the framework's tests: its title on a label, one menu item of its own, and
// the kind's options chosen by the test before the widget is created.
#include "LixObject.h"

class CLayerStatic;

const UINT IDM_GADGET_ITEM = 6001;

struct GadgetOptions
{
    int skinMenu = 1;
    int alarmSupported = 1;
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

    void OnCreateLayers() override;
    void OnApplySkin() override;
    void OnBuildMenu() override;
    void OnAlarm() override { ++m_alarmsFired; }

private:
    CLayerStatic* m_label = nullptr;
    int m_alarmsFired = 0;
};
