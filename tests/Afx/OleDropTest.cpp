#include <gtest/gtest.h>
#include "Afx.h"
#include "TestDataObject.h"

#include <string>
#include <vector>

namespace {

// Records every virtual operation the interface reaches and answers as the test sets.
class RecordingTarget : public COleDropTarget
{
public:
    struct Call
    {
        std::string name;
        CWnd* window;
        CPoint point;
        DWORD value;  // key state or drop effect
    };

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* data, DWORD keys, CPoint point) override
    {
        Record("enter", pWnd, point, keys, data);
        return wanted;
    }
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* data, DWORD keys, CPoint point) override
    {
        Record("over", pWnd, point, keys, data);
        return wanted;
    }
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD keys, CPoint point) override
    {
        Record("scroll", pWnd, point, keys, nullptr);
        return scroll;
    }
    BOOL OnDrop(CWnd* pWnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override
    {
        Record("drop", pWnd, point, effect, data);
        return takesDrop;
    }
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* data, DROPEFFECT effect, DROPEFFECT list, CPoint point) override
    {
        Record("dropex", pWnd, point, effect, data);
        return COleDropTarget::OnDropEx(pWnd, data, effect, list, point);
    }
    void OnDragLeave(CWnd* pWnd) override { Record("leave", pWnd, CPoint(), 0, nullptr); }

    std::string Names() const
    {
        std::string names;
        for (const Call& call : calls) names += (names.empty() ? "" : " ") + call.name;
        return names;
    }

    DROPEFFECT wanted = DROPEFFECT_MOVE;
    DROPEFFECT scroll = DROPEFFECT_NONE;
    BOOL takesDrop = TRUE;
    std::vector<Call> calls;
    bool sawText = false;

private:
    void Record(const char* name, CWnd* pWnd, CPoint point, DWORD value, COleDataObject* data)
    {
        calls.push_back({ name, pWnd, point, value });
        if (data != nullptr) sawText = data->IsDataAvailable(CF_TEXT) != FALSE;
    }
};

class OleDrop : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ASSERT_TRUE(m_window.CreateEx(0, "STATIC", "", WS_POPUP, 50, 60, 200, 100, nullptr, nullptr));
        m_data.OfferText("dragged");
    }
    void TearDown() override
    {
        m_window.DestroyWindow();
        OleUninitialize();
    }

    // A point 20, 30 inside the window, in screen coordinates as the drag loop gives it.
    POINTL Inside() const
    {
        POINT point = { 20, 30 };
        ::ClientToScreen(m_window.m_hWnd, &point);
        return POINTL{ point.x, point.y };
    }

    CWnd m_window;
    TestDataObject m_data;
};

} // namespace

TEST_F(OleDrop, InterfaceCallsReachTheVirtualOperations)
{
    RecordingTarget target;
    ASSERT_TRUE(target.Register(&m_window));
    EXPECT_FALSE(target.Register(&m_window));
    IDropTarget* drop = target.GetDropTargetInterface();

    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(S_OK, drop->DragEnter(&m_data, MK_LBUTTON, Inside(), &effect));
    EXPECT_EQ(DROPEFFECT_MOVE, effect);
    ASSERT_EQ(1u, target.calls.size());
    EXPECT_EQ(&m_window, target.calls[0].window);
    EXPECT_EQ(CPoint(20, 30), target.calls[0].point);
    EXPECT_EQ(static_cast<DWORD>(MK_LBUTTON), target.calls[0].value);
    EXPECT_TRUE(target.sawText);

    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(S_OK, drop->DragOver(MK_LBUTTON, Inside(), &effect));
    EXPECT_EQ(DROPEFFECT_MOVE, effect);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(S_OK, drop->Drop(&m_data, MK_LBUTTON, Inside(), &effect));
    EXPECT_EQ(DROPEFFECT_MOVE, effect);
    EXPECT_EQ("enter scroll over scroll over dropex drop", target.Names());
    EXPECT_EQ(DROPEFFECT_MOVE, target.calls.back().value);

    drop->DragEnter(&m_data, 0, Inside(), &effect);
    EXPECT_EQ(S_OK, drop->DragLeave());
    EXPECT_EQ("leave", target.calls.back().name);
    EXPECT_EQ(1u, m_data.References());  // every hold on the data was let go
}

