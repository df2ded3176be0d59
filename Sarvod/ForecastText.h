#pragma once
// The texts of the forecast rows, made from values that come from the network: temperatures, and
// the guards that keep those values from acting as mark-up or as file names.
#include "CString.h"

namespace ForecastText {

// A temperature value in degrees Fahrenheit as a row shows it: in Celsius with "°C" when
// converting, else as it stands with "°F". A value that is no decimal integer ("N/A") shows as
// it stands, without a unit; an empty value gives an empty text.
CString Temperature(const CString& fahrenheit, bool convert);

// Texts from the network longer than this are no real names, codes or values: a town or a row
// holding one is left out, before it reaches a control.
const int kLongestText = 256;
bool IsWithinBound(const CString& text);

// The text with "<", ">" and "&" written as entities, so that it shows as it stands in mark-up.
CString EscapeMarkup(const CString& text);

// A code from the provider that may name a file or end an address: letters, digits, "_" and "-"
// only, and not empty.
bool IsSafeCode(const CString& code);

} // namespace ForecastText
