#pragma once
// A translation file of a widget library in a fresh temporary folder.
#include <gtest/gtest.h>
#include "CString.h"
#include "TestPaths.h"

class TradFileFixture : public testing::Test
{
protected:
    void SetUp() override { m_folder = TestPaths::MakeTempFolder("trad"); }
    void TearDown() override { TestPaths::RemoveTree(m_folder); }

    // Writes the file's lines (cp1252, CRLF) and returns its path.
    CString WriteTrad(const char* content)
    {
        CString path = m_folder + "\\Lix.Trad";
        CString text(content);
        text.Replace("\n", "\r\n");
        EXPECT_TRUE(TestPaths::WriteFileBytes(path, (LPCSTR)text, text.GetLength()));
        return path;
    }
    CString MissingTrad() const { return m_folder + "\\Missing.Trad"; }

    CString m_folder;
};