TEST_F(OleDrop, EffectsAreLimitedToWhatTheSourceAllows)
{
    struct Case { DROPEFFECT wanted, allowed, expected; };
    const Case cases[] = {
        { DROPEFFECT_MOVE, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE },
        { DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_COPY },
        { DROPEFFECT_MOVE, DROPEFFECT_LINK, DROPEFFECT_NONE },
        { DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_NONE },
        { DROPEFFECT_NONE, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_NONE },
    };
    RecordingTarget target;
    ASSERT_TRUE(target.Register(&m_window));
    for (const Case& c : cases) {
        target.wanted = c.wanted;
        DWORD effect = c.allowed;
        target.GetDropTargetInterface()->DragEnter(&m_data, 0, Inside(), &effect);
        EXPECT_EQ(c.expected, effect) << c.wanted << " " << c.allowed;
        target.GetDropTargetInterface()->DragLeave();
    }
}

TEST_F(OleDrop, DropOutcomes)
{
    RecordingTarget target;
    ASSERT_TRUE(target.Register(&m_window));
    IDropTarget* drop = target.GetDropTargetInterface();

    target.takesDrop = FALSE;
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    drop->Drop(&m_data, 0, Inside(), &effect);
    EXPECT_EQ(DROPEFFECT_NONE, effect);

    target.calls.clear();
    target.wanted = DROPEFFECT_NONE;
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    drop->Drop(&m_data, 0, Inside(), &effect);
    EXPECT_EQ(DROPEFFECT_NONE, effect);
    EXPECT_EQ("scroll over leave", target.Names());  // a refused drop is a leave

    target.calls.clear();
    target.scroll = DROPEFFECT_SCROLL | DROPEFFECT_COPY;
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    drop->DragOver(0, Inside(), &effect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_SCROLL | DROPEFFECT_COPY), effect);
    EXPECT_EQ("scroll", target.Names());
    EXPECT_EQ(1u, m_data.References());
}

TEST_F(OleDrop, BaseRefusesAndRevokeFreesTheWindow)
{
    {
        COleDropTarget plain;
        ASSERT_TRUE(plain.Register(&m_window));
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        plain.GetDropTargetInterface()->DragEnter(&m_data, 0, Inside(), &effect);
        EXPECT_EQ(DROPEFFECT_NONE, effect);
        effect = DROPEFFECT_COPY;
        plain.GetDropTargetInterface()->Drop(&m_data, 0, Inside(), &effect);
        EXPECT_EQ(DROPEFFECT_NONE, effect);
    }  // the destructor revokes the window
    RecordingTarget next;
    EXPECT_TRUE(next.Register(&m_window));
    next.Revoke();
    EXPECT_TRUE(next.Register(&m_window));

    CWnd none;
    COleDropTarget unbound;
    EXPECT_FALSE(unbound.Register(&none));
    EXPECT_FALSE(unbound.Register(nullptr));
}

TEST(OleDataObject, OffersAndTakesGlobalData)
{
    for (bool keptOwned : { false, true }) {
        TestDataObject source;
        source.OfferText("hello");
        if (keptOwned) source.KeepMediaOwned();
        {
            COleDataObject data;
            EXPECT_FALSE(data.IsDataAvailable(CF_TEXT));  // nothing attached
            source.AddRef();
            data.Attach(&source);
            EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
            EXPECT_FALSE(data.IsDataAvailable(CF_HDROP));
            EXPECT_EQ(nullptr, data.GetGlobalData(CF_HDROP));

            HGLOBAL memory = data.GetGlobalData(CF_TEXT);
            ASSERT_NE(nullptr, memory);
            EXPECT_STREQ("hello", static_cast<const char*>(GlobalLock(memory)));
            GlobalUnlock(memory);
            EXPECT_EQ(nullptr, GlobalFree(memory)) << "the memory must be the caller's own";

            STGMEDIUM medium;
            ASSERT_TRUE(data.GetData(CF_TEXT, &medium));
            EXPECT_EQ(static_cast<DWORD>(TYMED_HGLOBAL), medium.tymed);
            ReleaseStgMedium(&medium);

            EXPECT_EQ(&source, data.GetIDataObject(TRUE));
            source.Release();
        }
        EXPECT_EQ(1u, source.References()) << keptOwned;
    }

    TestDataObject borrowed;
    COleDataObject data;
    data.Attach(&borrowed, FALSE);
    EXPECT_EQ(&borrowed, data.Detach());
    EXPECT_EQ(nullptr, data.GetIDataObject(FALSE));
    EXPECT_EQ(1u, borrowed.References());
}
