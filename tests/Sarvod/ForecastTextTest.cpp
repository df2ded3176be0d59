// The texts made from values that come from the network.
#include <gtest/gtest.h>
#include "ForecastText.h"

TEST(ForecastText, TemperaturesAsTheRowsShowThem)
{
    struct Case { const char* value; bool convert; const char* shown; } cases[] = {
        { "50", true, "10°C" }, { "33", true, "0°C" }, { "31", true, "0°C" }, { "0", true, "-17°C" },
        { "-40", true, "-40°C" }, { "N/A", true, "N/A" }, { "", true, "" }, { "12.5", true, "12.5" },
        { "99999999999", true, "99999999999" }, { "50", false, "50°F" }, { "N/A", false, "N/A" },
        { "<b>", false, "&lt;b&gt;" },
    };
    for (const Case& c : cases) EXPECT_STREQ(c.shown, ForecastText::Temperature(c.value, c.convert)) << c.value;
}

TEST(ForecastText, MarkupAndCodesFromTheNetworkStayInert)
{
    EXPECT_STREQ("a &amp; &lt;img src=x&gt;", ForecastText::EscapeMarkup("a & <img src=x>"));
    const char* safe[] = { "28", "FRXX0076", "na", "a_b-c" };
    const char* unsafe[] = { "", "../x", "a b", "c:\\x", "a.png", "%41" };
    for (const char* code : safe) EXPECT_TRUE(ForecastText::IsSafeCode(code)) << code;
    for (const char* code : unsafe) EXPECT_FALSE(ForecastText::IsSafeCode(code)) << code;
}
