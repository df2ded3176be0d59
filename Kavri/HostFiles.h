#pragma once
// Names of the host's own files under the application folder.
namespace HostFiles {

const char* const kTradFile = "\\Kavri.Trad";
const char* const kIniFile = "\\Kavri.ini";
const char* const kVersion = "1.1.b";

} // namespace HostFiles
