#include "COleDropTarget.h"
#include "CWnd.h"

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

namespace {

// The effect the target asked for, as far as the source allows it: a move the source does not
// allow becomes a copy when it allows that.
DROPEFFECT FilterEffect(DROPEFFECT wanted, DROPEFFECT allowed)
{
    DROPEFFECT scroll = wanted & DROPEFFECT_SCROLL;
    DROPEFFECT effect = wanted & ~DROPEFFECT_SCROLL;
    if ((effect & allowed) != 0) return (effect & allowed) | scroll;
    if ((effect & DROPEFFECT_MOVE) != 0 && (allowed & DROPEFFECT_COPY) != 0) return DROPEFFECT_COPY | scroll;
    return scroll;
}

} // namespace

COleDropTarget::COleDropTarget() : m_interface(this), m_hWnd(nullptr) {}

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    if (m_hWnd != nullptr || hWnd == nullptr) return FALSE;
    if (FAILED(RegisterDragDrop(hWnd, &m_interface))) return FALSE;
    m_hWnd = hWnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    m_dataObject.Release();
    if (m_hWnd == nullptr) return;
    RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    return static_cast<DROPEFFECT>(-1);
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }

void COleDropTarget::OnDragLeave(CWnd*) {}

IDropTarget* COleDropTarget::GetDropTargetInterface() { return &m_interface; }

CWnd* COleDropTarget::RegisteredWindow() const { return CWnd::FromHandle(m_hWnd); }

CPoint COleDropTarget::ToClient(POINTL screenPoint) const
{
    POINT point = { screenPoint.x, screenPoint.y };
    if (m_hWnd != nullptr) ::ScreenToClient(m_hWnd, &point);
    return CPoint(point.x, point.y);
}

DROPEFFECT COleDropTarget::AskDragOver(DWORD keys, POINTL screenPoint)
{
    CPoint point = ToClient(screenPoint);
    DROPEFFECT scroll = OnDragScroll(RegisteredWindow(), keys, point);
    if ((scroll & DROPEFFECT_SCROLL) != 0) return scroll;
    return OnDragOver(RegisteredWindow(), &m_dataObject, keys, point);
}

DROPEFFECT COleDropTarget::DropData(IDataObject* data, DWORD keys, POINTL screenPoint, DROPEFFECT allowed)
{
    data->AddRef();
    m_dataObject.Attach(data);
    DROPEFFECT effect = FilterEffect(AskDragOver(keys, screenPoint), allowed) & ~DROPEFFECT_SCROLL;
    CWnd* pWnd = RegisteredWindow();
    CPoint point = ToClient(screenPoint);
    DROPEFFECT result = DROPEFFECT_NONE;
    if (effect == DROPEFFECT_NONE) {
        OnDragLeave(pWnd);
    } else {
        result = OnDropEx(pWnd, &m_dataObject, effect, allowed, point);
        if (result == static_cast<DROPEFFECT>(-1))
            result = OnDrop(pWnd, &m_dataObject, effect, point) ? effect : DROPEFFECT_NONE;
    }
    m_dataObject.Release();
    return result;
}

HRESULT STDMETHODCALLTYPE COleDropTarget::DropTargetInterface::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
        *ppv = static_cast<IDropTarget*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE COleDropTarget::DropTargetInterface::DragEnter(IDataObject* data, DWORD keys,
                                                                         POINTL pt, DWORD* effect)
{
    if (data == nullptr || effect == nullptr) return E_INVALIDARG;
    data->AddRef();
    m_owner->m_dataObject.Attach(data);
    DROPEFFECT wanted = m_owner->OnDragEnter(m_owner->RegisteredWindow(), &m_owner->m_dataObject, keys,
                                             m_owner->ToClient(pt));
    *effect = FilterEffect(wanted, *effect);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleDropTarget::DropTargetInterface::DragOver(DWORD keys, POINTL pt, DWORD* effect)
{
    if (effect == nullptr) return E_INVALIDARG;
    *effect = FilterEffect(m_owner->AskDragOver(keys, pt), *effect);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleDropTarget::DropTargetInterface::DragLeave()
{
    m_owner->OnDragLeave(m_owner->RegisteredWindow());
    m_owner->m_dataObject.Release();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleDropTarget::DropTargetInterface::Drop(IDataObject* data, DWORD keys,
                                                                    POINTL pt, DWORD* effect)
{
    if (data == nullptr || effect == nullptr) return E_INVALIDARG;
    *effect = m_owner->DropData(data, keys, pt, *effect);
    return S_OK;
}
