#include "MessageBoxRecorder.h"

namespace {

std::vector<MessageBoxRecorder::Box> recorded;
int recorded_answer = IDOK;

int RecordBox(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    recorded.push_back({ CString(text), CString(caption), type });
    return recorded_answer;
}

} // namespace

MessageBoxRecorder::MessageBoxRecorder(int answer) : m_previous(AfxSetMessageBoxHook(&RecordBox))
{
    recorded.clear();
    recorded_answer = answer;
}

MessageBoxRecorder::~MessageBoxRecorder() { AfxSetMessageBoxHook(m_previous); }

const std::vector<MessageBoxRecorder::Box>& MessageBoxRecorder::Boxes() const { return recorded; }
