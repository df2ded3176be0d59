#pragma once
// The clock widget: hour, minute and second hands as turned skin images over the skinned
// background, and the time on its tab.
#include "ClockAngles.h"
#include "LixObject.h"
#include "LixMessages.h"

class CLayerStatic;

const UINT IDM_CLOCK_SHOWSECOND = 6001;

class CPellarnObject : public CLixObject
{
public:
    explicit CPellarnObject(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnCreateLayers() override;
    void OnLoadSkin() override;
    void OnApplySkin() override;
    void OnBuildMenu() override;
    void OnUpdateMenu() override;
    void LoadLixLines(CStdioFile* file) override;
    void SaveLixLines(CStdioFile* file) override;
    void OnInitLix() override;

    BOOL IsShowingSeconds() const { return m_showSecond; }
    CLayerStatic* GetHand(int hand) const { return m_hands[hand].layer; }

    enum Hand { kHour, kMinute, kSecond, kHandCount };

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnShowSecond();
    DECLARE_MESSAGE_MAP()

private:
    struct HandSkin
    {
        CLayerStatic* layer = nullptr;
        int angle = 0;
        int x = 0, y = 0, width = 0, height = 0;
        CString image;
    };

    void Tick();
    ClockAngles Now() const;
    // Sets a hand's angle when it changed; TRUE when it did.
    BOOL TurnHand(Hand hand, int angle);
    void InvalidateHand(Hand hand);

    BOOL m_showSecond = TRUE;
    HandSkin m_hands[kHandCount];
};
