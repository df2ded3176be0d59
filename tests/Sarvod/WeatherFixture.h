#pragma once
// A weather widget in-process, on an application folder laid out from the shipped weather files
// whose data file points at the provider of the tests, which the wrapper script started on
// loopback (weather-server.sh).
#include "InterfaceTableStandIn.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "LayerElement.h"
#include "SarvodObject.h"

using InterfaceTableStandIn::NetworkDown;
using InterfaceTableStandIn::NetworkUp;

extern "C" LIXHANDLE CreateLix(HWND host, const CString* id);
extern "C" void DestroyLix(LIXHANDLE lix);

// One row of the list as the widget made it; `whole` is its tooltip when it has one (a message
// row cut to its text area), else its text.
struct ShownRow
{
    CString target, html, image, whole;
    int y;
    CLayerElement* element;
};

class WeatherFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A widget restored from an instance file with the given own lines; its first refresh is
    // taken back, so the test decides when it refreshes.
    CSarvodObject* NewWidget(const std::vector<CString>& ownLines);
    // The instance file of such a widget; returns its id.
    CString WriteInstance(const std::vector<CString>& ownLines);
    // A widget whose feed is that file of the provider, with the convert flag as given.
    CSarvodObject* NewWidgetOn(const CString& url, bool convert = true);
    void DestroyWidget();
    // Asks for a refresh and waits until its download has been handled.
    void Refresh(CSarvodObject* widget);
    // Fires the period timer and waits until its download has been handled.
    void PeriodicRefresh(CSarvodObject* widget);
    // Waits until the download has been handled and its rows made.
    void WaitUntilHandled(CSarvodObject* widget);
    // Waits until no worker runs in the process, and says whether that came.
    static bool WorkersEnded();
    // Chooses in the widget's settings dialog the one town a search finds, whose code names the
    // provider's forecast file, with a click on the convert box if asked; says whether it ran.
    bool ChooseForecastTown(CSarvodObject* widget, bool clickConvert);

    // The provider: an address of it, its folder's files, its log and its silent mode.
    CString Url(const char* path) const;
    CString RefusedUrl(const char* path) const;
    void WriteServerFile(const char* name, const CString& content);
    // Serves the fixture forecast under that name with another current temperature.
    void ServeForecast(const char* name, const char* temperature);
    void Hold(bool on);
    std::vector<CString> ServerLog();
    // Waits until the provider's log holds the line, and says whether it came.
    bool ServerLogged(const CString& line, DWORD milliseconds = 20000);

    void SetSkinKey(const char* key, const char* value);
    CString Trad(const char* key, int language = 0);
    // The line that names the address a failure came from, as the translation gives it.
    CString AddressLine(const CString& url);
    // The whole text of a message row: the message, and under it the address when there is one.
    CString MessageRowText(const char* key, const CString& url = CString(), int language = 0);
    CString InstancePath() const;
    std::vector<ShownRow> Rows(CSarvodObject* widget);
    // The temporary folder's files whose names match the pattern.
    std::vector<CString> TempFiles(const char* pattern);

    static CString Env(const char* name);

    CString m_app;
    HWND m_host = nullptr;
    LIXHANDLE m_lix = 0;
    CString m_server, m_serverDir, m_refused;
};
