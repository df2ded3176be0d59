#pragma once
// Reads a downloaded forecast feed into a Forecast, on the download's worker.
#include "DownloadReader.h"
#include "Forecast.h"

class CForecastReader : public CDownloadReader
{
public:
    enum Outcome { kNotRead, kNoDocumentObject, kNotXml, kRead };

    void Read(const CString& file) override;

    Outcome GetOutcome() const { return m_outcome; }
    const Forecast& GetForecast() const { return m_forecast; }

private:
    Outcome m_outcome = kNotRead;
    Forecast m_forecast;
};
