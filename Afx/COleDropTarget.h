#pragma once
// COleDropTarget: makes a window an OLE drop target. It implements the drop-target interface
// for the window and turns each call of the drag-and-drop loop into a virtual operation with
// the window, the wrapped data object and the point in the window's client coordinates.
// Derived classes decide what is acceptable and what a drop does.
#include <windows.h>
#include <ole2.h>
#include "CCmdTarget.h"
#include "CPoint.h"
#include "COleDataObject.h"

class CWnd;

// A set of DROPEFFECT_ flags.
typedef DWORD DROPEFFECT;

class COleDropTarget : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    // Revokes a window that is still registered.
    ~COleDropTarget() override;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // The thread must have initialised OLE. FALSE when a window is registered already.
    BOOL Register(CWnd* pWnd);
    virtual void Revoke();

    // The defaults refuse every drag and take no drop.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // Returning (DROPEFFECT)-1, the default, hands the drop on to OnDrop.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    // An effect with DROPEFFECT_SCROLL set stands in for OnDragOver's answer.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);

    // The interface the drag-and-drop loop calls, for callers inside the process.
    IDropTarget* GetDropTargetInterface();

private:
    class DropTargetInterface : public IDropTarget
    {
    public:
        explicit DropTargetInterface(COleDropTarget* owner) : m_owner(owner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        // The owner's lifetime rules: registration and revocation only count references.
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override;
        HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL pt, DWORD* effect) override;
        HRESULT STDMETHODCALLTYPE DragLeave() override;
        HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override;

    private:
        COleDropTarget* m_owner;
    };

    CWnd* RegisteredWindow() const;
    CPoint ToClient(POINTL screenPoint) const;
    DROPEFFECT AskDragOver(DWORD keys, POINTL screenPoint);
    DROPEFFECT DropData(IDataObject* data, DWORD keys, POINTL screenPoint, DROPEFFECT allowed);

    DropTargetInterface m_interface;
    HWND m_hWnd;
    COleDataObject m_dataObject;  // the data of the drag in progress
};
