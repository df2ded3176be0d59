#pragma once
// Folder and file names under the application folder, from which every path is built.
namespace LixFolders {

const char* const kLix = "\\Lix\\";          // instance files <id>.<Name>
const char* const kPlugLix = "\\PlugLix\\";  // one folder per library
const char* const kTemp = "\\Temp\\";        // staged instance files
const char* const kTrash = "\\Trash\\";      // instance files of deleted widgets
const char* const kData = "\\Data\\";
const char* const kSkin = "\\Skin\\";
const char* const kTrad = "\\Trad\\";
const char* const kIniFile = "Kavri.ini";

} // namespace LixFolders
