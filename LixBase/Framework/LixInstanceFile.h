#pragma once
// One widget's instance file, <App>\Lix\<id>.<Name>: the base64 copy of a text whose first ten
// lines are the framework's header and whose further lines belong to the widget kind.
// The widget writes and reads it; the host checks the same header before restoring a widget.
#include "CString.h"

class CStdioFile;

// The widget state kept in the header. Loading only overwrites what the file holds.
struct LixInstanceState
{
    BOOL topMost = TRUE;
    BOOL locked = FALSE;
    BOOL hidden = FALSE;
    BOOL alarmOn = FALSE;
    BOOL tabMode = FALSE;
    CString alarmTime = "00000000000000";
    CString skin = "Default";
    int x = 0, y = 0, width = 100, height = 100;
    CString title;
};

// What the widget kind adds after the header, and where skins live.
class CLixInstanceLines
{
public:
    virtual ~CLixInstanceLines() = default;
    virtual void WriteOwnLines(CStdioFile* file) = 0;
    virtual void ReadOwnLines(CStdioFile* file) = 0;
    virtual BOOL SkinExists(const CString& skin) = 0;
};

class CLixInstanceFile
{
public:
    enum LoadResult
    {
        kLoaded,         // every line read
        kInvalid,        // missing, undecodable or mismatching: the widget trashes itself
        kStagingFailed,  // the temporary folder could not be used; the file itself may be fine
        kUnreadable,     // the host's check only: the file is there but cannot be read; kept
    };

    CLixInstanceFile(const CString& appFolder, const CString& id, const CString& libraryName);

    CString InstancePath() const;
    CString StagingPath() const;
    CString TrashPath() const;
    BOOL Exists() const;

    // Writes the whole new content beside the old file first, then replaces it in one move:
    // on any failure the previous file stays as it was and FALSE is returned.
    BOOL Save(const LixInstanceState& state, CLixInstanceLines& lines) const;

    // Reads the header, and the widget kind's lines unless headerOnly. Values read before a
    // failure stay in state.
    // A widget that reads its header and then the whole file in one start decodes it once: given
    // decodedKept, a header read that succeeds keeps its decoded copy and sets *decodedKept, and
    // the next read with *decodedKept set reads that copy (and drops it) instead of the file, or
    // the file again when the copy is gone; *decodedKept is clear afterwards.
    LoadResult Load(LixInstanceState& state, CLixInstanceLines& lines, BOOL headerOnly,
                    BOOL* decodedKept = nullptr) const;

    // Moves the file into the trash, replacing an older one of the same name.
    BOOL MoveToTrash() const;

    // The host's check before a restore: lines 1 to 3 match, line 4 has 19 characters and
    // lines 5 to 10 exist (kLoaded). A file that fails is moved to the trash (kInvalid); a file
    // that cannot be checked, because the temporary folder is unusable (kStagingFailed) or the
    // file cannot be read (kUnreadable), is left untouched.
    LoadResult Validate() const;

    // Id in counter mode: the counter, left-padded with zeros to 14 characters.
    static CString CounterId(int counter);
    // A time as the 14 digits %Y%m%d%H%M%S: ids in time mode (UTC) and alarm times (local).
    static CString TimeStamp(const SYSTEMTIME& time);
    // The time such a stamp stands for; FALSE when it is no real date and time of day.
    static BOOL ParseTimeStamp(const CString& stamp, SYSTEMTIME* time);
    // Whole seconds since 1601, for differences between two times; and a time moved by seconds.
    static LONGLONG SecondsOf(const SYSTEMTIME& time);
    static SYSTEMTIME AddSeconds(const SYSTEMTIME& time, int seconds);
    // The stored alarm time of a widget without an alarm.
    static const char kNoAlarm[];

    // The last step of a save, the move over the old file; tests replace it to fail it.
    typedef BOOL (*ReplaceFileFn)(const char* from, const char* to);
    static ReplaceFileFn SetReplaceFile(ReplaceFileFn replace);  // NULL restores the real move

private:
    static ReplaceFileFn s_replaceFile;
    BOOL DecodeToStaging() const;
    CString Folder(const char* name) const;

    CString m_appFolder;
    CString m_id;
    CString m_libraryName;
};
