#pragma once
// Answers the framework's message boxes in tests and remembers what they said.
#include "CWinApp.h"
#include "CString.h"

#include <vector>

class MessageBoxRecorder
{
public:
    explicit MessageBoxRecorder(int answer = IDOK);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    struct Box
    {
        CString text;
        CString caption;
        UINT type;
    };
    const std::vector<Box>& Boxes() const;

private:
    AfxMessageBoxHook m_previous;
};
