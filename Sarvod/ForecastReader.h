#pragma once
// Reads a downloaded forecast feed into a Forecast, on the download job's worker.
#include "CString.h"
#include "Forecast.h"

class CForecastReader
{
public:
    enum Outcome { kNotRead, kNoDocumentObject, kNotXml, kRead };

    void Read(const CString& file);

    Outcome GetOutcome() const { return m_outcome; }
    const Forecast& GetForecast() const { return m_forecast; }

private:
    Outcome m_outcome = kNotRead;
    Forecast m_forecast;
};
