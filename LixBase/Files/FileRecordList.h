#pragma once
// CFileRecordList: the records of one tree listing, in listing order. The list does not own
// its records: whoever fills it calls FreeFileRecords before reusing or dropping it.
#include "CObList.h"
#include "FileRecord.h"

class CFileRecordList : public CObList
{
public:
    explicit CFileRecordList(INT_PTR blockSize = 10) : CObList(blockSize) {}

    CFileRecord* GetNextRecord(POSITION& position) const
    {
        return static_cast<CFileRecord*>(GetNext(position));
    }
};
