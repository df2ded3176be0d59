#pragma once
// A forecast as the feed gives it, read on the download's worker: the current conditions and the
// days after today, each value as the feed spells it. Every value is within the length bound of
// the texts from the network (ForecastText); a node holding a longer one is left out.
#include <vector>
#include "CString.h"

struct ForecastToday
{
    CString temperature, place, icon;
    bool operator==(const ForecastToday& other) const
    {
        return temperature == other.temperature && place == other.place && icon == other.icon;
    }
};

struct ForecastDay
{
    CString weekday, high, icon;
    bool operator==(const ForecastDay& other) const
    {
        return weekday == other.weekday && high == other.high && icon == other.icon;
    }
};

struct Forecast
{
    bool hasToday = false;
    ForecastToday today;
    std::vector<ForecastDay> days;
    bool operator==(const Forecast& other) const
    {
        return hasToday == other.hasToday && (!hasToday || today == other.today) && days == other.days;
    }
};
